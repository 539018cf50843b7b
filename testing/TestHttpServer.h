#pragma once

#include "demo/DemoHttpServer.h"

namespace qvtest {

// The tests script the demo's HTTP server directly: routes, holds, stalls, slices and the log.
using TestHeaders = demo::DemoHeaders;
using TestReply = demo::DemoReply;
using ReceivedRequest = demo::DemoRequest;
using TestHandler = demo::DemoHandler;
using TestHttpServer = demo::DemoHttpServer;

}  // namespace qvtest

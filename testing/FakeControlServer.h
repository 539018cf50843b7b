#pragma once

#include "demo/DemoControlServer.h"

namespace qvtest {

// The demo control server, with its request log, held replies and scripted reads.
using FakeControlServer = demo::DemoControlServer;

}  // namespace qvtest

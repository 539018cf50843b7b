#pragma once

#include "demo/DemoRemoteScheduler.h"

namespace qvtest {

// The demo remote scheduler, with its request log and fault switches.
using FakeRemoteScheduler = demo::DemoRemoteScheduler;

}  // namespace qvtest

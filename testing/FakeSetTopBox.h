#pragma once

#include "demo/DemoSetTopBox.h"

namespace qvtest {

// The demo set-top box; unless a test tells it who it is, it answers nothing and only records.
using FakeSetTopBox = demo::DemoSetTopBox;

}  // namespace qvtest

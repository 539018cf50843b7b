#pragma once

#include "demo/PngWriter.h"

namespace qvtest {

using demo::PngWriter;

}  // namespace qvtest

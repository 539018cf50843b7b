#pragma once

#include "demo/TarWriter.h"

namespace qvtest {

using demo::TarWriter;

}  // namespace qvtest

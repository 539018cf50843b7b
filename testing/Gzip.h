#pragma once

#include "demo/Gzip.h"

namespace qvtest {

using demo::deflated;
using demo::deflatedRepetition;
using demo::gzipped;
using demo::gzippedRepetition;

}  // namespace qvtest

#pragma once

#include "platform/Value.h"

// The start of the programme-guide window for a moment: the moment in the local calendar with its
// seconds dropped and its minute brought down to 0 or 30, then one hour (3600 s) earlier. The
// rounding follows the local clock face, so a zone whose offset is not a whole hour rounds to its
// own half hours.
platform::Date guideStartDateFor(platform::Date moment);

#include "app/GuideStartDate.h"

#include <cmath>
#include <ctime>

platform::Date guideStartDateFor(platform::Date moment)
{
    const double seconds = moment.secondsSince1970;
    const double whole = std::floor(seconds);
    std::time_t t = std::time_t(whole);
    std::tm local {};
    localtime_r(&t, &local);
    // Going back within the half hour shown on the local clock: offsets change on whole or half
    // hours, so the rounded moment has the same offset as the moment itself (also on a day the
    // clocks change).
    const double intoHalfHour = double(local.tm_min % 30) * 60 + double(local.tm_sec) + (seconds - whole);
    return { seconds - intoHalfHour - 3600 };
}

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "app/GuideStartDate.h"

namespace {

// Pins the process's time zone for one test.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> old_;
};

struct RoundingCase {
    const char* name;
    const char* zone;
    double moment;  // seconds since 1970, UTC
    double expected;
};

class GuideStartDateTest : public testing::TestWithParam<RoundingCase> { };

TEST_P(GuideStartDateTest, RoundsDownToTheLocalHalfHourMinusOneHour)
{
    const auto& c = GetParam();
    ScopedTimeZone zone(c.zone);
    EXPECT_DOUBLE_EQ(guideStartDateFor({ c.moment }).secondsSince1970, c.expected) << c.name;
}

// 2026-01-01 00:00 UTC = 1767225600; Berlin is UTC+1 in winter, UTC+2 from 2026-03-29 01:00 UTC
// (02:00 local becomes 03:00) until 2026-10-25 01:00 UTC (03:00 local becomes 02:00 again).
constexpr double kJan1 = 1767225600;
constexpr double kMar29 = 1774742400;  // 2026-03-29 00:00 UTC
constexpr double kOct25 = 1792886400;  // 2026-10-25 00:00 UTC

INSTANTIATE_TEST_SUITE_P(Table, GuideStartDateTest,
    testing::Values(
        // Berlin 14:47:30 local (13:47:30 UTC) -> 13:30:00 local.
        RoundingCase { "seconds dropped, minutes to :30", "Europe/Berlin", kJan1 + 13 * 3600 + 47 * 60 + 30,
            kJan1 + 12 * 3600 + 30 * 60 },
        RoundingCase { "on the hour", "Europe/Berlin", kJan1 + 9 * 3600, kJan1 + 8 * 3600 },
        RoundingCase {
            "one second before the half hour", "Europe/Berlin", kJan1 + 9 * 3600 + 29 * 60 + 59.75, kJan1 + 8 * 3600 },
        RoundingCase { "on the half hour", "Europe/Berlin", kJan1 + 9 * 3600 + 30 * 60, kJan1 + 8 * 3600 + 30 * 60 },
        RoundingCase { "just after midnight goes back to the day before", "Europe/Berlin", kJan1 - 3600 + 10 * 60,
            kJan1 - 2 * 3600 },
        // 03:10 CEST on the spring day (01:10 UTC) -> 03:00 CEST (01:00 UTC) -> 00:00 UTC (01:00 CET).
        RoundingCase { "spring forward: the hour after the jump", "Europe/Berlin", kMar29 + 3600 + 10 * 60, kMar29 },
        // 02:40 CEST, the first of the two 02:40s on the autumn day (00:40 UTC) -> 02:30 CEST (00:30 UTC).
        RoundingCase {
            "fall back: first pass of the repeated hour", "Europe/Berlin", kOct25 + 40 * 60, kOct25 + 30 * 60 - 3600 },
        // 02:40 CET, the second pass (01:40 UTC) -> 02:30 CET (01:30 UTC).
        RoundingCase {
            "fall back: second pass of the repeated hour", "Europe/Berlin", kOct25 + 3600 + 40 * 60, kOct25 + 30 * 60 },
        // Kathmandu is UTC+5:45: 05:02 UTC is 10:47 local -> 10:30 local = 04:45 UTC.
        RoundingCase { "a zone with a quarter-hour offset rounds on its own clock", "Asia/Kathmandu",
            kJan1 + 5 * 3600 + 2 * 60, kJan1 + 4 * 3600 + 45 * 60 - 3600 },
        RoundingCase { "UTC", "UTC", kJan1 + 10 * 3600 + 59 * 60, kJan1 + 9 * 3600 + 30 * 60 }));

}  // namespace

/*
 * Checks date formatting, strict parsing, calendar fields and wire numbers against fixed expected
 * values. Nearly all cases name their locale and time zone, so results don't depend on the
 * machine's settings, though the localised texts do follow ICU's locale data. The two sample dates
 * fall in winter and summer so that Berlin is checked at both of its UTC offsets. Two tests change
 * process-wide state, the clock and the C locale, and put it back.
 */
#include "platform/DateFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "platform/Clock.h"

using platform::CalendarComponents;
using platform::Date;
using platform::DateFormat;

namespace {

constexpr double kNewYear2026 = 1767225600.0;  // 2026-01-01 00:00:00 UTC, a Thursday
const Date kWinter { kNewYear2026 + 13 * 3600 + 5 * 60 };  // 2026-01-01 13:05 UTC
const Date kSummer { 1783000000.0 };  // 2026-07-02 13:46:40 UTC
// A macro, so that it joins the string literals on either side of it at compile time.
#define NNBSP "\xE2\x80\xAF"  // ICU puts a narrow no-break space before AM/PM

}  // namespace

TEST(DateFormatTest, NowReadsThePlatformClock)
{
    platform::ScopedManualClock clock(kNewYear2026);
    EXPECT_EQ(DateFormat::now(), kNewYear2026);
    clock->advance(90.5);
    // Exact comparison works because a double holds both the start time and the half second
    // without rounding.
    EXPECT_EQ(DateFormat::now(), kNewYear2026 + 90.5);
}

// One template in one locale and zone, with the texts expected for kWinter and kSummer.
struct TemplateCase {
    const char* fieldTemplate;
    const char* locale;
    const char* timeZone;
    const char* winter;
    const char* summer;
};

class DateTemplateTest : public testing::TestWithParam<TemplateCase> { };

TEST_P(DateTemplateTest, FollowsTheLocaleAndTimeZone)
{
    const auto& c = GetParam();
    auto format = DateFormat::withTemplate(c.fieldTemplate, c.locale, c.timeZone);
    ASSERT_TRUE(format.isValid());
    // The pattern ICU chose is printed on failure, which shows whether the pattern or the field
    // text differs.
    EXPECT_EQ(format.format(kWinter), c.winter) << format.pattern();
    EXPECT_EQ(format.format(kSummer), c.summer) << format.pattern();
}

// The j in a template stands for the locale's preferred hour style: 13:05 UTC prints as 1:05 PM in
// en_US and as 13:05 in de_DE, where the a is dropped. Berlin adds one hour in winter and two in
// summer, so 13:46 UTC becomes 15:46.
INSTANTIATE_TEST_SUITE_P(Table, DateTemplateTest,
    testing::Values(
        TemplateCase { "EMdjmmazzz", "en_US", "UTC", "Thu, 1/1, 1:05" NNBSP "PM UTC", "Thu, 7/2, 1:46" NNBSP "PM UTC" },
        TemplateCase { "EMdjmmazzz", "en_US", "Europe/Berlin", "Thu, 1/1, 2:05" NNBSP "PM GMT+1",
            "Thu, 7/2, 3:46" NNBSP "PM GMT+2" },
        TemplateCase { "EMdjmmazzz", "de_DE", "UTC", "Do., 1.1., 13:05 UTC", "Do., 2.7., 13:46 UTC" },
        TemplateCase { "EMdjmmazzz", "de_DE", "Europe/Berlin", "Do., 1.1., 14:05 MEZ", "Do., 2.7., 15:46 MESZ" },
        TemplateCase { "MMMd", "en_US", "UTC", "Jan 1", "Jul 2" },
        TemplateCase { "MMMd", "de_DE", "Europe/Berlin", "1. Jan.", "2. Juli" },
        TemplateCase { "jmma", "en_US", "Europe/Berlin", "2:05" NNBSP "PM", "3:46" NNBSP "PM" },
        TemplateCase { "jmma", "de_DE", "Europe/Berlin", "14:05", "15:46" },
        TemplateCase { "EEEEMMMMd", "de_DE", "UTC", "Donnerstag, 1. Januar", "Donnerstag, 2. Juli" }));

TEST(DateFormatTest, ShortTimeStyleAndFixedPatterns)
{
    EXPECT_EQ(DateFormat::shortTime("en_US", "Europe/Berlin").format(kWinter), "2:05" NNBSP "PM");
    EXPECT_EQ(DateFormat::shortTime("de_DE", "UTC").format(kWinter), "13:05");
    auto wire = DateFormat::withPattern("yyyy'-'MM'-'dd'T'HH':'mm':'ssZ", "en_US_POSIX", "UTC");
    EXPECT_EQ(wire.format(kWinter), "2026-01-01T13:05:00+0000");
    EXPECT_EQ(DateFormat::patternForTemplate("MMMd", "en_US"), "MMM d");
}

TEST(DateFormatTest, ParsesAFixedPatternStrictly)
{
    auto wire = DateFormat::withPattern("yyyy'-'MM'-'dd'T'HH':'mm':'ssZ", "en_US_POSIX", "UTC");
    EXPECT_EQ(wire.parse("2026-01-01T13:05:00+0000"), kWinter);
    // The offset in the text counts, not the formatter's UTC zone: 14:05 at +0100 is 13:05 UTC.
    EXPECT_EQ(wire.parse("2026-01-01T14:05:00+0100"), kWinter);
    EXPECT_EQ(wire.parse("2026-01-01T13:05:00+0000 trailing"), std::nullopt);
    EXPECT_EQ(wire.parse("2026-13-01T13:05:00+0000"), std::nullopt);
    EXPECT_EQ(wire.parse("garbage"), std::nullopt);
    EXPECT_EQ(wire.parse(""), std::nullopt);
}

TEST(DateFormatTest, CalendarComponentsInAZoneAndInUtc)
{
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. The last field is the weekday, 5 for Thursday.
    EXPECT_EQ(DateFormat::components(kSummer, "Europe/Berlin"), (CalendarComponents { 2026, 7, 2, 15, 46, 40, 5 }));
    EXPECT_EQ(DateFormat::utcComponents(kSummer), (CalendarComponents { 2026, 7, 2, 13, 46, 40, 5 }));
    // Just before midnight UTC on New Year's Eve is already the new year in Berlin.
    Date lastMinute { kNewYear2026 - 30 };
    // Thirty seconds before midnight is still Wednesday (4) in UTC, but 00:59:30 on Thursday (5)
    // in Berlin.
    EXPECT_EQ(DateFormat::utcComponents(lastMinute), (CalendarComponents { 2025, 12, 31, 23, 59, 30, 4 }));
    EXPECT_EQ(DateFormat::components(lastMinute, "Europe/Berlin"), (CalendarComponents { 2026, 1, 1, 0, 59, 30, 5 }));

    // The weekday is passed as 0, which is no valid day, to show that it plays no part in the
    // conversion.
    auto back = DateFormat::dateFromComponents({ 2026, 7, 2, 15, 46, 40, 0 }, "Europe/Berlin");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, kSummer);
}

// An empty optional means that the parser must refuse the text.
struct WireCase {
    const char* text;
    std::optional<int64_t> integer;
    std::optional<double> real;
};

class WireNumberTableTest : public testing::TestWithParam<WireCase> { };

TEST_P(WireNumberTableTest, ReadsInTheCLocale)
{
    const auto& c = GetParam();
    EXPECT_EQ(platform::parseWireInteger(c.text), c.integer) << c.text;
    EXPECT_EQ(platform::parseWireReal(c.text), c.real) << c.text;
}

// 9223372036854775808 is 2^63, one more than the largest int64_t, so only the real parser takes
// it. "1e3" is likewise a real but not an integer.
INSTANTIATE_TEST_SUITE_P(Table, WireNumberTableTest,
    testing::Values(WireCase { "5400", 5400, 5400.0 }, WireCase { "-1", -1, -1.0 }, WireCase { "+7", 7, 7.0 },
        WireCase { "1.5", std::nullopt, 1.5 }, WireCase { "1,5", std::nullopt, std::nullopt },
        WireCase { "1e3", std::nullopt, 1000.0 }, WireCase { " 5", std::nullopt, std::nullopt },
        WireCase { "5 ", std::nullopt, std::nullopt }, WireCase { "+-5", std::nullopt, std::nullopt },
        WireCase { "9223372036854775808", std::nullopt, 9223372036854775808.0 },
        WireCase { "inf", std::nullopt, std::nullopt }, WireCase { "", std::nullopt, std::nullopt }));

TEST(WireNumberTest, PrintsShortestCLocaleText)
{
    // The cast selects the integer overload; a plain int would be ambiguous between int64_t and
    // double.
    EXPECT_EQ(platform::wireText(int64_t(-42)), "-42");
    EXPECT_EQ(platform::wireText(0.1), "0.1");
    EXPECT_EQ(platform::wireText(1.5), "1.5");
    EXPECT_EQ(platform::wireText(1e21), "1e+21");
}

TEST(WireNumberTest, IgnoresAGermanProcessLocale)
{
    const char* german = nullptr;
    // Systems spell the locale's name differently, so the first one that setlocale accepts is
    // used.
    for (const char* name : { "de_DE.UTF-8", "de_DE.utf8", "de_DE" }) {
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    }
    if (!german) GTEST_SKIP() << "the de_DE locale is not installed";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 1.5);
    // Without this check the lines below could pass simply because the locale had no effect.
    EXPECT_STREQ(printed, "1,5");  // the locale is really in force
    EXPECT_EQ(platform::parseWireReal("1.5"), 1.5);
    EXPECT_EQ(platform::parseWireReal("1,5"), std::nullopt);
    EXPECT_EQ(platform::wireText(1.5), "1.5");
    // The locale belongs to the whole process, so it is reset for the tests that run afterwards.
    // The EXPECT checks above don't leave the function when they fail, so this line is still
    // reached.
    std::setlocale(LC_ALL, "C");
}

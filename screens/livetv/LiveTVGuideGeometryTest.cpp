/*
 * Checks the guide's arithmetic with plain numbers and no views: a geometry that starts at 19:30
 * UTC is asked for offsets, times, rows, slots and days, and the answers are compared with sums
 * worked out by hand. Tables of named cases drive the stateless mappings. The tests of the
 * earliest time, the day jumps and the midnight roll-over make several calls on one object, where
 * an answer depends on what earlier calls stored, so their statements must keep their order. The
 * last test also runs a timer, on a clock that it moves by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "screens/livetv/LiveTVGuideGeometry.h"
#include "testing/MainLoopPump.h"

using graphics::Rect;
using platform::Date;

namespace {

// Every midnight in UTC is this plus a multiple of 86400, so the day tests write dates as sums.
// The weekday matters too: the captions expected below, Sat 1/3 and Sun 1/4, follow from it.
constexpr double kJan1 = 1767225600;  // 2026-01-01 00:00 UTC, a Thursday
// The guide of a login at 20:47:10 UTC starts at 19:30.
constexpr double kStart = kJan1 + 19 * 3600 + 30 * 60;
constexpr double kVisibleWidth = 1024;

// Gives each caller a fresh geometry, so a selected day or a smallest offset stored by one test
// cannot reach another. The zone is named because an empty one would make the midnights depend on
// the machine.
LiveTVGuideGeometry utcGuide()
{
    return LiveTVGuideGeometry(Date { kStart }, "UTC", "en_US");
}

// --- offset and date ---

struct OffsetCase {
    const char* name;
    double date;
    double expectedX;
};

class OffsetFromDateTest : public testing::TestWithParam<OffsetCase> { };

TEST_P(OffsetFromDateTest, MapsTenSecondsToAPoint)
{
    const auto& c = GetParam();
    EXPECT_DOUBLE_EQ(utcGuide().calculateOffsetFromDate(Date { c.date }), c.expectedX) << c.name;
}

// The scale in numbers: 5405 s x 0.1 = 540.5, and fourteen days are 1209600 s, which gives 120960,
// exactly the content width. NaN needs its own case because it compares false with everything, so
// a check such as date < start does not catch it.
INSTANTIATE_TEST_SUITE_P(Table, OffsetFromDateTest,
    testing::Values(OffsetCase { "the timeline start is x 0", kStart, 0 },
        OffsetCase { "a date before the start maps to 0", kStart - 7200, 0 },
        OffsetCase { "one slot later is 180", kStart + 1800, 180 },
        OffsetCase { "fractions are kept", kStart + 5405, 540.5 },
        OffsetCase { "the end of the fourteen days", kStart + 14 * 86400, 120960 },
        OffsetCase { "an unreadable date maps to 0", std::numeric_limits<double>::quiet_NaN(), 0 }));

TEST(LiveTVGuideGeometry, BoundsGiveTheVisibleTimeWindow)
{
    auto g = utcGuide();
    EXPECT_EQ(g.caclulateStartDateFromSVBounds(Rect(180, 0, 1024, 400)).secondsSince1970, kStart + 1800);
    EXPECT_EQ(g.caclulateEndDateFromSVBounds(Rect(180, 0, 1024, 400)).secondsSince1970, kStart + 1800 + 10240);
    EXPECT_EQ(g.caclulateStartDateFromSVBounds(Rect(0, 300, 10, 10)).secondsSince1970, kStart);
}

struct ProgramRectCase {
    const char* name;
    double start;
    double duration;
    Rect expected;
};

class ProgramRectTest : public testing::TestWithParam<ProgramRectCase> { };

TEST_P(ProgramRectTest, PlacesByStartAndSizesByDuration)
{
    const auto& c = GetParam();
    // The x of 7 and the width of 99 are there to be overwritten; the y of 0 and the height of 58
    // must come back as they went in.
    const Rect r = utcGuide().updateProgramRect(Rect(7, 0, 99, 58), Date { c.start }, c.duration);
    EXPECT_EQ(r, c.expected) << c.name;
    EXPECT_TRUE(std::isfinite(r.origin.x) && std::isfinite(r.size.width)) << c.name;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Cutting towards zero shows on both sides of the start: 5405 s is 540.5 points and becomes 540,
// while -95 s is -9.5 and becomes -9, where rounding down would give -10. Unlike the plain offset
// of a date, x may be negative here.
INSTANTIATE_TEST_SUITE_P(Table, ProgramRectTest,
    testing::Values(ProgramRectCase { "x is cut to whole points", kStart + 90 * 60 + 5, 1800, Rect(540, 0, 180, 58) },
        ProgramRectCase { "the width keeps its fractions", kStart, 1805, Rect(0, 0, 180.5, 58) },
        ProgramRectCase { "before the start: cut towards zero", kStart - 95, 1800, Rect(-9, 0, 180, 58) },
        ProgramRectCase { "no duration: no width", kStart + 1800, 0, Rect(180, 0, 0, 58) },
        ProgramRectCase { "a negative duration: no width", kStart + 1800, -600, Rect(180, 0, 0, 58) },
        ProgramRectCase { "an unreadable duration: no width", kStart + 1800, kNaN, Rect(180, 0, 0, 58) },
        ProgramRectCase { "an endless duration: no width", kStart + 1800, kInf, Rect(180, 0, 0, 58) },
        ProgramRectCase { "an unreadable start: x 0", kNaN, 1800, Rect(0, 0, 180, 58) }));

// --- rows ---

struct RowsCase {
    const char* name;
    Rect bounds;
    GuideRowRange expected;
};

class VisibleRowsTest : public testing::TestWithParam<RowsCase> { };

TEST_P(VisibleRowsTest, FirstRowAndTwoMoreThanTheHeightHolds)
{
    const auto& c = GetParam();
    EXPECT_EQ(LiveTVGuideGeometry::caclulateChanelsRangeFromSVBounds(c.bounds), c.expected) << c.name;
}

// First case: 130 / 58 = 2.24 gives row 2, and 600 / 58 = 10.34 gives 10 rows, plus 2 is 12. The
// two extra rows cover those partly shown at the top and the bottom edge.
INSTANTIATE_TEST_SUITE_P(Table, VisibleRowsTest,
    testing::Values(RowsCase { "600 pt at offset 130: rows 2 to 13", Rect(0, 130, 140, 600), { 2, 12 } },
        RowsCase { "on a row boundary", Rect(0, 58, 140, 580), { 1, 12 } },
        RowsCase { "bounced above the top", Rect(0, -40, 140, 600), { 0, 12 } },
        RowsCase { "no height: the two extra rows", Rect(0, 0, 140, 0), { 0, 2 } }));

TEST(LiveTVGuideGeometry, VisibleRowsIncludeTheEndAndChannelCellsKeepFiveMore)
{
    auto g = utcGuide();
    EXPECT_TRUE(g.updateVisibleWindow(Rect(360, 0, kVisibleWidth, 600), Rect(0, 580, 140, 600)));
    EXPECT_EQ(g.visibleChannelsRange(), (GuideRowRange { 10, 12 }));
    // 590 / 58 = 10.17 still gives row 10, so the answer is false although the grid moved from x
    // 360 to 720. The time window is stored all the same: 720 points are 7200 s.
    EXPECT_FALSE(g.updateVisibleWindow(Rect(720, 0, kVisibleWidth, 600), Rect(0, 590, 140, 600)))
        << "the same rows: only the time window moved";
    EXPECT_EQ(g.visibleEPGStartDate().secondsSince1970, kStart + 7200);
    EXPECT_EQ(g.visibleEPGEndDate().secondsSince1970, kStart + 7200 + 10240);

    // The visible range { 10, 12 } takes in both its ends, rows 10 to 22, which is thirteen rows
    // and not twelve. The kept band adds five on each side, rows 5 to 27. The table tries the rows
    // on both sides of each border.
    struct {
        int32_t row;
        bool visible;
        bool kept;
    } rows[] = { { 4, false, false }, { 5, false, true }, { 9, false, true }, { 10, true, true }, { 22, true, true },
        { 23, false, true }, { 27, false, true }, { 28, false, false }, { -1, false, false } };
    for (const auto& r : rows) {
        EXPECT_EQ(g.isRowVisible(r.row), r.visible) << "row " << r.row;
        EXPECT_EQ(g.isChannelCellKept(r.row), r.kept) << "row " << r.row;
    }
    EXPECT_EQ(g.programmeKeepStartDate().secondsSince1970, kStart + 7200 - 43200);
    EXPECT_EQ(g.programmeKeepEndDate().secondsSince1970, kStart + 7200 + 10240 + 43200);
}

TEST(LiveTVGuideGeometry, RowFramesAreFiftyEightPointsHigh)
{
    EXPECT_EQ(LiveTVGuideGeometry::frameForChannel(3, 140), Rect(0, 174, 140, 58));
    EXPECT_EQ(LiveTVGuideGeometry::frameForProgramsForChannel(3, 120960), Rect(0, 174, 120960, 58));
}

struct RowOffsetCase {
    const char* name;
    int32_t row;
    bool atTop;
    double expected;
};

class RowOffsetTest : public testing::TestWithParam<RowOffsetCase> { };

// 40 channels (2320 pt) in a column showing 406 pt (seven rows).
TEST_P(RowOffsetTest, BringsTheRowIntoView)
{
    const auto& c = GetParam();
    EXPECT_EQ(LiveTVGuideGeometry::calculateOffsetForChannelIndex(c.row, c.atTop, 2320, 406), c.expected) << c.name;
}

// Top: 10 x 58 = 580, but row 38 would start at 2204 and is held at 2320 - 406 = 1914. Bottom: the
// row's y less 406 - 58 = 348, so row 10 gives 232 and row 2 gives -232, which becomes 0. Row 50
// gives 2552, past the content, and goes to 0 instead of to the end.
INSTANTIATE_TEST_SUITE_P(Table, RowOffsetTest,
    testing::Values(RowOffsetCase { "at the top", 10, true, 580 },
        RowOffsetCase { "the last screen of rows stays full", 38, true, 2320 - 406 },
        RowOffsetCase { "nothing plays (row -1): the top", -1, true, 0 },
        RowOffsetCase { "at the bottom edge", 10, false, 580 - (406 - 58) },
        RowOffsetCase { "at the bottom edge near the top: 0", 2, false, 0 },
        RowOffsetCase { "past the content: 0", 50, false, 0 }));

// --- the earliest time ---

TEST(LiveTVGuideGeometry, JustAfterLoginTheEarliestTimeIsTheTimelineStartAndAnHourLaterItMoves360)
{
    auto g = utcGuide();
    const double login = kStart + 3600 + 17 * 60 + 10;  // 20:47:10
    // 20:47:10 goes down to 20:30 and back an hour to 19:30, the start itself, so the smallest
    // offset stays 0. The answer is still true because the grid stands at 360 and not at that
    // earliest time.
    EXPECT_TRUE(g.calculateMinOffsetOfEPG(login, LiveTVGuideGeometry::kInitialXoffset, kVisibleWidth));
    EXPECT_EQ(g.minimumXoffsetOfEPG(), 0);
    EXPECT_EQ(g.minimumEPGTime(), kStart + 3600) << "the time at the grid's left edge";

    EXPECT_TRUE(g.calculateMinOffsetOfEPG(login + 3600, 360, kVisibleWidth));
    EXPECT_EQ(g.minimumXoffsetOfEPG(), 360);
    // The edge sits at the earliest time: nothing to do at the next refresh.
    EXPECT_FALSE(g.calculateMinOffsetOfEPG(login + 3600 + 60, 360, kVisibleWidth));
    // Within the same half hour nothing moves; at the half hour it moves one slot.
    EXPECT_FALSE(g.calculateMinOffsetOfEPG(kStart + 2 * 3600 + 29 * 60 + 59, 360, kVisibleWidth));
    EXPECT_TRUE(g.calculateMinOffsetOfEPG(kStart + 2 * 3600 + 30 * 60, 360, kVisibleWidth));
    EXPECT_EQ(g.minimumXoffsetOfEPG(), 540);

    EXPECT_EQ(g.clampedXoffset(100), 540) << "dragging left of the earliest time holds there";
    EXPECT_EQ(g.clampedXoffset(2000), 2000);
}

TEST(LiveTVGuideGeometry, AClockBeforeTheTimelineStartKeepsTheEarliestTimeAtTheStart)
{
    auto g = utcGuide();
    g.calculateMinOffsetOfEPG(kStart - 86400, 0, kVisibleWidth);
    EXPECT_EQ(g.minimumXoffsetOfEPG(), 0);
    EXPECT_FALSE(g.calculateMinOffsetOfEPG(kStart - 86400, 0, kVisibleWidth));
}

TEST(LiveTVGuideGeometry, AfterManyDaysTheLastDayStaysInView)
{
    auto g = utcGuide();
    const double last = LiveTVGuideGeometry::kContentWidth - kVisibleWidth;
    // Thirteen and a half days on, the earliest time lies within the last screen's reach.
    g.calculateMinOffsetOfEPG(kStart + 13 * 86400 + 3600, 0, kVisibleWidth);
    EXPECT_EQ(g.minimumXoffsetOfEPG(), 13 * 8640);
    // A day is 8640 points, so from day 14 on the unbounded value would be 120600 or more, past
    // the limit of 120960 - 1024 = 119936. On day 13 it was 112320 and was not held back.
    for (double days : { 14.0, 20.0, 400.0 }) {
        g.calculateMinOffsetOfEPG(kStart + days * 86400, last, kVisibleWidth);
        EXPECT_EQ(g.minimumXoffsetOfEPG(), last) << days << " days";
        EXPECT_EQ(g.minimumEPGTime(), kStart + last * 10) << days << " days";
        EXPECT_EQ(g.clampedXoffset(200000, kVisibleWidth), last) << days << " days";
    }
    EXPECT_FALSE(g.calculateMinOffsetOfEPG(kStart + 500 * 86400, last, kVisibleWidth))
        << "held at the end, nothing changes any more";
    EXPECT_EQ(g.timelineStartDate().secondsSince1970, kStart) << "the timeline start never moves";
}

// --- time slots ---

TEST(LiveTVGuideGeometry, TimeSlotsIncludeBothEndsAndABoundaryBelongsToTheEarlierSlot)
{
    auto g = utcGuide();
    // Each 180-point slot starts with its 4-point divider and the slot view takes the other 176:
    // slot 3 begins at 540, its view at 544, and it ends at 720.
    EXPECT_EQ(LiveTVGuideGeometry::timeSlotFrame(0), Rect(4, 0, 176, 57));
    EXPECT_EQ(LiveTVGuideGeometry::timeSlotFrame(3), Rect(544, 0, 176, 57));
    EXPECT_EQ(LiveTVGuideGeometry::timeSlotDividerFrame(3), Rect(540, 25, 4, 34));
    EXPECT_EQ(g.timeSlotStartTime(2), kStart + 3600);
    EXPECT_EQ(g.timeSlotEndTime(2), kStart + 5400);

    // Neighbouring slots share a boundary time because each window includes both ends. The first
    // match wins, so 1800 s is slot 0 and 1800.5 s is slot 1. The closing boundary of slot 671 has
    // no later slot and still counts as inside.
    struct {
        const char* name;
        double time;
        std::optional<int> slot;
    } cases[] = {
        { "the timeline start", kStart, 0 },
        { "inside the first slot", kStart + 900, 0 },
        { "the boundary of slots 0 and 1", kStart + 1800, 0 },
        { "just after it", kStart + 1800.5, 1 },
        { "the end of the last slot", kStart + 672 * 1800, 671 },
        { "before the start", kStart - 1, std::nullopt },
        { "after the fourteen days", kStart + 672 * 1800 + 1, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(g.timeSlotIndexForTime(c.time), c.slot) << c.name;
}

// --- days ---

TEST(LiveTVGuideGeometry, DayJumpsGoToNowOrToTheDaysMidnight)
{
    auto g = utcGuide();
    const double now = kStart + 3600 + 47 * 60;  // 21:17
    g.calculateMinOffsetOfEPG(now, 360, kVisibleWidth);
    EXPECT_EQ(g.minimumXoffsetOfEPG(), 180);
    EXPECT_EQ(g.todayMidnight().secondsSince1970, kJan1);

    EXPECT_EQ(g.quickDayJumpToOffset(3, now, kVisibleWidth), (kJan1 + 3 * 86400 - kStart) / 10);
    EXPECT_EQ(g.currentDayInEPG(), 3);
    EXPECT_EQ(g.quickDayJumpToOffset(0, now, kVisibleWidth), 540) << "today: the current half hour, 21:00";
    EXPECT_EQ(g.currentDayInEPG(), 0);

    // Tomorrow's midnight has passed (the day buttons are not rolled over yet): the jump stops at
    // the earliest time.
    const double later = kJan1 + 86400 + 3 * 3600 + 17 * 60;  // 03:17 the next day
    g.calculateMinOffsetOfEPG(later, 0, kVisibleWidth);
    // Day 1 is still counted from 1 January, so its midnight is at 1620, but the earliest time,
    // 02:00, is at 2340 and wins.
    EXPECT_EQ(g.quickDayJumpToOffset(1, later, kVisibleWidth), g.minimumXoffsetOfEPG());
    EXPECT_EQ(g.minimumXoffsetOfEPG(), (kJan1 + 86400 + 2 * 3600 - kStart) / 10);

    // Day 13 seen from a later day lies past the content: the jump stops at the last screen.
    g.rollOverMidnight(kJan1 + 5 * 86400 + 60);
    EXPECT_EQ(g.quickDayJumpToOffset(13, kJan1 + 5 * 86400 + 60, kVisibleWidth),
        LiveTVGuideGeometry::kContentWidth - kVisibleWidth);
}

TEST(LiveTVGuideGeometry, TheSelectedDayFollowsTheGridWithinTheFourteenDays)
{
    auto g = utcGuide();
    g.updateVisibleWindow(Rect((kJan1 + 2 * 86400 + 3600 - kStart) / 10, 0, kVisibleWidth, 400), Rect());
    EXPECT_EQ(g.updateSelectedQuickJumpButton(), 2);
    EXPECT_EQ(g.currentDayInEPG(), 2);
    EXPECT_EQ(g.updateSelectedQuickJumpButton(), std::nullopt) << "already selected";

    g.rollOverMidnight(kJan1 + 3 * 86400 + 10);  // the grid's start now lies before today
    EXPECT_EQ(g.daysFromTodayMidnight(g.visibleEPGStartDate()), -1);
    // A day of -1 has no button, so the selection stays at 2; a day of 14 would fall outside 0 to
    // 13 as well.
    EXPECT_EQ(g.updateSelectedQuickJumpButton(), std::nullopt);
    EXPECT_EQ(g.currentDayInEPG(), 2);
    EXPECT_EQ(g.daysFromTodayMidnight(Date { kJan1 + 17 * 86400 }), 14);
}

TEST(LiveTVGuideGeometry, TheSixtySecondRefreshRollsTheDaysOverAtLocalMidnight)
{
    platform::ScopedManualClock clock(kJan1 + 20 * 3600);  // 21:00 in Berlin
    LiveTVGuideGeometry g(Date { kJan1 + 19 * 3600 }, "Europe/Berlin", "en_US");
    EXPECT_EQ(g.todayMidnight().secondsSince1970, kJan1 - 3600) << "midnight in Berlin is 23:00 UTC";
    EXPECT_EQ(g.dayButtonText(0), "Today");
    EXPECT_EQ(g.dayButtonText(1), "Tomorrow");
    EXPECT_EQ(g.dayButtonText(2), "Sat, 1/3");

    std::vector<double> reloads;
    auto timer
        = platform::RunLoop::main().scheduleTimer(LiveTVGuideGeometry::kRefreshInterval, true, [&](platform::Timer&) {
              const double now = platform::Clock::current().now();
              if (g.rollOverMidnight(now)) reloads.push_back(now);
          });
    qvtest::advanceMainLoop(clock.clock(), 3 * 3600 - 1);  // 22:59:59 UTC, 23:59:59 in Berlin
    EXPECT_TRUE(reloads.empty());
    // These 61 s hold two ticks, 23:00:00 and 23:01:00 UTC, yet one reload: once the midnight has
    // moved, the next call answers false.
    qvtest::advanceMainLoop(clock.clock(), 61);
    ASSERT_EQ(reloads.size(), 1u) << "the first refresh after midnight";
    EXPECT_EQ(g.todayMidnight().secondsSince1970, kJan1 + 23 * 3600);
    EXPECT_EQ(g.dayButtonText(0), "Today");
    EXPECT_EQ(g.dayButtonText(2), "Sun, 1/4") << "every later day moved by one";
    qvtest::advanceMainLoop(clock.clock(), 86400 - 120);
    EXPECT_EQ(reloads.size(), 1u);
    qvtest::advanceMainLoop(clock.clock(), 120);
    EXPECT_EQ(reloads.size(), 2u);
    // The timer repeats and its callback refers to locals of this test, so it has to stop before
    // they go out of scope.
    timer->invalidate();
    EXPECT_EQ(g.timelineStartDate().secondsSince1970, kJan1 + 19 * 3600);
}

}  // namespace

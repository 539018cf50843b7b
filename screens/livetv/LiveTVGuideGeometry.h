#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "graphics/Rect.h"
#include "platform/DateFormat.h"
#include "platform/Value.h"

// A run of guide rows: `location` is the first row, `length` how many.
struct GuideRowRange {
    int32_t location = 0;
    int32_t length = 0;
    friend bool operator==(const GuideRowRange&, const GuideRowRange&) = default;
};

// Where everything of the Live TV guide lies: the mapping between the horizontal offset of the
// ruler and the grid and the time they show, the rows and the time window treated as visible, the
// smallest offset the user may scroll to, the day-slider jumps and the start of the current day
// that the slider counts from. Holds no views: the screen hands it the bounds of its scroll views
// and the current time, and applies what it answers.
//
// The timeline start is fixed when the geometry is made and never moves while the screen exists;
// x = 0 of the ruler and the grid is that time, and 0.1 point stands for one second. Dates are
// read in the calendar of `timeZone` (empty: the process's own). Main thread.
class LiveTVGuideGeometry {
public:
    static constexpr double kRowHeight = 58;  // a channel cell and a row of programmes
    static constexpr double kPointsPerSecond = 0.1;
    static constexpr double kSlotDuration = 1800;  // one ruler slot: half an hour
    static constexpr double kSlotWidth = kSlotDuration * kPointsPerSecond;  // 180
    static constexpr int kSlotCount = 672;  // fourteen days
    static constexpr int kDayCount = 14;
    static constexpr double kContentWidth = kSlotCount * kSlotWidth;  // 120960
    static constexpr double kRulerContentHeight = 60;
    static constexpr double kInitialXoffset = 360;  // one hour after the timeline start
    static constexpr double kEarliestTimeBeforeNow = 3600;
    static constexpr int32_t kExtraVisibleRows = 2;
    static constexpr int32_t kChannelCellMarginRows = 5;  // channel cells kept beyond the visible rows
    static constexpr double kProgrammeKeepMargin = 43200;  // programme cells kept beyond the window
    static constexpr double kRefreshInterval = 60;

    explicit LiveTVGuideGeometry(platform::Date timelineStartDate, std::string timeZone = {}, std::string locale = {});

    platform::Date timelineStartDate() const { return timelineStartDate_; }

    // Offset and time.
    // x of a date; 0 for a date before the timeline start.
    double calculateOffsetFromDate(platform::Date date) const;
    platform::Date caclulateStartDateFromSVBounds(const graphics::Rect& bounds) const;
    platform::Date caclulateEndDateFromSVBounds(const graphics::Rect& bounds) const;
    // The rectangle with x and width of a programme: x cut to whole points towards zero, the
    // width with its fractions. A programme of no or negative duration (or an unreadable one) is 0
    // wide; y and height are kept.
    graphics::Rect updateProgramRect(graphics::Rect rect, platform::Date startDate, double duration) const;

    // Rows.
    // First row y / 58 (0 above the top) and as many as the height holds, plus two.
    static GuideRowRange caclulateChanelsRangeFromSVBounds(const graphics::Rect& bounds);
    static graphics::Rect frameForChannel(int32_t row, double channelColumnContentWidth);
    static graphics::Rect frameForProgramsForChannel(int32_t row, double gridContentWidth);
    // The vertical offset that brings a row into view: at the top with the flag (the last screen
    // of rows stays full), else at the bottom edge; 0 for a negative row or an offset outside the
    // content.
    static double calculateOffsetForChannelIndex(
        int32_t row, bool setChannelAtTop, double contentHeight, double visibleHeight);

    // The visible window: the time the grid's bounds show and the rows of the channel column's.
    // Answers whether the rows changed.
    bool updateVisibleWindow(const graphics::Rect& gridBounds, const graphics::Rect& channelColumnBounds);
    platform::Date visibleEPGStartDate() const { return visibleEPGStartDate_; }
    platform::Date visibleEPGEndDate() const { return visibleEPGEndDate_; }
    GuideRowRange visibleChannelsRange() const { return visibleChannelsRange_; }
    void setVisibleChannelsRange(GuideRowRange range) { visibleChannelsRange_ = range; }
    // A row counts as visible up to and including location + length.
    bool isRowVisible(int32_t row) const;
    // Whether a channel cell of the row is kept: within five rows of the visible ones.
    bool isChannelCellKept(int32_t row) const;
    // The time outside which programme cells are let go: the visible window plus twelve hours on
    // each side. Handed to the guide browsers as their retention window, it keeps every programme that
    // has a cell in its browser.
    platform::Date programmeKeepStartDate() const
    {
        return { visibleEPGStartDate_.secondsSince1970 - kProgrammeKeepMargin };
    }
    platform::Date programmeKeepEndDate() const
    {
        return { visibleEPGEndDate_.secondsSince1970 + kProgrammeKeepMargin };
    }

    // The earliest time that can be shown: now rounded down to the half hour, one hour earlier,
    // never before the timeline start, and never so late that the grid would show past its
    // content: the smallest offset is at most the content width minus the visible width, so after
    // many days the last day of the guide stays in view. Stores in `minimumEPGTime` the time at
    // the grid's left edge (`gridXoffset`). Answers whether the smallest offset changed or the
    // edge is not at the earliest time.
    bool calculateMinOffsetOfEPG(double now, double gridXoffset, double visibleWidth);
    double minimumXoffsetOfEPG() const { return minimumXoffsetOfEPG_; }
    // Seconds since 1970; what programme cells take as their minimum time.
    double minimumEPGTime() const { return minimumEPGTime_; }
    // An offset the ruler and the grid may show: raised to the smallest one, and held where the
    // content ends when the visible width is given.
    double clampedXoffset(double x, double visibleWidth = 0) const;
    // The largest offset that still fills the visible width with content (never below 0).
    static double maximumXoffset(double visibleWidth);

    // Time slots of the ruler: slot i covers [start + i x 1800 s, start + (i + 1) x 1800 s], both
    // ends included.
    double timeSlotStartTime(int slot) const;
    double timeSlotEndTime(int slot) const;
    static graphics::Rect timeSlotFrame(int slot);
    static graphics::Rect timeSlotDividerFrame(int slot);
    // The first slot whose window holds the time; nothing outside the fourteen days.
    std::optional<int> timeSlotIndexForTime(double time) const;

    // Days. `todayMidnight` starts as the start of the timeline start's day.
    platform::Date todayMidnight() const { return todayMidnight_; }
    int currentDayInEPG() const { return currentDayInEPG_; }
    void setCurrentDayInEPG(int day) { currentDayInEPG_ = day; }
    // Moves `todayMidnight` to the start of the day of `now` when that day has begun since; the
    // 60-s refresh calls it and reloads the day slider when it answers true.
    bool rollOverMidnight(double now);
    // The horizontal offset of a day button: day 0 is now rounded down to the half hour, another
    // day starts at its midnight; raised to the smallest offset, held where the content ends.
    // Selects the day.
    double quickDayJumpToOffset(int day, double now, double visibleWidth);
    // Whole calendar days from `todayMidnight` to the date (negative before it).
    int daysFromTodayMidnight(platform::Date date) const;
    // The day the grid's visible start lies in, when it is one of the fourteen and not the one
    // selected: it becomes the selected day. Nothing otherwise.
    std::optional<int> updateSelectedQuickJumpButton();
    // The caption of a day button: "TODAY", "TOMORROW", then the weekday and date.
    std::string dayButtonText(int day) const;
    // A new formatter for the day buttons (the language or the locale changed).
    void resetDayButtonsDateFormatter();

    // Now in the calendar, seconds dropped, minutes brought down to 0 or 30.
    double roundedDownToHalfHour(double time) const;
    // The start of the calendar day of the time.
    double startOfDay(double time) const;
    // The start of the day `days` after the day that starts at `midnight`.
    double addingDays(double midnight, int days) const;

private:
    platform::Date timelineStartDate_;
    std::string timeZone_;
    std::string locale_;
    platform::DateFormat dayButtonsDateFormatter_;
    double minimumXoffsetOfEPG_ = 0;
    double minimumEPGTime_ = 0;
    platform::Date visibleEPGStartDate_;
    platform::Date visibleEPGEndDate_;
    GuideRowRange visibleChannelsRange_;
    platform::Date todayMidnight_;
    int currentDayInEPG_ = 0;
    struct DayCount {
        double midnight;
        double date;
        int days;
    };
    mutable std::optional<DayCount> lastDayCount_;  // the last answer of daysFromTodayMidnight
};

/*
 * Converts between times and horizontal points, and between rows and vertical points, for the
 * guide's scroll views. It also remembers where the guide stands: visible times and rows, the
 * leftmost offset allowed, today's midnight and the selected day. updateVisibleWindow stores what
 * isRowVisible, isChannelCellKept and updateSelectedQuickJumpButton read, so it has to run first
 * after a scroll. Offsets are returned, not applied; the caller moves the views. Midnights and
 * half hours are worked out in the guide's time zone.
 */
#include "screens/livetv/LiveTVGuideGeometry.h"

#include <algorithm>
#include <cmath>

#include "shell/Localized.h"

using graphics::Rect;
using platform::Date;

namespace {

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar.
int64_t civilDayNumber(int64_t year, int month, int day)
{
    // January and February count as the end of the year before, which puts a leap day last and
    // leaves the month lengths from March on regular.
    year -= month <= 2;
    // Integer division rounds towards zero, so negative years are shifted first to round down: -1
    // becomes -400 and lands in era -1.
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int64_t yearOfEra = year - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the year is 1969, era 4, year of era 369 and day of year 306. That makes
    // 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

}  // namespace

// startOfDay and the formatter read timeZone_ and locale_, so those members must be declared ahead
// of the ones built from them. The visible window starts out empty, at the timeline start.
LiveTVGuideGeometry::LiveTVGuideGeometry(Date timelineStartDate, std::string timeZone, std::string locale)
    : timelineStartDate_(timelineStartDate)
    , timeZone_(std::move(timeZone))
    , locale_(std::move(locale))
    , dayButtonsDateFormatter_(platform::DateFormat::withTemplate("EMd", locale_, timeZone_))
    , visibleEPGStartDate_(timelineStartDate)
    , visibleEPGEndDate_(timelineStartDate)
    , todayMidnight_ { startOfDay(timelineStartDate.secondsSince1970) }
{
}

double LiveTVGuideGeometry::calculateOffsetFromDate(Date date) const
{
    const double x = (date.secondsSince1970 - timelineStartDate_.secondsSince1970) * kPointsPerSecond;
    return x > 0 ? x : 0;  // also NaN
}

// Nothing is clamped here: bounds pulled left of 0 give a time before the timeline start.
Date LiveTVGuideGeometry::caclulateStartDateFromSVBounds(const Rect& bounds) const
{
    return { timelineStartDate_.secondsSince1970 + bounds.origin.x / kSlotWidth * kSlotDuration };
}

Date LiveTVGuideGeometry::caclulateEndDateFromSVBounds(const Rect& bounds) const
{
    return { timelineStartDate_.secondsSince1970 + (bounds.origin.x + bounds.size.width) / kSlotWidth * kSlotDuration };
}

Rect LiveTVGuideGeometry::updateProgramRect(Rect rect, Date startDate, double duration) const
{
    const double x = std::trunc((startDate.secondsSince1970 - timelineStartDate_.secondsSince1970) * kPointsPerSecond);
    const double width = duration * kPointsPerSecond;
    rect.origin.x = std::isfinite(x) ? x : 0;
    rect.size.width = std::isfinite(width) && width > 0 ? width : 0;
    return rect;
}

GuideRowRange LiveTVGuideGeometry::caclulateChanelsRangeFromSVBounds(const Rect& bounds)
{
    const double first = std::trunc(bounds.origin.y / kRowHeight);
    // The extra rows are added before cutting to a whole number, so a partly shown row adds
    // nothing by itself.
    const double count = std::trunc(bounds.size.height / kRowHeight + kExtraVisibleRows);
    // The cap keeps the conversion to 32 bits defined for huge bounds; negative and NaN values
    // become 0.
    return { first > 0 ? int32_t(std::min(first, 1e9)) : 0, count > 0 ? int32_t(std::min(count, 1e9)) : 0 };
}

Rect LiveTVGuideGeometry::frameForChannel(int32_t row, double channelColumnContentWidth)
{
    return Rect(0, row * kRowHeight, channelColumnContentWidth, kRowHeight);
}

Rect LiveTVGuideGeometry::frameForProgramsForChannel(int32_t row, double gridContentWidth)
{
    return Rect(0, row * kRowHeight, gridContentWidth, kRowHeight);
}

double LiveTVGuideGeometry::calculateOffsetForChannelIndex(
    int32_t row, bool setChannelAtTop, double contentHeight, double visibleHeight)
{
    if (row < 0) return 0;
    double y = row * kRowHeight;
    if (setChannelAtTop) {
        // Near the end a row cannot reach the top without showing empty space. With 12 rows and 4
        // visible, row 10 gives an offset of 8 rows.
        if (y > contentHeight - visibleHeight) y = contentHeight - visibleHeight;
    } else {
        // Puts the row at the bottom edge instead: with 4 rows visible, row 5 gives an offset of 2
        // rows.
        y -= visibleHeight - kRowHeight;
    }
    // A negative offset means that the row fits on the first page, or that the content is shorter
    // than the view.
    if (y < 0 || y > contentHeight) return 0;
    return y;
}

// The result speaks of the rows alone; the visible times are stored without being compared.
bool LiveTVGuideGeometry::updateVisibleWindow(const Rect& gridBounds, const Rect& channelColumnBounds)
{
    visibleEPGStartDate_ = caclulateStartDateFromSVBounds(gridBounds);
    visibleEPGEndDate_ = caclulateEndDateFromSVBounds(gridBounds);
    const GuideRowRange rows = caclulateChanelsRangeFromSVBounds(channelColumnBounds);
    const bool changed = rows != visibleChannelsRange_;
    visibleChannelsRange_ = rows;
    return changed;
}

bool LiveTVGuideGeometry::isRowVisible(int32_t row) const
{
    // The far end is included, so a range of { 0, 6 } takes in rows 0 to 6. The sum is made in 64
    // bits so that it cannot overflow.
    return row >= visibleChannelsRange_.location
        && int64_t(row) <= int64_t(visibleChannelsRange_.location) + visibleChannelsRange_.length;
}

bool LiveTVGuideGeometry::isChannelCellKept(int32_t row) const
{
    const int64_t first = int64_t(visibleChannelsRange_.location) - kChannelCellMarginRows;
    const int64_t last
        = int64_t(visibleChannelsRange_.location) + visibleChannelsRange_.length + kChannelCellMarginRows;
    return row >= first && row <= last;
}

bool LiveTVGuideGeometry::calculateMinOffsetOfEPG(double now, double gridXoffset, double visibleWidth)
{
    const double start = timelineStartDate_.secondsSince1970;
    const double m = roundedDownToHalfHour(now) - kEarliestTimeBeforeNow;
    double x = (m - start) * kPointsPerSecond;
    double earliest = m;
    // Written as a negation so that NaN takes this branch too.
    if (!(x >= 0)) {
        x = 0;
        earliest = start;
    }
    // Past the fourteen days the guide would show nothing but the empty end of its content: the
    // edge stops where the last day fills the visible width.
    const double last = maximumXoffset(visibleWidth);
    if (x > last) {
        x = last;
        earliest = start + x / kPointsPerSecond;
    }
    const bool changed = x != minimumXoffsetOfEPG_ || earliest != minimumEPGTime_;
    if (changed) minimumXoffsetOfEPG_ = x;
    minimumEPGTime_ = start + gridXoffset / kPointsPerSecond;
    return changed;
}

double LiveTVGuideGeometry::maximumXoffset(double visibleWidth)
{
    const double last = kContentWidth - (visibleWidth > 0 ? visibleWidth : 0);
    return last > 0 ? last : 0;
}

double LiveTVGuideGeometry::clampedXoffset(double x, double visibleWidth) const
{
    // The right limit comes first, so the left edge wins if the two conflict. A width of 0 leaves
    // the right limit out.
    if (visibleWidth > 0) x = std::min(x, maximumXoffset(visibleWidth));
    return x > minimumXoffsetOfEPG_ ? x : minimumXoffsetOfEPG_;
}

double LiveTVGuideGeometry::timeSlotStartTime(int slot) const
{
    return timelineStartDate_.secondsSince1970 + slot * kSlotDuration;
}

double LiveTVGuideGeometry::timeSlotEndTime(int slot) const
{
    return timeSlotStartTime(slot) + kSlotDuration;
}

Rect LiveTVGuideGeometry::timeSlotFrame(int slot)
{
    // The first 4 points of the slot are left to its divider.
    return Rect(slot * kSlotWidth + 4, 0, kSlotWidth - 4, 57);
}

Rect LiveTVGuideGeometry::timeSlotDividerFrame(int slot)
{
    return Rect(slot * kSlotWidth, 25, 4, 34);
}

std::optional<int> LiveTVGuideGeometry::timeSlotIndexForTime(double time) const
{
    if (!(time >= timeSlotStartTime(0) && time <= timeSlotEndTime(kSlotCount - 1))) return std::nullopt;
    // The closing time of the last slot would divide to kSlotCount, one past the end, hence the
    // limit.
    int slot = std::min(int((time - timelineStartDate_.secondsSince1970) / kSlotDuration), kSlotCount - 1);
    if (slot > 0 && time <= timeSlotEndTime(slot - 1)) --slot;  // a boundary belongs to both: the earlier one first
    return slot;
}

// Tells the caller that the day changed, since the day buttons' texts count from this midnight. A
// clock set back to an earlier day counts as a change too.
bool LiveTVGuideGeometry::rollOverMidnight(double now)
{
    const double midnight = startOfDay(now);
    if (midnight == todayMidnight_.secondsSince1970) return false;
    todayMidnight_ = { midnight };
    return true;
}

double LiveTVGuideGeometry::quickDayJumpToOffset(int day, double now, double visibleWidth)
{
    const double target = day == 0 ? roundedDownToHalfHour(now) : addingDays(todayMidnight_.secondsSince1970, day);
    // Recorded even if the offset is clamped afterwards, so updateSelectedQuickJumpButton reports
    // nothing while the left edge stays within this day.
    currentDayInEPG_ = day;
    return clampedXoffset(calculateOffsetFromDate({ target }), visibleWidth);
}

int LiveTVGuideGeometry::daysFromTodayMidnight(Date date) const
{
    // Every pass of scrolling asks for the day of the visible start, mostly the one asked before;
    // reading a date in the calendar costs a calendar of its own.
    if (lastDayCount_ && lastDayCount_->midnight == todayMidnight_.secondsSince1970
        && lastDayCount_->date == date.secondsSince1970)
        return lastDayCount_->days;
    const auto from = platform::DateFormat::components(todayMidnight_, timeZone_);
    const auto to = platform::DateFormat::components(date, timeZone_);
    // Compares calendar dates instead of dividing seconds, so a day of 23 or 25 hours still counts
    // as one.
    const int days
        = int(civilDayNumber(to.year, to.month, to.day) - civilDayNumber(from.year, from.month, from.day));
    // The midnight is part of the key because the same date is one day nearer once today has moved
    // on.
    lastDayCount_ = DayCount { todayMidnight_.secondsSince1970, date.secondsSince1970, days };
    return days;
}

std::optional<int> LiveTVGuideGeometry::updateSelectedQuickJumpButton()
{
    const int day = daysFromTodayMidnight(visibleEPGStartDate_);
    // An empty result means either no change or a day without a button; in both cases the
    // selection stays.
    if (day < 0 || day >= kDayCount || day == currentDayInEPG_) return std::nullopt;
    currentDayInEPG_ = day;
    return day;
}

std::string LiveTVGuideGeometry::dayButtonText(int day) const
{
    if (day == 0) return localized("TODAY");
    if (day == 1) return localized("TOMORROW");
    return dayButtonsDateFormatter_.format({ addingDays(todayMidnight_.secondsSince1970, day) });
}

void LiveTVGuideGeometry::resetDayButtonsDateFormatter()
{
    dayButtonsDateFormatter_ = platform::DateFormat::withTemplate("EMd", locale_, timeZone_);
}

double LiveTVGuideGeometry::roundedDownToHalfHour(double time) const
{
    const double whole = std::floor(time);
    const auto fields = platform::DateFormat::components({ whole }, timeZone_);
    // Uses the minutes of the local time, so zones not a whole number of half hours from UTC round
    // properly: 20:45:12 loses 15 minutes and 12 seconds and gives 20:30.
    return whole - (fields.minute % 30) * 60.0 - fields.second;
}

double LiveTVGuideGeometry::startOfDay(double time) const
{
    auto fields = platform::DateFormat::components({ std::floor(time) }, timeZone_);
    fields.hour = fields.minute = fields.second = 0;
    if (auto midnight = platform::DateFormat::dateFromComponents(fields, timeZone_)) return midnight->secondsSince1970;
    // If the calendar gives no such date, the start of the UTC day stands in.
    return std::floor(time / 86400) * 86400;
}

// Raises the day field instead of adding 86400 seconds, so the result stays at local midnight
// across a clock change; plain seconds are the fallback.
double LiveTVGuideGeometry::addingDays(double midnight, int days) const
{
    auto fields = platform::DateFormat::components({ midnight }, timeZone_);
    fields.day += days;  // the calendar carries into the next months
    if (auto date = platform::DateFormat::dateFromComponents(fields, timeZone_)) return date->secondsSince1970;
    return midnight + days * 86400.0;
}

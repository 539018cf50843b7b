/*
 * Builds a row in two passes: first the border and the two text lines, which depend mainly on
 * whether it is a master row, then the action, button image and mark, where the warning flag
 * outranks the master flag. Nothing is kept between calls.
 */
#include "screens/details/RemoteScheduleTaskCellContent.h"

#include "platform/DateFormat.h"
#include "scheduler/RSRecordTask.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"

namespace {

// A missing date gives an empty text, so a range without an end reads like "20:15 - ".
std::string formatted(const std::optional<platform::Date>& date, const platform::DateFormat& format)
{
    return date ? format.format(*date) : std::string();
}

}  // namespace

RemoteScheduleTaskCellContent RemoteScheduleTaskCellContent::forRow(const RSRecordTask& task, bool master, bool last,
    bool warning, bool current, const platform::DateFormat& date, const platform::DateFormat& time)
{
    RemoteScheduleTaskCellContent c;
    c.master = master;
    c.border = master ? "REC_Schedule_Row" : (current ? "REC_Schedule_Selected" : "");

    const std::string title = task.title.empty() ? localized("RS_SCHEDULE_NO_TITLE") : screenText(task.title);
    const std::string startDate = formatted(task.startDate, date);
    const std::string startTime = formatted(task.startDate, time);
    const std::string endTime = formatted(task.endDate, time);
    const std::string device = screenText(task.deviceName.value_or(""));
    if (master) {
        c.line1 = title;
        c.line2 = localized("RS_ON_DEVICE") + " " + device;
        // Under the warning no sub rows follow to show the times, so the master row carries them
        // itself.
        if (warning) c.line2 += ", " + startTime + " - " + endTime;
    } else {
        c.line1 = localized("RS_EVENT_ON") + " " + startDate;
        c.line2 = localized("RS_DURATION") + " " + startTime + " - " + endTime;
    }

    const bool disabled = task.isTaskDisabled();
    // The warning comes first, so a series task listed alone acts on its single recording: action
    // 1, not 2.
    if (warning || (master && !task.isSeriesRecordTask())) {
        c.executeAction = disabled ? kEnable : kDeleteSingle;
        c.buttonImage = disabled ? "Add_Item" : "Remove_Item";
        c.mark = disabled ? "REC_Disabled" : "REC";
    } else if (master) {
        c.executeAction = kDeleteSeries;
        c.buttonImage = "Remove_Item";
        c.mark = "REC_Ser";
    } else {
        c.executeAction = disabled ? kEnable : kDeleteSingle;
        c.buttonImage = disabled ? "Add_SubItem" : "Remove_SubItem";
        // The last sub row, when disabled, gets "REC_SubItem_EndList_Disabled".
        c.mark = std::string(last ? "REC_SubItem_EndList" : "REC_SubItem") + (disabled ? "_Disabled" : "");
    }
    return c;
}

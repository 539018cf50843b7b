/*
 * Turns a recording and its group into the plain values a list row needs. A null task makes a
 * header row, filled from the group's attributes and group date. Otherwise the row is filled from
 * the task, and the group's row count decides between a lone row and a branch. The recording state
 * is turned into an image name, and for headers into a word key, by small lookups that also accept
 * states outside 1 to 5.
 */
#include "screens/recordings/RecordingsCellContent.h"

#include "platform/DateFormat.h"
#include "scheduler/RSDevice.h"
#include "scheduler/RSRecordTask.h"
#include "scheduler/RSRecordTasksGroup.h"
#include "screens/recordings/RecordingsGroup.h"
#include "screens/recordings/RecordingsLocalized.h"
#include "shell/ScreenText.h"

namespace {

// The state words over a group's date, for the states 1 to 5 (localized-keys).
constexpr const char* kGroupDateWordKeys[] = { "RS_GROUP_DATE_RECORDED", "RS_GROUP_DATE_RECORDING",
    "RS_GROUP_DATE_PENDING", "RS_GROUP_DATE_DISABLED", "RS_GROUP_DATE_FAILED" };

// "<date> at <time>" of the recordings list.
std::string dateAtTime(
    platform::Date date, const platform::DateFormat& dateFormatter, const platform::DateFormat& timeFormatter)
{
    // The order date, word, time is fixed here; the word between them comes from the localized
    // texts, as in "Thursday, January 1 at 1:00 AM".
    return dateFormatter.format(date) + " " + recordingsLocalized("RS_DATE_AT") + " " + timeFormatter.format(date);
}

// Null both when the group has no attributes at all and when the key is missing, so callers need
// one test. The pointer is borrowed from the group: use it before its attributes change.
const std::string* attribute(const RecordingsGroup& group, const char* key)
{
    const auto& attributes = group.rsGroup()->groupAttributes;
    if (!attributes) return nullptr;
    auto found = attributes->find(key);
    return found == attributes->end() ? nullptr : found->second.string();
}

}  // namespace

std::string RecordingsCellContent::statusImage(int status, StatusColumn column)
{
    const char* word = nullptr;
    switch (status) {
    case 1:
        word = "Done";
        break;
    case 2:
        word = "Recording";
        break;
    case 3:
        word = "Scheduled";
        break;
    case 4:
        word = "Disabled";
        break;
    case 5:
        word = "Warning";
        break;
    default:
        // A lone row still gets a named blank image, while a branch row gets an empty name,
        // meaning no image.
        return column == StatusColumn::Single ? "Cell_Empty" : "";
    }
    // The column picks the prefix and the state the word: state 2 in the last branch gives
    // "Cell_End_Tree_Recording".
    switch (column) {
    case StatusColumn::Single:
        return std::string("Cell_") + word;
    case StatusColumn::LastChild:
        return std::string("Cell_End_Tree_") + word;
    case StatusColumn::OtherChild:
        return std::string("Cell_Tree_") + word;
    }
    return {};
}

std::string RecordingsCellContent::deviceIcon(int32_t deviceType)
{
    if (deviceType == RSDevice::kNetworkRecorder) return "Device_Icon_NDVR";
    if (deviceType == RSDevice::kSetTopBox) return "Device_Icon_Scheduled";
    return {};
}

std::string RecordingsCellContent::groupDateWordKey(int status)
{
    // Must come before the lookup: state 0 would read index -1, while state 5 reads index 4, the
    // last one.
    if (status < 1 || status > 5) return {};
    return kGroupDateWordKeys[status - 1];
}

RecordingsCellContent RecordingsCellContent::forRow(const RSRecordTask* task, const RecordingsGroup& group,
    const platform::DateFormat& dateFormatter, const platform::DateFormat& timeFormatter)
{
    RecordingsCellContent c;
    // Header rows return from this block, so the code after it may use the task freely.
    if (!task) {
        c.kind = Kind::Header;
        c.background = "Row_Background_Master";
        c.groupButtonImage = group.groupIsExpanded() ? "Cell_Group_Expanded" : "Cell_Group_Collapsed";
        c.groupButtonEnabled = true;
        c.titleStyle = Style::Bold;
        c.channelStyle = Style::Bold;
        const std::string* title = attribute(group, "title");
        // A missing title and an empty one are treated alike; both show the localized placeholder.
        c.title = title && !title->empty() ? screenText(*title) : recordingsLocalized("RS_SCHEDULE_NO_TITLE");
        if (const std::string* channel = attribute(group, "channelName")) c.channel = screenText(*channel);
        if (const auto& date = group.groupDate()) c.groupDate2 = dateAtTime(*date, dateFormatter, timeFormatter);
        if (auto key = groupDateWordKey(group.statusOfRecordingUsedForGroupDate()); !key.empty())
            c.groupDate1 = recordingsLocalized(key);
        // The button is disabled in a header, so the blank image has to be set for the disabled
        // state as well.
        c.actionButtonImage = "Cell_Empty";
        c.actionImageDisabledToo = true;
        c.actionButtonEnabled = false;
        c.action = Action::None;
        return c;
    }

    const int status = task->calculateTaskStatus();
    // A group that takes one row has no header above it, so this row carries the channel name and
    // bold texts itself. In a branch the channel stays empty.
    if (group.rowsInUI() == 1) {
        c.kind = Kind::Single;
        c.background = "Row_Background_Master";
        c.groupButtonImage = statusImage(status, StatusColumn::Single);
        c.titleStyle = c.dateStyle = c.channelStyle = Style::Bold;
        if (task->channelName) c.channel = screenText(*task->channelName);
    } else {
        c.kind = Kind::Child;
        c.background = "Row_Background_Child";
        const auto& tasks = group.rsGroup()->relatedRSRecordTasks;
        // The empty test comes first because back() on an empty vector is undefined.
        const bool last = !tasks.empty() && tasks.back().get() == task;  // the very object, not an equal one
        c.groupButtonImage = statusImage(status, last ? StatusColumn::LastChild : StatusColumn::OtherChild);
        c.titleStyle = c.dateStyle = c.channelStyle = Style::Regular;
    }
    c.groupButtonEnabled = false;  // in a recording row it only shows the state
    const bool disabled = task->isTaskDisabled();
    // Image and action both follow from the same flag, so the button can't show one thing and do
    // another.
    c.actionButtonImage = disabled ? "Cell_Add" : "Cell_Delete";
    c.actionButtonEnabled = true;
    c.action = disabled ? Action::Enable : Action::Delete;
    c.title = task->title.empty() ? recordingsLocalized("RS_SCHEDULE_NO_TITLE") : screenText(task->title);
    if (task->startDate) c.date = dateAtTime(*task->startDate, dateFormatter, timeFormatter);
    if (task->deviceName) c.device = screenText(*task->deviceName);
    c.deviceImage = deviceIcon(task->deviceType);
    return c;
}

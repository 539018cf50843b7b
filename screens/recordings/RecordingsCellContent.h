#pragma once

#include <cstdint>
#include <string>

namespace platform {
class DateFormat;
}
class RecordingsGroup;
class RSRecordTask;

// What one row of the recordings list shows, worked out from its recording and group alone (no
// views): the kind of row, the texts with their styles, and the names of the images. The cell
// applies it as it stands. Texts of the remote scheduler (titles, channel and recorder names) are
// cleaned for the screen here.
struct RecordingsCellContent {
    enum class Kind {
        Header,  // the header of a group of several recordings (no recording)
        Single,  // the only recording of a one-recording group
        Child,  // one recording of an expanded group, drawn as a branch under the header
    };
    enum class Style { Bold, Regular, Small };  // Arial bold 15, Arial 15, Arial 12
    // Where a recording row's status image comes from.
    enum class StatusColumn { Single, LastChild, OtherChild };
    // What the action button does when pressed.
    enum class Action { None, Delete, Enable };

    Kind kind = Kind::Header;
    std::string background;  // "Row_Background_Master" or "Row_Background_Child"
    // Group button: its image (normal and disabled; empty: none) and whether it takes presses
    // (header rows only).
    std::string groupButtonImage;
    bool groupButtonEnabled = false;
    // Action button: its normal-state image, also set for the disabled state when `actionImageDisabledToo`.
    std::string actionButtonImage;
    bool actionImageDisabledToo = false;
    bool actionButtonEnabled = false;
    Action action = Action::None;

    std::string title;
    Style titleStyle = Style::Bold;
    std::string date;  // recording rows
    Style dateStyle = Style::Bold;
    std::string groupDate1;  // header rows: the state word of the group date
    std::string groupDate2;  // header rows: the group date
    std::string channel;
    Style channelStyle = Style::Bold;
    std::string device;  // recording rows
    std::string deviceImage;  // empty: none

    // The row of `task` (null for a group's header) in `group`.
    static RecordingsCellContent forRow(const RSRecordTask* task, const RecordingsGroup& group,
        const platform::DateFormat& dateFormatter, const platform::DateFormat& timeFormatter);

    // The status image of a recording row by recording state (RSRecordTask::calculateTaskStatus);
    // empty for no image.
    static std::string statusImage(int status, StatusColumn column);
    // "Device_Icon_NDVR" for a network recorder (type 2), "Device_Icon_Scheduled" for a set-top
    // box (type 1), none for any other.
    static std::string deviceIcon(int32_t deviceType);
    // The key of the state word shown over a group's date; empty for state 0.
    static std::string groupDateWordKey(int status);
};

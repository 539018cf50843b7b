#pragma once

#include <string>

namespace platform {
class DateFormat;
}
class RSRecordTask;

// What one row of the programme detail's schedules list shows, worked out from its record task and
// flags alone (no views): a master row (the schedule and its recorder) or a sub row (one
// occurrence of a series), its two lines, the border, the recording mark and the action button
// with what it does. Texts of the remote scheduler are cleaned for the screen here.
struct RemoteScheduleTaskCellContent {
    // What the action button does.
    enum Action : int {
        kNone = 0,
        kDeleteSingle = 1,
        kDeleteSeries = 2,
        kDisable = 3,
        kEnable = 4,
    };

    bool master = false;
    std::string line1;
    std::string line2;
    std::string border;  // empty: none
    std::string mark;
    std::string buttonImage;  // for the normal state
    int executeAction = kNone;

    // The row of `task`. `warning`: the programme has more than one enabled recording, so every
    // task is listed alone; `current`: the row's task is its group's master task; `last`: the last
    // sub row of its series. `date` and `time` format the start date and the start and end times.
    static RemoteScheduleTaskCellContent forRow(const RSRecordTask& task, bool master, bool last, bool warning,
        bool current, const platform::DateFormat& date, const platform::DateFormat& time);
};

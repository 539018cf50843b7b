#pragma once

#include <optional>
#include <string>

// The dialog states of the programme detail popover and how they follow the record button, the
// remote scheduler's store updates and the end of the popover's own task. Pure: the popover applies
// what these answer.
class ProgramDetailDialog {
public:
    enum State : int {
        kProgramDetails = 0,
        kSchedules = 1,
        kCreateRecording = 2,
    };

    // A record-button tap: the new state and whether the button is then selected; nothing when
    // the tap changes nothing (marked, in the create state) and nothing is refreshed.
    struct Tap {
        int state;
        bool selected;
    };
    static std::optional<Tap> recordButtonTapped(int state, bool buttonSelected, bool marked);

    // A store update: a marked programme leaves the create state for its schedules, an unmarked
    // one leaves its schedules for the create state.
    static int storeUpdated(int state, bool marked);

    // The end of the popover's own task of `taskType` with `statusCode`, the recording data
    // already updated (`marked`). Nothing for a kind the popover does not start.
    struct Finish {
        int state;
        bool deselectRecordButton;
        bool inputWasDisabled;  // the task hid everything behind the spinner (delete, disable, enable)
        std::optional<std::string> alertMessageKey;  // with "RS_ALERT_TITLE" and one button
    };
    static std::optional<Finish> taskFinished(int taskType, int statusCode, bool marked);
};

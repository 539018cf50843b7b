/*
 * Decides what the programme detail popover shows next, as functions of their arguments without
 * stored state. Taps, changes of the recording store and finished tasks each have a function, and
 * `marked` tells them apart where a recording exists from where none does. A result of nullopt
 * means that the event calls for no change.
 */
#include "screens/details/ProgramDetailDialog.h"

#include "scheduler/RSTask.h"

namespace {

// localized-keys
constexpr const char* kCreateFailedKey = "RS_FAILED_TO_CREATE_SCHEDULE_ALERT_MSG";
// localized-keys
constexpr const char* kConflictsKey = "RS_FAILED_TO_CREATE_SCHEDULE_CONFLICTS_MSG";
// localized-keys
constexpr const char* kChangeFailedKey = "RS_FAILED_TO_DELETE_SCHEDULE_ALERT_MSG";

}  // namespace

std::optional<ProgramDetailDialog::Tap> ProgramDetailDialog::recordButtonTapped(
    int state, bool buttonSelected, bool marked)
{
    // A selected button outranks the state and the mark: the tap leads back to the details.
    if (buttonSelected) return Tap { kProgramDetails, false };
    if (!marked) return Tap { kCreateRecording, true };
    if (state == kProgramDetails) return Tap { kSchedules, true };
    if (state == kSchedules) return Tap { kProgramDetails, false };
    return std::nullopt;
}

int ProgramDetailDialog::storeUpdated(int state, bool marked)
{
    // Just the two states that contradict the mark are swapped; the details view, for one, stays
    // as it is.
    if (marked && state == kCreateRecording) return kSchedules;
    if (!marked && state == kSchedules) return kCreateRecording;
    return state;
}

std::optional<ProgramDetailDialog::Finish> ProgramDetailDialog::taskFinished(int taskType, int statusCode, bool marked)
{
    const int shown = marked ? kSchedules : kProgramDetails;
    switch (taskType) {
    case RSTask::kCreateSingle:
    case RSTask::kCreateSeries:
        if (statusCode == 200) return Finish { shown, false, false, std::nullopt };
        // A failed creation stays on the create view whatever `marked` says, and a conflict gets a
        // text of its own.
        return Finish { kCreateRecording, false, false,
            std::string(statusCode == RSTask::kStatusConflict ? kConflictsKey : kCreateFailedKey) };
    case RSTask::kDeleteRecordTask:
    case RSTask::kDeleteRecordSchedule:
    case RSTask::kDisableRecordTask:
        // Success and failure lead to the same view here; the status decides just whether there is
        // a message.
        return Finish { shown, true, true,
            statusCode == 200 ? std::nullopt : std::optional<std::string>(kChangeFailedKey) };
    case RSTask::kEnableRecordTask:
        return Finish { shown, false, true,
            statusCode == 200 ? std::nullopt : std::optional<std::string>(kCreateFailedKey) };
    default:
        return std::nullopt;
    }
}

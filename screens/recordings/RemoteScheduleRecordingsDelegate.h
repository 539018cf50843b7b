#pragma once

#include <memory>

class RecordingsGroup;
class RSRecordTask;

// What a row of the recordings list asks for when one of its buttons is pressed. Called on the
// main thread, from touch handling.
class RemoteScheduleRecordingsDelegate {
public:
    virtual ~RemoteScheduleRecordingsDelegate() = default;
    // Show or hide the child rows of the group.
    virtual void requestExpandGroup(const std::shared_ptr<RecordingsGroup>& group) = 0;
    virtual void requestShrinkGroup(const std::shared_ptr<RecordingsGroup>& group) = 0;
    // Delete the recording (the recorded asset, or the record task).
    virtual void requestDeleteOfSingleTask(
        const std::shared_ptr<RSRecordTask>& task, const std::shared_ptr<RecordingsGroup>& group)
        = 0;
    // Enable the disabled record task again.
    virtual void requestEnableRecordingTask(
        const std::shared_ptr<RSRecordTask>& task, const std::shared_ptr<RecordingsGroup>& group)
        = 0;
};

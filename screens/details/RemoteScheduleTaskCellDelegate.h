#pragma once

#include <memory>

class RSRecordTask;

// What a row of the programme detail's schedules list asks of its owner when its action button is
// pressed, with the row's record task. Main thread.
class RemoteScheduleTaskCellDelegate {
public:
    virtual ~RemoteScheduleTaskCellDelegate() = default;
    virtual void requestDeleteOfSingleTask(const std::shared_ptr<RSRecordTask>& task) = 0;
    virtual void requestDeleteOfSeriesTask(const std::shared_ptr<RSRecordTask>& task) = 0;
    virtual void requestEnableRecordingTask(const std::shared_ptr<RSRecordTask>& task) = 0;
    virtual void requestDisableRecordingTask(const std::shared_ptr<RSRecordTask>& task) = 0;
};

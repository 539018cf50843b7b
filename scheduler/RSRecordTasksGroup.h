#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/Value.h"
#include "scheduler/RSRecordTask.h"

// Recordings grouped for the Recordings tab, with counts by recording state.
class RSRecordTasksGroup {
public:
    // Adds 1 to the counter of the task's state; state 0 changes nothing.
    void updateRecordingsStatus(const RSRecordTask& task);

    std::optional<platform::Value::Dictionary> groupAttributes;  // "title", "channelName", "deviceName"
    std::vector<std::shared_ptr<RSRecordTask>> relatedRSRecordTasks;
    int32_t compleatedRecordings = 0;
    int32_t pendingRecordings = 0;
    int32_t disabledRecordings = 0;
    int32_t inProgressRecordings = 0;
    int32_t failedRecordings = 0;
};

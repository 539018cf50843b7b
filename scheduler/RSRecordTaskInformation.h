#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scheduler/RSRecordTask.h"

// A record task with the other tasks of its series, for the programme detail.
class RSRecordTaskInformation {
public:
    std::shared_ptr<RSRecordTask> masterRecordTask;
    std::optional<std::vector<std::shared_ptr<RSRecordTask>>> relatedRecordTasks;  // nothing when none

    std::string description() const;
};

#pragma once

#include <memory>
#include <vector>

#include "scheduler/RSTask.h"

// One refresh batch: the browse requests of every recorder that is browsed, and the user operation
// whose outcome the refresh reports (null for a plain refresh).
class RSTaskUpdateAllSchedules {
public:
    std::vector<std::shared_ptr<RSTask>> rsBrowseTasks;
    std::vector<std::shared_ptr<RSTask>> rsBrowseAssets;
    std::shared_ptr<RSTask> masterTask;
};

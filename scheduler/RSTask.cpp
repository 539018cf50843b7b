/*
 * Derives a request type's name from its number: 3 gives "RSTask_3".
 */
#include "scheduler/RSTask.h"

std::string RSTask::getRequestTypeFromRSTaskType(int32_t taskType)
{
    return "RSTask_" + std::to_string(taskType);
}

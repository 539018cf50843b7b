/*
 * Sorts one recording into a running total by its calculated status. The totals are only added to,
 * so passing a task twice counts it twice.
 */
#include "scheduler/RSRecordTasksGroup.h"

void RSRecordTasksGroup::updateRecordingsStatus(const RSRecordTask& task)
{
    switch (task.calculateTaskStatus()) {
    case 1:
        ++compleatedRecordings;
        break;
    case 2:
        ++inProgressRecordings;
        break;
    case 3:
        ++pendingRecordings;
        break;
    case 4:
        ++disabledRecordings;
        break;
    case 5:
        ++failedRecordings;
        break;
    default:
        break;
    }
}

/*
 * Joins the descriptions of a master task and its related tasks into one string, with "(null)" for
 * a missing master.
 */
#include "scheduler/RSRecordTaskInformation.h"

std::string RSRecordTaskInformation::description() const
{
    std::string text = "Master Task:" + (masterRecordTask ? masterRecordTask->description() : std::string("(null)"));
    if (relatedRecordTasks) {
        text += "Related Tasks:";
        for (auto& task : *relatedRecordTasks)
            text += "A Task: " + task->description();
    }
    return text;
}

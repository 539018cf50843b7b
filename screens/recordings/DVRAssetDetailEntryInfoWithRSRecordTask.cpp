/*
 * Turns a scheduler recording into the entry that the detail screen shows, by filling a plain
 * struct field by field; a field added to that struct stays at its default until it is also set
 * here.
 */
#include "screens/recordings/DVRAssetDetailEntryInfoWithRSRecordTask.h"

#include "browsing/viewmodels/DVRAssetDetailEntryInfo.h"
#include "scheduler/RSRecordTask.h"

std::shared_ptr<DVRAssetDetailEntryInfo> dvrAssetDetailEntryInfoWithRSRecordTask(const RSRecordTask& recording)
{
    DVRAssetDetailEntryInfo::Recording fields;
    fields.taskId = recording.taskId;
    fields.deviceId = recording.deviceId;
    fields.title = recording.title;
    fields.isFromAssetsList = recording.isFromAssetsList;
    fields.pathToPlayback = recording.pathToPlayback;
    fields.parentalRating = recording.parentalRating;
    fields.cast = recording.cast;
    fields.directedBy = recording.directedBy;
    // Every call makes a new entry, so a playback position set on one does not show up in another
    // entry for the same recording.
    return std::make_shared<DVRAssetDetailEntryInfo>(fields);
}

#pragma once

struct RecordingsAlert;
class RecordingsListLogic;

// Told by the recordings list what to show. Main thread; never called while the list is in the
// middle of changing its state.
class RecordingsListLogicDelegate {
public:
    virtual ~RecordingsListLogicDelegate() = default;
    // The groups, their rows, the order, or what is hidden changed: reload the table and apply
    // isTableHidden, isNoRecordingsMessageShown, isActivityRunning and the header looks.
    virtual void recordingsListChanged(RecordingsListLogic& list) = 0;
    // An operation failed.
    virtual void recordingsListShowAlert(RecordingsListLogic& list, const RecordingsAlert& alert) = 0;
};

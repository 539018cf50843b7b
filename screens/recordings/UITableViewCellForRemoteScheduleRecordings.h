#pragma once

#include <memory>
#include <string>

#include "screens/recordings/RecordingsCellContent.h"
#include "ui/TableViewCell.h"

namespace platform {
class DateFormat;
}
class ContentViewForRemoteScheduleRecordingsCell;
class RecordingsGroup;
class RemoteScheduleRecordingsDelegate;
class RSRecordTask;

// The one cell of the recordings list. Set up with a recording it is the row of that recording
// (the single row of a one-recording group, or a child row of an expanded group); set up without
// one it is the header of its group. The group button expands or collapses a group (header rows
// only; in recording rows it shows the recording's state); the action button deletes the
// recording, or enables it again when it is a disabled record task. Presses go to the delegate.
// Every set-up starts from a cleared cell, so nothing of an earlier row survives reuse.
// Main thread.
class UITableViewCellForRemoteScheduleRecordings : public ui::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "UITableViewCellForRemoteScheduleRecording";

    static std::shared_ptr<UITableViewCellForRemoteScheduleRecordings>
    uiTableViewCellForRemoteScheduleRecordingsWithDelegate(std::weak_ptr<RemoteScheduleRecordingsDelegate> delegate);
    UITableViewCellForRemoteScheduleRecordings(ui::TableViewCellStyle style, const std::string& reuseIdentifier);
    ~UITableViewCellForRemoteScheduleRecordings() override;

    void setupWithRemoteScheduleTask(std::shared_ptr<RSRecordTask> task, std::shared_ptr<RecordingsGroup> group,
        const platform::DateFormat& dateFormatter, const platform::DateFormat& timeFormatter);

    // Actions of the two buttons.
    void actionButtonIsPressed();
    void changeGroupStateBttonIsPressed();

    void setDelegate(std::weak_ptr<RemoteScheduleRecordingsDelegate> delegate) { delegate_ = std::move(delegate); }
    const std::shared_ptr<RSRecordTask>& assignedTask() const { return assignedTask_; }
    const std::shared_ptr<RecordingsGroup>& assignedGroup() const { return assignedGroup_; }
    // What the last set-up shows (the names of its images among it).
    const RecordingsCellContent& content() const { return content_; }
    // The content view of the description; nothing when it could not be loaded.
    const std::shared_ptr<ContentViewForRemoteScheduleRecordingsCell>& outlets() const { return outlets_; }

private:
    void clear();
    void apply(const RecordingsCellContent& content);

    std::shared_ptr<ContentViewForRemoteScheduleRecordingsCell> outlets_;
    std::shared_ptr<RSRecordTask> assignedTask_;
    std::shared_ptr<RecordingsGroup> assignedGroup_;
    std::weak_ptr<RemoteScheduleRecordingsDelegate> delegate_;
    RecordingsCellContent content_;
};

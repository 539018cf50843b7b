#pragma once

#include <memory>

#include "screens/common/ScreenControllerLayout.h"
#include "screens/recordings/ContentViewForRemoteScheduleRecordingsCell.h"
#include "screens/recordings/RecordingsArtwork.h"

namespace ui {
class ActivityIndicatorView;
class Button;
class Label;
class TableView;
}  // namespace ui

// The views of the "RemoteSchedulerView" description that the recordings list adds to the shared
// screen layout, all inside the content view (`remoteSchedulesRootView`).
struct RemoteSchedulerViewOutlets {
    ScreenControllerOutlets screen;
    std::shared_ptr<ui::Button> expandBtn;
    std::shared_ptr<ui::Button> titleBtn;
    std::shared_ptr<ui::Button> dateBtn;
    std::shared_ptr<ui::Button> channelBtn;
    std::shared_ptr<ui::Button> deviceBtn;
    std::shared_ptr<ui::TableView> recordingsTable;
    std::shared_ptr<ui::Label> noRecordingsMsgLabel;
    std::shared_ptr<ui::ActivityIndicatorView> activityView;
};

// The "RemoteSchedulerView" description: the shared playback area above the recordings list. In the
// content view (frames relative to it, with the playback area shown) a header line holds the
// expand-all button over the rows' group buttons and the four column headers over their columns
// (title, date, channel, recorder), left of the full-screen toggle; the table fills the rest, with
// the no-recordings message and the activity indicator in its middle. The table grows with the
// content view in full-screen mode; message and indicator stay in its middle.
class RemoteSchedulerViewLayout {
public:
    using Cell = ContentViewForRemoteScheduleRecordingsCellLayout;

    static constexpr graphics::Rect view = ScreenControllerLayout::view;
    static constexpr graphics::Rect contentView = ScreenControllerLayout::contentView;

    static constexpr double kHeaderHeight = 46;
    static constexpr double kHeaderButtonTop = (kHeaderHeight - RecordingsArtwork::kHeaderHeight) / 2;
    static constexpr double kTitleInset = 4;  // header titles start where their column's texts do
    static constexpr graphics::Rect headerBar { 0, 0, 1024, kHeaderHeight };
    static constexpr graphics::Rect expandBtn { Cell::scheduleGroupBtn.origin.x, 1, Cell::scheduleGroupBtn.size.width,
        Cell::scheduleGroupBtn.size.height };
    static constexpr graphics::Rect titleBtn { Cell::titleColumn.origin.x - kTitleInset, kHeaderButtonTop,
        Cell::titleColumn.size.width + 2 * kTitleInset, RecordingsArtwork::kHeaderHeight };
    static constexpr graphics::Rect dateBtn { Cell::dateColumn.origin.x - kTitleInset, kHeaderButtonTop,
        Cell::dateColumn.size.width + 2 * kTitleInset, RecordingsArtwork::kHeaderHeight };
    static constexpr graphics::Rect channelBtn { Cell::channelColumn.origin.x - kTitleInset, kHeaderButtonTop,
        Cell::channelColumn.size.width + 2 * kTitleInset, RecordingsArtwork::kHeaderHeight };
    static constexpr graphics::Rect deviceBtn { Cell::deviceColumn.origin.x - kTitleInset, kHeaderButtonTop,
        Cell::deviceColumn.size.width + 2 * kTitleInset, RecordingsArtwork::kHeaderHeight };
    static constexpr graphics::Rect recordingsTable { 0, kHeaderHeight, 1024, contentView.size.height - kHeaderHeight };
    static constexpr graphics::Rect noRecordingsMsgLabel { 112, kHeaderHeight + (recordingsTable.size.height - 60) / 2,
        800, 60 };
    static constexpr double kActivitySide = 37;
    static constexpr graphics::Rect activityView { (1024 - kActivitySide) / 2,
        kHeaderHeight + (recordingsTable.size.height - kActivitySide) / 2, kActivitySide, kActivitySide };

    static RemoteSchedulerViewOutlets load();
};

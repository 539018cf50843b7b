#pragma once

#include <memory>
#include <vector>

#include "client/util/QNLocalization.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ScreenController.h"
#include "screens/recordings/RecordingsListLogicDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"

class RecordingsListLogic;
class RSManager;

namespace ui {
class ActivityIndicatorView;
class Button;
class Label;
class TableView;
}  // namespace ui

// The screen controller of the Recordings tab: below the playback area, the network recordings of
// the application's remote scheduler as a table of groups (one per title and channel) under a
// header line with the expand-all button and the four column headers that sort the list. A
// header pressed again turns its order round. The rows' buttons expand and collapse a group,
// delete a recording or enable a disabled one again; while such an operation runs the table is
// hidden and the indicator turns, and a failure is told in an alert. Without any recording the
// no-recordings message shows in the table's place. The list follows the scheduler's content
// updates. Selecting a row does nothing.
//
// What the list holds and decides is RecordingsListLogic's; this object keeps the views in step
// with it. Main thread.
class RemoteSchedulerController : public ScreenController,
                                  public RecordingsListLogicDelegate,
                                  public ui::TableViewDataSource,
                                  public ui::TableViewDelegate,
                                  public QNLocalization {
public:
    // Over the remote-scheduler manager of the application (none: an empty list).
    static std::shared_ptr<RemoteSchedulerController> remoteSchedulerController();
    ~RemoteSchedulerController() override;

    // ControllerProtocol: sorts by title and shows the texts.
    void viewDidLoad() override;
    // QNLocalization: the texts, and the date formats of the rows.
    void localizeResources() override;

    // The header line's actions.
    void orderByTitle();
    void orderByChannel();
    void orderByDevice();
    void orderByDate();
    void expandAllSchedules();
    // The full-screen toggle's action.
    void resizeButtonPressed() { toggleFullscreenButtonPressed(); }

    // ui::TableViewDataSource: a section per group.
    int numberOfSectionsInTableView(ui::TableView& tableView) override;
    int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& tableView, ui::IndexPath indexPath) override;

    // RecordingsListLogicDelegate.
    void recordingsListChanged(RecordingsListLogic& list) override;
    void recordingsListShowAlert(RecordingsListLogic& list, const RecordingsAlert& alert) override;

    const std::shared_ptr<ui::View>& remoteSchedulesRootView() const { return contentView(); }
    bool currentModeIsFullscreen() const { return isCurrentModeFullscreen(); }
    const std::shared_ptr<RSManager>& rsManager() const { return rsManager_; }
    const std::shared_ptr<RecordingsListLogic>& list() const { return list_; }
    const std::shared_ptr<ui::Button>& expandBtn() const { return expandBtn_; }
    const std::shared_ptr<ui::Button>& titleBtn() const { return titleBtn_; }
    const std::shared_ptr<ui::Button>& channelBtn() const { return channelBtn_; }
    const std::shared_ptr<ui::Button>& deviceBtn() const { return deviceBtn_; }
    const std::shared_ptr<ui::Button>& dateBtn() const { return dateBtn_; }
    const std::shared_ptr<ui::TableView>& recordingsTable() const { return recordingsTable_; }
    const std::shared_ptr<ui::Label>& noRecordingsMsgLabel() const { return noRecordingsMsgLabel_; }
    const std::shared_ptr<ui::ActivityIndicatorView>& activityView() const { return activityView_; }

private:
    RemoteSchedulerController() = default;
    void wire();
    // Shows what the list says: the header looks, what is hidden, the indicator, the rows.
    void updateAllButtonsInNavigation();
    void applyListState();

    std::shared_ptr<RSManager> rsManager_;
    std::shared_ptr<RecordingsListLogic> list_;
    std::shared_ptr<ui::Button> expandBtn_;
    std::shared_ptr<ui::Button> titleBtn_;
    std::shared_ptr<ui::Button> channelBtn_;
    std::shared_ptr<ui::Button> deviceBtn_;
    std::shared_ptr<ui::Button> dateBtn_;
    std::shared_ptr<ui::TableView> recordingsTable_;
    std::shared_ptr<ui::Label> noRecordingsMsgLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> activityView_;
    std::vector<platform::ObserverToken> tokens_;
};

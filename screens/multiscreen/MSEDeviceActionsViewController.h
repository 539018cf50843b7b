#pragma once

#include <memory>
#include <vector>

#include "client/util/QNLocalization.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "screens/multiscreen/MSEDeviceActionCellDelegate.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

class AppDelegateProtocol;
class MSEDeviceList;
class MSEGenericDevice;
class PresentingControllerProtocol;

namespace ui {
class TableView;
}

// What can be done with one device of the device list, shown on top of the list in the device
// button's popover: make it the companion, and, with the playback feature on, pull what it plays
// or push what the tablet plays (with its position). The own-device row (no device) offers only
// the first, which leaves the tablet without a companion. Every choice closes the popover.
//
// The companion is the very device the row showed: when the shared list no longer shows it, the
// screen it stood for is taken where it is still shown (by a device of another transport), and
// nothing is selected when it is gone. A push or pull that cannot go out, or a push while nothing
// plays, tells the user so ("MSE_NOTIFICATION_TITLE", "MSE_PLAY_STATUS_CannotExecute"). Main thread.
class MSEDeviceActionsViewController : public ui::ViewController,
                                       public ui::TableViewDataSource,
                                       public ui::TableViewDelegate,
                                       public QNLocalization,
                                       public ControllerCleanup,
                                       public MSEDeviceActionCellDelegate {
public:
    // `device`: none for the own-device row; `index`: its row in the list's copy. `deviceList`: the
    // list to choose in (null: the shared one).
    static std::shared_ptr<MSEDeviceActionsViewController> mseDeviceActionsViewController(
        std::weak_ptr<PresentingControllerProtocol> delegate, std::shared_ptr<MSEGenericDevice> device, int index,
        std::shared_ptr<MSEDeviceList> deviceList = nullptr);
    explicit MSEDeviceActionsViewController(std::shared_ptr<MSEDeviceList> deviceList);
    ~MSEDeviceActionsViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;
    // Title "MSE_DEVICE_ACTIONS"; the rows again.
    void localizeResources() override;
    // Stops observing.
    void uninitializeController() override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override { return 1; }
    int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& tableView, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    const std::shared_ptr<MSEGenericDevice>& assignedDevice() const { return assignedDevice_; }
    int assignedDeviceIndex() const { return assignedDeviceIndex_; }
    const std::shared_ptr<ui::TableView>& actionsTable() const { return actionsTable_; }

private:
    void observe();
    void selectAsCompanion();
    // Whether the command went out.
    bool pushCurrentContent();
    bool pullContent();
    static void showCannotExecuteAlert();

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::weak_ptr<PresentingControllerProtocol> delegate_;
    std::shared_ptr<ui::TableView> actionsTable_;
    std::shared_ptr<MSEGenericDevice> assignedDevice_;
    int assignedDeviceIndex_ = 0;
    const std::shared_ptr<MSEDeviceList> deviceList_;
    std::vector<platform::ObserverToken> tokens_;
};

#pragma once

#include <memory>
#include <vector>

#include "client/util/QNLocalization.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "screens/multiscreen/MSEDeviceCellDelegate.h"
#include "screens/multiscreen/MSEDevicesViewControllerLayout.h"
#include "ui/TableViewDataSource.h"
#include "ui/TableViewDelegate.h"
#include "ui/ViewController.h"

class AppDelegateProtocol;
class MSEDeviceList;
class MSEGenericDevice;
class PresentingControllerProtocol;

// The list of the device button's popover: the tablet itself first, then every screen of the shared
// device list with its type icon, the companion's icon (or the tablet's, while there is none) in its
// selected look. Choosing a row slides in that device's actions (MSEDeviceActionsViewController) on
// the navigation controller that holds the list. The list shows a copy of the shared list, taken
// again whenever the shared list or the companion changes, so a row always names the device it shows.
// Main thread.
class MSEDevicesViewController : public ui::ViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public QNLocalization,
                                 public ControllerCleanup,
                                 public MSEDeviceCellDelegate {
public:
    // `deviceList`: the list to show (null: the shared one).
    static std::shared_ptr<MSEDevicesViewController> mseDevicesViewController(
        std::weak_ptr<PresentingControllerProtocol> delegate, std::shared_ptr<MSEDeviceList> deviceList = nullptr);
    explicit MSEDevicesViewController(std::shared_ptr<MSEDeviceList> deviceList);
    ~MSEDevicesViewController() override;

    void loadView() override;
    void viewDidLoad() override;
    void didReceiveMemoryWarning() override;
    // Title "MSE_DEVICES"; the rows again.
    void localizeResources() override;
    // Stops observing.
    void uninitializeController() override;

    int numberOfSectionsInTableView(ui::TableView& tableView) override { return 1; }
    int tableViewNumberOfRowsInSection(ui::TableView& tableView, int section) override;
    std::shared_ptr<ui::TableViewCell> tableViewCellForRowAtIndexPath(
        ui::TableView& tableView, ui::IndexPath indexPath) override;
    void tableViewDidSelectRowAtIndexPath(ui::TableView& tableView, ui::IndexPath indexPath) override;

    // A new copy of the shared list, and the rows again.
    void companionMSEDeviceChanged();
    void mseDeviceListUpdated();

    std::weak_ptr<PresentingControllerProtocol> delegate() const { return delegate_; }
    const std::vector<std::shared_ptr<MSEGenericDevice>>& mseDevices() const { return mseDevices_; }
    const std::shared_ptr<ui::TableView>& devicesTable() const { return devicesTable_; }

private:
    void observe();
    void takeSnapshot();

    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::weak_ptr<PresentingControllerProtocol> delegate_;
    std::shared_ptr<ui::TableView> devicesTable_;
    std::vector<std::shared_ptr<MSEGenericDevice>> mseDevices_;
    const std::shared_ptr<MSEDeviceList> deviceList_;
    std::vector<platform::ObserverToken> tokens_;
};

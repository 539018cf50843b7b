/*
 * Rows come from a snapshot of the device list, not from the live list, so the row count, the
 * cells and the choice of a row agree between two reloads. The factory builds the controller and
 * then subscribes it to the notification center; a list or companion notification takes a fresh
 * snapshot and reloads the table. Row 0 has no entry in the snapshot, which shifts each device
 * down by one row. Choosing a row pushes the actions screen for the device found in that same
 * snapshot.
 */
#include "screens/multiscreen/MSEDevicesViewController.h"

#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericDevice.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/multiscreen/MSEDeviceActionsViewController.h"
#include "screens/multiscreen/UITableViewCellForMSEDevice.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

}  // namespace

std::shared_ptr<MSEDevicesViewController> MSEDevicesViewController::mseDevicesViewController(
    std::weak_ptr<PresentingControllerProtocol> delegate, std::shared_ptr<MSEDeviceList> deviceList)
{
    auto screen = std::make_shared<MSEDevicesViewController>(std::move(deviceList));
    screen->delegate_ = std::move(delegate);
    // Subscribing has to wait until make_shared has returned: observe() calls shared_from_this(),
    // which has no owner to share while the constructor runs.
    screen->observe();
    return screen;
}

MSEDevicesViewController::MSEDevicesViewController(std::shared_ptr<MSEDeviceList> deviceList)
    : appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
    , deviceList_(deviceList ? std::move(deviceList) : MSEDeviceList::singleton())
{
    // Done in the body because mseDevices_ is declared before deviceList_ and so is initialised
    // first, when there is no list to read yet.
    takeSnapshot();
}

MSEDevicesViewController::~MSEDevicesViewController() = default;

void MSEDevicesViewController::observe()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // The handlers hold the controller weakly; a strong pointer would keep it alive through its
    // own subscriptions, whose tokens it owns.
    std::weak_ptr<MSEDevicesViewController> weakSelf
        = std::static_pointer_cast<MSEDevicesViewController>(shared_from_this());
    tokens_.push_back(center.addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), notification);
        }));
    // This lambda may capture by reference, as it is used only during this call; the handler
    // inside it lives on and copies what it needs.
    auto on = [&](const std::string& name, void (MSEDevicesViewController::*handler)()) {
        tokens_.push_back(center.addObserver(name, nullptr, [weakSelf, handler](const platform::Notification&) {
            if (auto self = weakSelf.lock()) ((*self).*handler)();
        }));
    };
    on(MSEDeviceList::kCompanionDeviceSelected, &MSEDevicesViewController::companionMSEDeviceChanged);
    on(MSEDeviceList::kCompanionDeviceDisappeared, &MSEDevicesViewController::companionMSEDeviceChanged);
    on(MSEDeviceList::kAvailableMSEDevicesUpdated, &MSEDevicesViewController::mseDeviceListUpdated);
}

void MSEDevicesViewController::uninitializeController()
{
    // observe() runs once, from the factory, so after this the snapshot stays as it is.
    tokens_.clear();
}

void MSEDevicesViewController::loadView()
{
    auto o = MSEDevicesViewControllerLayout::load();
    devicesTable_ = o.table;
    setView(o.view);
}

void MSEDevicesViewController::viewDidLoad()
{
    setContentSizeForViewInPopover(MSEDevicesViewControllerLayout::kPopoverContentSize);
    auto self = std::static_pointer_cast<MSEDevicesViewController>(shared_from_this());
    devicesTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    devicesTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    // Comes last because it reloads the table, which by now has its data source.
    localizeResources();
}

void MSEDevicesViewController::didReceiveMemoryWarning()
{
    ui::ViewController::didReceiveMemoryWarning();
}

void MSEDevicesViewController::localizeResources()
{
    setTitle(localized("MSE_DEVICES"));
    if (auto* navigation = navigationController()) navigation->refreshNavigationBar();
    // A language change can arrive before the view is loaded, as observing starts in the factory;
    // there is no table then.
    if (devicesTable_) devicesTable_->reloadData();
}

void MSEDevicesViewController::takeSnapshot()
{
    mseDevices_ = deviceList_->getDeviceList();
}

void MSEDevicesViewController::companionMSEDeviceChanged()
{
    takeSnapshot();
    if (devicesTable_) devicesTable_->reloadData();
}

void MSEDevicesViewController::mseDeviceListUpdated()
{
    takeSnapshot();
    if (devicesTable_) devicesTable_->reloadData();
}

int MSEDevicesViewController::tableViewNumberOfRowsInSection(ui::TableView&, int)
{
    return int(mseDevices_.size()) + 1;
}

std::shared_ptr<ui::TableViewCell> MSEDevicesViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<UITableViewCellForMSEDevice>(
        tableView.dequeueReusableCellWithIdentifier(UITableViewCellForMSEDevice::kReuseIdentifier));
    if (!cell)
        cell = UITableViewCellForMSEDevice::uiTableViewCellForMSEDeviceWithDelegate(
            std::static_pointer_cast<MSEDevicesViewController>(shared_from_this()));
    // Read from the live list, not the snapshot. Devices are compared by pointer below, so a
    // companion absent from the snapshot marks no row.
    const auto companion = deviceList_->getCompanionDevice();
    if (indexPath.row == 0) {
        cell->setupWithMSEDevice(nullptr, UITableViewCellForMSEDevice::kOwnDeviceIndex, !companion);
        return cell;
    }
    // With four devices, rows 1 to 4 read entries 0 to 3, and a row 5 would get the blank cell.
    const int index = indexPath.row - 1;
    if (index < int(mseDevices_.size())) {
        const auto& device = mseDevices_[size_t(index)];
        cell->setupWithMSEDevice(device, index, companion && device == companion);
    } else {
        cell->setupWithMSEDevice(nullptr, UITableViewCellForMSEDevice::kMissingDeviceIndex, false);
    }
    return cell;
}

void MSEDevicesViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    std::shared_ptr<MSEGenericDevice> device;
    int index = 0;
    // Rows 0 and 1 both end up with index 0; the null device is what tells the tablet from the
    // first device.
    if (indexPath.row > 0) {
        index = indexPath.row - 1;
        // A blank row stands for no device: offering its actions would offer the tablet's own.
        if (index >= int(mseDevices_.size())) return;
        device = mseDevices_[size_t(index)];
    }
    auto* navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(
        MSEDeviceActionsViewController::mseDeviceActionsViewController(delegate_, device, index, deviceList_), true);
}

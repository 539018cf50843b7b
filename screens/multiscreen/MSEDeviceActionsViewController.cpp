/*
 * Offers the actions for one device as table rows and carries out the chosen one. The row number
 * doubles as the action code, both when a cell is set up and when a row is chosen. Choosing a
 * companion goes through the device list, while pull and push go through MSECommandDelivery, whose
 * answer decides whether an alert follows. The factory must be used to create the screen, because
 * the language observer is registered there and not in the constructor.
 */
#include "screens/multiscreen/MSEDeviceActionsViewController.h"

#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/BrowserViewModel.h"
#include "browsing/viewmodels/ContentPlayableProtocol.h"
#include "multiscreen/MSEDeviceEquality.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/Log.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/multiscreen/MSECommandDelivery.h"
#include "screens/multiscreen/MSEDevicesViewControllerLayout.h"
#include "screens/multiscreen/UITableViewCellForMSEDeviceAction.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/SharedContentPlayer.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/NavigationController.h"
#include "ui/TableView.h"

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

// The device of the shown list that stands for the same screen as `device`, or nothing.
std::shared_ptr<MSEGenericDevice> sameScreenIn(
    const std::vector<std::shared_ptr<MSEGenericDevice>>& shown, const MSEGenericDevice& device)
{
    // The equality interface is optional for a device: one without it cannot be matched, and
    // candidates without it are skipped.
    const auto* equality = dynamic_cast<const MSEDeviceEquality*>(&device);
    if (!equality) return nullptr;
    for (const auto& candidate : shown)
        if (const auto* other = dynamic_cast<const MSEDeviceEquality*>(candidate.get());
            other && other->isEqualToDevice(*equality))
            return candidate;
    return nullptr;
}

}  // namespace

std::shared_ptr<MSEDeviceActionsViewController> MSEDeviceActionsViewController::mseDeviceActionsViewController(
    std::weak_ptr<PresentingControllerProtocol> delegate, std::shared_ptr<MSEGenericDevice> device, int index,
    std::shared_ptr<MSEDeviceList> deviceList)
{
    auto screen = std::make_shared<MSEDeviceActionsViewController>(std::move(deviceList));
    screen->delegate_ = std::move(delegate);
    screen->assignedDevice_ = std::move(device);
    screen->assignedDeviceIndex_ = index;
    // Observing needs shared_from_this(), which works only once a shared_ptr owns the object, so
    // it cannot move into the constructor.
    screen->observe();
    return screen;
}

MSEDeviceActionsViewController::MSEDeviceActionsViewController(std::shared_ptr<MSEDeviceList> deviceList)
    : appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
    , deviceList_(deviceList ? std::move(deviceList) : MSEDeviceList::singleton())
{
}

MSEDeviceActionsViewController::~MSEDeviceActionsViewController() = default;

void MSEDeviceActionsViewController::observe()
{
    // The observer holds the screen weakly; a strong reference would keep the screen alive through
    // its own tokens_.
    std::weak_ptr<MSEDeviceActionsViewController> weakSelf
        = std::static_pointer_cast<MSEDeviceActionsViewController>(shared_from_this());
    tokens_.push_back(platform::NotificationCenter::defaultCenter().addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), notification);
        }));
}

void MSEDeviceActionsViewController::uninitializeController()
{
    tokens_.clear();
}

void MSEDeviceActionsViewController::loadView()
{
    auto o = MSEDevicesViewControllerLayout::load();
    actionsTable_ = o.table;
    actionsTable_->setSeparatorStyle(ui::TableViewCellSeparatorStyle::SingleLine);
    setView(o.view);
}

void MSEDeviceActionsViewController::viewDidLoad()
{
    setContentSizeForViewInPopover(MSEDevicesViewControllerLayout::kPopoverContentSize);
    // The table gets weak references, since the screen owns the table and strong ones would form a
    // cycle.
    auto self = std::static_pointer_cast<MSEDeviceActionsViewController>(shared_from_this());
    actionsTable_->setDataSource(std::weak_ptr<ui::TableViewDataSource>(self));
    actionsTable_->setDelegate(std::weak_ptr<ui::TableViewDelegate>(self));
    // Runs last, so that the reload it triggers finds the data source already set.
    localizeResources();
}

void MSEDeviceActionsViewController::didReceiveMemoryWarning()
{
    ui::ViewController::didReceiveMemoryWarning();
}

void MSEDeviceActionsViewController::localizeResources()
{
    setTitle(localized("MSE_DEVICE_ACTIONS"));
    if (auto* navigation = navigationController()) navigation->refreshNavigationBar();
    // A language change can arrive before loadView() has created the table, hence the check.
    if (actionsTable_) actionsTable_->reloadData();
}

int MSEDeviceActionsViewController::tableViewNumberOfRowsInSection(ui::TableView&, int)
{
    // The own-device row has no device to pull from or push to, so it keeps the single select row
    // whatever the playback feature says. With a device, the count is 3 with playback on, and 1
    // with it off or with the application delegate gone.
    if (!assignedDevice_) return 1;
    auto app = appDelegate_.lock();
    return app && app->featurePlaybackIsOn() ? 3 : 1;
}

std::shared_ptr<ui::TableViewCell> MSEDeviceActionsViewController::tableViewCellForRowAtIndexPath(
    ui::TableView& tableView, ui::IndexPath indexPath)
{
    auto cell = std::dynamic_pointer_cast<UITableViewCellForMSEDeviceAction>(
        tableView.dequeueReusableCellWithIdentifier(UITableViewCellForMSEDeviceAction::kReuseIdentifier));
    if (!cell)
        cell = UITableViewCellForMSEDeviceAction::uiTableViewCellForMSEDeviceActionWithDelegate(
            std::static_pointer_cast<MSEDeviceActionsViewController>(shared_from_this()));
    // Rows outside 0 to kActionPush match no action, so their cell is returned without being set
    // up.
    if (indexPath.row >= 0 && indexPath.row <= UITableViewCellForMSEDeviceAction::kActionPush)
        cell->setupWithAction(indexPath.row, assignedDevice_.get());
    return cell;
}

void MSEDeviceActionsViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, ui::IndexPath indexPath)
{
    // Closing the popover lets this screen go; it stays alive until the choice is carried out.
    auto self = shared_from_this();
    // Stays true for a companion choice, so that one never raises the alert, even if nothing could
    // be selected.
    bool sent = true;
    switch (indexPath.row) {
    case UITableViewCellForMSEDeviceAction::kActionSelect:
        selectAsCompanion();
        break;
    case UITableViewCellForMSEDeviceAction::kActionPull:
        // Both command helpers dereference assignedDevice_ unchecked, so this test and the one for
        // push must stay in front of them.
        if (assignedDevice_) sent = pullContent();
        break;
    case UITableViewCellForMSEDeviceAction::kActionPush:
        if (assignedDevice_) sent = pushCurrentContent();
        break;
    default:
        break;
    }
    // The popover is asked to close before the alert is shown, and this happens whether or not the
    // command went out.
    if (auto delegate = delegate_.lock()) delegate->requestDissmisOfViewController(*this);
    if (!sent) showCannotExecuteAlert();
}

void MSEDeviceActionsViewController::selectAsCompanion()
{
    if (!assignedDevice_) {
        deviceList_->clearCompanionDevice();
        return;
    }
    // The row's own device; when the list has since put another transport's device in its place,
    // that one, for it is the same screen. A screen that has left the list selects nothing.
    if (deviceList_->setAsCompanionDevice(assignedDevice_)) return;
    // Reached when the list refused the assigned device. The refusal leads to a search by screen
    // identity instead of by the stored index, which may point at another device by now.
    if (auto successor = sameScreenIn(deviceList_->getDeviceList(), *assignedDevice_))
        deviceList_->setAsCompanionDevice(successor);
}

bool MSEDeviceActionsViewController::pushCurrentContent()
{
    // Each step may yield null, from the application delegate down to the access info; a missing
    // link ends up as an absent URI and is handled like an empty one.
    auto app = appDelegate_.lock();
    auto player = app ? app->getSharedContentPlayer() : nullptr;
    auto content = player ? player->getCurrentPlayableContent() : nullptr;
    auto access = content ? content->accessInfo() : nullptr;
    const auto uri = access ? access->getURI() : std::nullopt;
    if (!uri || uri->empty()) {
        platform::log("MSEDeviceActionsViewController - nothing plays: nothing to push");
        return false;
    }
    // Content that does not report a playback position is pushed from 0, the beginning.
    const auto* playable = dynamic_cast<const ContentPlayableProtocol*>(content.get());
    const double position = playable ? playable->playbackPosition() : 0;
    // Capturing by reference is sound here because send() runs the command before it returns,
    // while uri and position still exist. The caller has checked assignedDevice_.
    return MSECommandDelivery::send(
        *assignedDevice_, [&](MSEGenericDevice& device) { device.pushContentWithURI(*uri, position); });
}

bool MSEDeviceActionsViewController::pullContent()
{
    return MSECommandDelivery::send(*assignedDevice_, [](MSEGenericDevice& device) { device.popContent(); });
}

void MSEDeviceActionsViewController::showCannotExecuteAlert()
{
    // The alert has no delegate, so it does not depend on this screen, which may be released as
    // soon as the choice has been handled.
    auto alert = std::make_shared<ui::AlertView>(localized("MSE_NOTIFICATION_TITLE"),
        localized("MSE_PLAY_STATUS_CannotExecute"), std::weak_ptr<ui::AlertViewDelegate>(),
        localized("MSE_OK_BUTTON_TITLE"));
    alert->show();
}

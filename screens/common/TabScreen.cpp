/*
 * Runs one tab: it hosts a screen controller's view, swaps in the search controller's view during
 * a search, and keeps the top bar current from notifications. The controllers are handed over and
 * setUp registers the observers; later viewDidLoad wires the outlets that loadView has built.
 * Which controller is showing is stored nowhere: isShownIn reads it from the view tree, and the
 * appearance calls are forwarded by that answer. Notifications can arrive while no view exists, so
 * the handlers test an outlet or isViewLoaded before they touch one. viewDidUnload empties the
 * outlets but keeps the controllers, so the view can be built again.
 */
#include "screens/common/TabScreen.h"

#include <vector>

#include "browsing/parental/ParentalControlManager.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "client/theme/QVThemeManager.h"
#include "multiscreen/MSEDeviceList.h"
#include "multiscreen/MSEGenericDevice.h"
#include "platform/Log.h"
#include "screens/common/ScreenController.h"
#include "screens/common/ScreenImage.h"
#include "screens/common/SearchControllerProtocol.h"
#include "screens/multiscreen/MSEDevicesViewController.h"
#include "screens/multiscreen/RemoteViewController.h"
#include "shell/AppDelegateProtocol.h"
#include "shell/Localized.h"
#include "shell/ScreenText.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/MoviePlayer.h"
#include "ui/NavigationController.h"
#include "ui/PopoverController.h"
#include "ui/SearchBar.h"
#include "ui/TextField.h"

namespace {

constexpr const char* kApplicationLanguageChangedNotification = "ApplicationLanguageChanged";

}  // namespace

// The cast gives null when the application's delegate does not implement AppDelegateProtocol, and
// only a weak reference is kept. appDelegate() can therefore answer null, and callers have to test
// it.
TabScreen::TabScreen(TabScreenTraits traits)
    : traits_(std::move(traits))
    , appDelegate_(std::dynamic_pointer_cast<AppDelegateProtocol>(ui::Application::shared().delegate()))
{
}

TabScreen::~TabScreen()
{
    // The handlers' weak references have already expired when the destructor runs, so a
    // notification posted during this teardown does not reach the object.
    tokens_.clear();
    if (screenController_) screenController_->uninitializeController();
    if (searchController_) searchController_->uninitializeController();
    if (popoverController_) popoverController_->dismissPopoverAnimated(false);
}

// Call this once a shared_ptr owns the object, not from a constructor: observe() needs
// shared_from_this.
void TabScreen::setUp()
{
    // The tab bar shows the title before the screen is first opened, whichever tab localises when.
    setTitle(localized(traits_.titleKey));
    tabBarItem().title = title();
    // While no view is loaded this goes no further than the title; the outlets get their texts
    // later.
    if (traits_.localizeAtCreation) localizeResources();
    tabBarItem().image = screens::screenImage(traits_.tabImage);
    observe();
}

// Meant to run once per screen: tokens are appended, so a second call would register each handler
// twice and a single full-screen notification would shift the holder view by 40 points instead of
// 20.
void TabScreen::observe()
{
    auto& center = platform::NotificationCenter::defaultCenter();
    // A strong reference in the handlers would let the registrations keep the screen alive, and
    // the destructor that clears the tokens might never run.
    std::weak_ptr<TabScreen> weakSelf = std::static_pointer_cast<TabScreen>(shared_from_this());
    auto on = [&](const std::string& name, void (TabScreen::*handler)()) {
        tokens_.push_back(center.addObserver(name, nullptr, [weakSelf, handler](const platform::Notification&) {
            if (auto self = weakSelf.lock()) ((*self).*handler)();
        }));
    };
    on(ui::kMoviePlayerWillEnterFullscreenNotification, &TabScreen::mpWillEnterFullscreen);
    on(ui::kMoviePlayerDidExitFullscreenNotification, &TabScreen::mpDidExitFullscreen);
    on(std::string(kStartPlaybackNotification), &TabScreen::playbackStarted);
    on(kQVThemeManagerNewThemeIsLoaded, &TabScreen::newThemeIsLoaded);
    // Registered apart from the others because QNLocalization needs the notification itself, which
    // the helper above drops.
    tokens_.push_back(center.addObserver(
        kApplicationLanguageChangedNotification, nullptr, [weakSelf](const platform::Notification& notification) {
            if (auto self = weakSelf.lock())
                QNLocalization::applicationLanguageChanged(std::shared_ptr<QNLocalization>(self), notification);
        }));
    on(kParentalStatusForDeviceChangedNotification, &TabScreen::deviceParentalStatusChanged);
    on(MSEDeviceList::kCompanionDeviceSelected, &TabScreen::companionMSEDeviceChanged);
    // Selection and disappearance can share one handler because it asks the application delegate
    // for the current device instead of reading the notification.
    on(MSEDeviceList::kCompanionDeviceDisappeared, &TabScreen::companionMSEDeviceChanged);
}

void TabScreen::setScreenController(std::shared_ptr<ScreenController> controller)
{
    screenController_ = std::move(controller);
}

void TabScreen::setSearchController(std::shared_ptr<ScreenController> controller)
{
    searchController_ = std::move(controller);
    // A null controller turns the search off, even after enableSearch(). viewDidLoad reads the
    // flag, so it has to be settled before the view loads.
    searchEnabled_ = bool(searchController_);
}

SearchControllerProtocol* TabScreen::searcher() const
{
    // Without a search controller the hosted screen controller is the one searched, as on a tab
    // that called enableSearch(). The answer is null when the chosen controller does not implement
    // the search protocol.
    const auto& controller = searchController_ ? searchController_ : screenController_;
    return dynamic_cast<SearchControllerProtocol*>(controller.get());
}

bool TabScreen::isShownIn(const std::shared_ptr<ScreenController>& controller, const ui::View* contentView)
{
    // The test of contentView matters: a detached view has a null superview, which would otherwise
    // equal the null content area of a screen whose outlets are empty.
    if (!controller || !contentView) return false;
    auto view = controller->view();
    return view && view->superview() == contentView;
}

void TabScreen::loadView()
{
    outlets_ = traits_.loadLayout();
    setView(outlets_.view);
}

void TabScreen::viewDidLoad()
{
    auto app = appDelegate();
    if (app) {
        // Features that are off disable their buttons here for good. With the remote feature on,
        // companionMSEDeviceChanged below decides the state of the remote button.
        if (!app->featureRemoteIsOn()) outlets_.remoteBtn->setEnabled(false);
        if (!app->featureMSEIsOn()) outlets_.mseBtn->setEnabled(false);
    }
    std::weak_ptr<TabScreen> weakSelf = std::static_pointer_cast<TabScreen>(shared_from_this());
    outlets_.remoteBtn->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->openRemoteControl();
    });
    outlets_.mseBtn->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
        if (auto self = weakSelf.lock()) self->openMSEDevices();
    });
    // The companion may have been chosen before this view existed, so the button is filled from
    // the current state rather than at the next notification.
    companionMSEDeviceChanged();

    if (app) deviceLockBtn_ = app->parentalControllButton();
    // A button here implies a non-null app: it is assigned only under that test, and viewDidUnload
    // resets it between loads.
    if (deviceLockBtn_) {
        deviceLockBtn_->setFrame(TabScreenLayout::deviceLockBtn);
        outlets_.topBar->addSubview(deviceLockBtn_);
        app->updateParentalControllButtonState(*deviceLockBtn_);
    }

    if (outlets_.searchBar) {
        // The layout may contain a field that this tab does not use; it is then hidden, not
        // removed.
        if (searchEnabled_) {
            outlets_.searchBar->setHidden(false);
            outlets_.searchBar->setBackgroundImage(screens::screenImage("transperentLine"));
            // Stretched between its rounded ends.
            outlets_.searchBar->setSearchFieldBackgroundImage(
                screens::screenImage("bg_input_search").resizable({ 10, 10, 10, 10 }), ui::ControlStateNormal);
            outlets_.searchBar->setDelegate(std::static_pointer_cast<TabScreen>(shared_from_this()));
        } else {
            outlets_.searchBar->setHidden(true);
        }
    }
    if (outlets_.overlayArea)
        outlets_.overlayArea->addTarget(this, ui::ControlEventTouchUpInside, [weakSelf](ui::Control&) {
            if (auto self = weakSelf.lock()) self->didTapAnywhere();
        });

    // A reload starts with the screen controller, even if the search controller was showing when
    // the view was unloaded. Its viewDidAppear comes later, from this screen's own.
    if (screenController_) outlets_.contentView->addSubview(screenController_->view());
    if (app && !app->featurePlaybackIsOn()) {
        if (screenController_) screenController_->disablePlayback();
        // The search controller is told now although its view is not in place, since
        // showSearchController does not check the feature.
        if (searchController_) searchController_->disablePlayback();
    }
    // The theme may have been loaded before this screen existed.
    newThemeIsLoaded();
    // With localizeAtCreation set, the outlet texts wait for viewDidAppear, which localises on
    // each appearance.
    if (!traits_.localizeAtCreation) localizeResources();
}

void TabScreen::viewDidUnload()
{
    // This has to come before the outlets are emptied, because isShownIn compares against
    // contentView.
    for (const auto& controller : { screenController_, searchController_ })
        if (isShownIn(controller, outlets_.contentView.get())) controller->view()->removeFromSuperview();
    if (deviceLockBtn_) deviceLockBtn_->removeFromSuperview();
    deviceLockBtn_.reset();
    outlets_ = {};
}

void TabScreen::viewDidAppear(bool animated)
{
    // The swap methods remove one view before adding the other, so at most one of the two
    // controllers gets the call.
    for (const auto& controller : { screenController_, searchController_ })
        if (isShownIn(controller, outlets_.contentView.get())) controller->viewDidAppear(animated);
    localizeResources();
    ui::ViewController::viewDidAppear(animated);
}

void TabScreen::viewWillDisappear(bool animated)
{
    for (const auto& controller : { screenController_, searchController_ })
        if (isShownIn(controller, outlets_.contentView.get())) controller->viewWillDisappear(animated);
    // The popover hangs from a button of this screen, so it must not outlast the screen's
    // appearance.
    dismissPopover(false);
    ui::ViewController::viewWillDisappear(animated);
}

void TabScreen::didReceiveMemoryWarning()
{
    platform::log("%s", traits_.memoryWarningLine.c_str());
    // Unlike the appearance calls, the warning goes to both controllers, since the one that is not
    // showing holds memory too.
    if (screenController_) screenController_->didReceiveMemoryWarning();
    if (searchController_) searchController_->didReceiveMemoryWarning();
    ui::ViewController::didReceiveMemoryWarning();
}

bool TabScreen::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation)
{
    return orientation == ui::InterfaceOrientation::LandscapeLeft
        || orientation == ui::InterfaceOrientation::LandscapeRight;
}

void TabScreen::uninitializeController()
{
    dismissPopover(false);
    // On this path the observer tokens, both controller pointers and the views stay, and the
    // search controller is not uninitialised. The destructor later calls the screen controller's
    // uninitializeController once more.
    if (traits_.keepsViewsOnUninitialize) {
        if (screenController_) screenController_->uninitializeController();
        return;
    }
    tokens_.clear();
    // The loop runs over addresses because reset() has to clear the members themselves; a list of
    // shared_ptr values would clear copies.
    for (auto* controller : { &screenController_, &searchController_ }) {
        if (!*controller) continue;
        (*controller)->uninitializeController();
        // The view is reached through the controller, so it is detached before the pointer is let
        // go.
        if (auto view = (*controller)->view()) view->removeFromSuperview();
        controller->reset();
    }
}

void TabScreen::requestDissmisOfViewController(ui::ViewController&)
{
    dismissPopover(true);
}

void TabScreen::dismissPopover(bool animated)
{
    if (!popoverController_) return;
    // The member is emptied before the dismissal, so a call that comes back here meanwhile finds
    // null and returns. The local pointer keeps the popover alive until the dismissal has
    // returned.
    auto popover = std::move(popoverController_);
    popover->dismissPopoverAnimated(animated);
}

void TabScreen::requestCancelOfSearch()
{
    if (outlets_.searchBar) searchBarCancelButtonClicked(*outlets_.searchBar);
}

void TabScreen::localizeResources()
{
    setTitle(localized(traits_.titleKey));
    tabBarItem().title = title();
    // The title and the tab item work without a view; everything below needs the outlets.
    if (!isViewLoaded()) return;
    if (auto app = appDelegate()) outlets_.contetnTypeTitle->setText(app->getCurrentlyPlayingContentType());
    if (outlets_.searchBar) outlets_.searchBar->setPlaceholder(localized("VOD_SEARCH_TAB_BAR_PLACEHOLDER"));
    // The device button shows a localised text when no companion is selected, so a language change
    // has to refresh it as well.
    if (outlets_.mseBtn) companionMSEDeviceChanged();
}

// Needs a search controller and a loaded view; neither is tested here, and
// searchBarSearchButtonClicked checks for the controller before calling.
void TabScreen::showSearchController(const std::string& text)
{
    auto* content = outlets_.contentView.get();
    if (isShownIn(screenController_, content)) screenController_->view()->removeFromSuperview();
    // A second search while results are showing skips this block: the view stays, viewDidAppear is
    // not repeated, and only the text changes.
    if (!isShownIn(searchController_, content)) {
        content->addSubview(searchController_->view());
        // Sent by hand because the tab is already on screen, so its own viewDidAppear will not run
        // for this swap.
        searchController_->viewDidAppear(false);
    }
    if (auto* search = searcher()) search->changeSearchText(text);
}

void TabScreen::showScreenController()
{
    auto* content = outlets_.contentView.get();
    if (isShownIn(searchController_, content)) searchController_->view()->removeFromSuperview();
    // Cancelling when the screen controller is already showing changes nothing and sends no second
    // viewDidAppear.
    if (screenController_ && !isShownIn(screenController_, content)) {
        content->addSubview(screenController_->view());
        screenController_->viewDidAppear(false);
    }
}

void TabScreen::searchBarSearchButtonClicked(ui::SearchBar& searchBar)
{
    const std::string text = searchBar.text();
    // Empty text leaves the content area as it is, but the field still gives up the keyboard
    // below.
    if (!text.empty() && searchController_) showSearchController(text);
    searchBar.resignFirstResponder();
}

void TabScreen::searchBarCancelButtonClicked(ui::SearchBar& searchBar)
{
    // Without a search controller there is nothing to swap back, so cancel only ends the editing.
    if (searchController_) showScreenController();
    searchBar.resignFirstResponder();
}

void TabScreen::searchBarTextDidBeginEditing(ui::SearchBar&)
{
    // The overlay is visible only during editing; left visible, it would lie over the content area
    // and take its taps.
    if (outlets_.overlayArea) outlets_.overlayArea->setHidden(false);
}

void TabScreen::searchBarTextDidEndEditing(ui::SearchBar&)
{
    if (outlets_.overlayArea) outlets_.overlayArea->setHidden(true);
}

void TabScreen::didTapAnywhere()
{
    if (outlets_.searchBar && outlets_.searchBar->isEditing()) outlets_.searchBar->resignFirstResponder();
}

void TabScreen::deviceParentalStatusChanged()
{
    auto app = appDelegate();
    if (app && deviceLockBtn_) app->updateParentalControllButtonState(*deviceLockBtn_);
}

void TabScreen::newThemeIsLoaded()
{
    // viewDidLoad calls this method too, so a theme that arrives before the view is loaded can be
    // skipped here.
    if (!isViewLoaded()) return;
    view()->setHidden(false);
    auto app = appDelegate();
    auto theme = app ? app->getQVThemeManager() : nullptr;
    // The fallback works image by image: a theme with a logo but no background gives its own logo
    // over the built-in bg_main.
    auto themed = [&](const char* name, const char* own) {
        std::optional<graphics::Image> image;
        if (theme) image = theme->getImageForResourceWihtName(name);
        return image ? *image : screens::screenImage(own);
    };
    outlets_.providerLogo->setImage(themed("logo_provider", "logo_quorvel"));
    outlets_.providerLogo->setHidden(false);
    outlets_.providerBG->setImage(themed("bg_main_provider", "bg_main"));
}

void TabScreen::playbackStarted()
{
    auto app = appDelegate();
    if (app && isViewLoaded()) outlets_.contetnTypeTitle->setText(app->getCurrentlyPlayingContentType());
}

void TabScreen::companionMSEDeviceChanged()
{
    auto app = appDelegate();
    if (!app || !outlets_.mseBtn) return;
    auto device = app->getCompanionMSEDevice();
    outlets_.mseBtn->setTitle(device ? screenText(device->deviceName()) : localized("MSE_THIS_DEVICE"));
    outlets_.mseBtn->setBackgroundImage(screens::screenImage(app->getCompanionMSEDeviceImageName()));
    // With no companion the device is null and the remote button goes off. With the feature off
    // the button is not touched, so the disabling done in viewDidLoad stands.
    if (app->featureRemoteIsOn()) outlets_.remoteBtn->setEnabled(device && device->deviceSupportsSoftRemoteControll());
}

void TabScreen::mpWillEnterFullscreen()
{
    if (!outlets_.holderView) return;
    auto frame = outlets_.holderView->frame();
    // The shift is relative, so enter and exit must come in pairs: the holder's y goes from 0 to
    // 20 and back to 0.
    frame.origin.y += kMoviePlayerFullscreenShift;
    outlets_.holderView->setFrame(frame);
}

void TabScreen::mpDidExitFullscreen()
{
    if (!outlets_.holderView) return;
    auto frame = outlets_.holderView->frame();
    frame.origin.y -= kMoviePlayerFullscreenShift;
    outlets_.holderView->setFrame(frame);
}

void TabScreen::openRemoteControl()
{
    auto app = appDelegate();
    if (!app || !app->featureRemoteIsOn()) return;
    // This also brings the screen controller's view back if search results were showing, not just
    // the end of editing.
    if (traits_.remoteEndsSearch) requestCancelOfSearch();
    auto remote = RemoteViewController::remoteViewController(presentingSelf());
    // Replacing the pointer alone would not close a popover that is still open, so it is dismissed
    // first.
    dismissPopover(false);
    popoverController_ = std::make_shared<ui::PopoverController>(remote);
    // The popover takes its size from the remote's view; openMSEDevices sets no size.
    popoverController_->setPopoverContentSize(remote->view()->frame().size);
    popoverController_->presentPopoverFromRect(
        outlets_.remoteBtn->bounds(), outlets_.remoteBtn.get(), ui::PopoverArrowDirectionUp, true);
}

void TabScreen::openMSEDevices()
{
    auto app = appDelegate();
    if (!app || !app->featureMSEIsOn()) return;
    auto navigation = std::make_shared<ui::NavigationController>(
        MSEDevicesViewController::mseDevicesViewController(presentingSelf()));
    dismissPopover(false);
    popoverController_ = std::make_shared<ui::PopoverController>(navigation);
    popoverController_->presentPopoverFromRect(
        outlets_.mseBtn->bounds(), outlets_.mseBtn.get(), ui::PopoverArrowDirectionUp, true);
}

std::weak_ptr<PresentingControllerProtocol> TabScreen::presentingSelf()
{
    // Weak, because this screen owns the popover that presents the receiver; a strong pointer back
    // could form a cycle.
    return std::static_pointer_cast<TabScreen>(shared_from_this());
}

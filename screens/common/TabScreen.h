#pragma once

#include <functional>
#include <memory>
#include <string>

#include "client/util/QNLocalization.h"
#include "platform/NotificationCenter.h"
#include "screens/common/ControllerCleanup.h"
#include "screens/common/PresentingControllerProtocol.h"
#include "screens/common/SearchControllerDelegate.h"
#include "screens/common/TabScreenLayout.h"
#include "ui/SearchBarDelegate.h"
#include "ui/ViewController.h"

class AppDelegateProtocol;
class ScreenController;
class SearchControllerProtocol;

namespace ui {
class Button;
class PopoverController;
}  // namespace ui

// What differs between the tab screens besides their controllers.
struct TabScreenTraits {
    std::string titleKey;
    std::string tabImage;
    std::string memoryWarningLine;
    // The description's views (one layout per tab screen).
    std::function<TabScreenOutlets()> loadLayout;
    bool localizeAtCreation = false;  // else in viewDidLoad
    bool hasSearchBar = true;
    // The remote-control button first ends the search editing.
    bool remoteEndsSearch = false;
    // Uninitialising only uninitialises the controller and closes the popover; the views stay.
    bool keepsViewsOnUninitialize = false;
};

// A tab of the root tab bar: the top bar (operator logo and background, the kind of what plays,
// the parental lock button, the remote-control and device buttons, the search field) above a
// content area that shows the hosted screen controller, or, while a search is shown, the search
// controller in its place (never both). It forwards the view lifecycle to the controller whose
// view is shown, follows the theme, the language, the parental lock and the companion device, and
// moves its holder view while the movie player shows its own full screen.
//
// Made by the factory of a subclass (which makes the controllers and calls their viewDidLoad before
// the tab screen's view loads) and held by the root tab screen until logout. Main thread.
class TabScreen : public ui::ViewController,
                  public ControllerCleanup,
                  public PresentingControllerProtocol,
                  public SearchControllerDelegate,
                  public QNLocalization,
                  public ui::SearchBarDelegate {
public:
    static constexpr double kMoviePlayerFullscreenShift = 20;

    ~TabScreen() override;

    // The lifecycle, forwarded to the controller whose view is in the content area.
    void loadView() override;
    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void didReceiveMemoryWarning() override;
    // Landscape left and right only.
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;

    // ControllerCleanup.
    void uninitializeController() override;
    // PresentingControllerProtocol: closes the top bar's popover (animated) and lets it go.
    void requestDissmisOfViewController(ui::ViewController& controller) override;
    // SearchControllerDelegate: ends the search as the cancel button does.
    void requestCancelOfSearch() override;
    // QNLocalization.
    void localizeResources() override;

    // The search field. With a search controller: a search with text swaps the search controller's
    // view in; cancel swaps the screen controller's view back.
    void searchBarSearchButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarCancelButtonClicked(ui::SearchBar& searchBar) override;
    void searchBarTextDidBeginEditing(ui::SearchBar& searchBar) override;
    void searchBarTextDidEndEditing(ui::SearchBar& searchBar) override;
    // The overlay's action: a tap anywhere ends editing.
    void didTapAnywhere();

    // Notifications.
    void deviceParentalStatusChanged();
    void newThemeIsLoaded();
    void playbackStarted();
    void companionMSEDeviceChanged();
    void mpWillEnterFullscreen();
    void mpDidExitFullscreen();

    // The top bar's buttons: the soft remote control, and the device list in a navigation controller,
    // each in a popover that hangs from its button and takes the place of any other (closed without
    // animation). Nothing while the button's feature is off.
    void openRemoteControl();
    void openMSEDevices();

    const std::shared_ptr<ScreenController>& screenController() const { return screenController_; }
    const std::shared_ptr<ScreenController>& searchController() const { return searchController_; }
    bool searchEnabled() const { return searchEnabled_; }
    std::shared_ptr<AppDelegateProtocol> appDelegate() const { return appDelegate_.lock(); }
    const TabScreenOutlets& outlets() const { return outlets_; }
    const std::shared_ptr<ui::Button>& deviceLockBtn() const { return deviceLockBtn_; }
    const std::shared_ptr<ui::PopoverController>& popoverController() const { return popoverController_; }

protected:
    // Takes the application delegate from the application object.
    explicit TabScreen(TabScreenTraits traits);
    // Sets the tab image, starts observing and, where the tab does so, localises.
    void setUp();
    // The factory's part: the hosted controller, and the search controller when there is one.
    void setScreenController(std::shared_ptr<ScreenController> controller);
    void setSearchController(std::shared_ptr<ScreenController> controller);
    // Shows the search field without a search controller of its own (the Search tab).
    void enableSearch() { searchEnabled_ = true; }

    // The search steps the subclasses build on.
    void showSearchController(const std::string& text);
    void showScreenController();
    SearchControllerProtocol* searcher() const;
    static bool isShownIn(const std::shared_ptr<ScreenController>& controller, const ui::View* contentView);
    void dismissPopover(bool animated);

private:
    std::weak_ptr<PresentingControllerProtocol> presentingSelf();
    void observe();

    TabScreenTraits traits_;
    std::weak_ptr<AppDelegateProtocol> appDelegate_;
    std::shared_ptr<ScreenController> screenController_;
    std::shared_ptr<ScreenController> searchController_;
    bool searchEnabled_ = false;
    TabScreenOutlets outlets_;
    std::shared_ptr<ui::Button> deviceLockBtn_;
    std::shared_ptr<ui::PopoverController> popoverController_;
    std::vector<platform::ObserverToken> tokens_;
};

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/LoginViewControllerDelegate.h"
#include "app/ReachabilityFactory.h"
#include "app/SuggestedLogin.h"
#include "platform/NotificationCenter.h"
#include "ui/TabBarController.h"

class AppDelegate;
class EmptyRootViewController;
class LoginEntryInfo;
class LoginViewController;
class RootTabScreens;

namespace platform {
class Reachability;
}

// The window's root: a tab-bar screen that owns the login screen and the tab screens. While nobody
// is logged in it shows the empty screen with the login screen presented over it; it presents the
// login when it is shown for the first time (logging in by itself when the stored credentials and
// the configured back office allow it). A completed login applies the account's features, starts
// the multiscreen services, builds the tabs the account's features and roots allow, hands the
// login to the application, starts watching whether the configured back office can be reached and
// dismisses the login screen. Losing the back office logs out and brings the login screen back.
// Switching to the Live TV or On Demand tab is reported to analytics.
//
// Main thread; `showLoginDialog`, `hideLoginDialog`, `loginCompleted` and `reachabilityToWSChanged`
// move there by themselves (without waiting) when called elsewhere. Only the reachability changes
// of its own monitor are taken.
class RootViewController : public ui::TabBarController, public LoginViewControllerDelegate {
public:
    struct Options {
        std::shared_ptr<RootTabScreens> tabScreens;  // null: the application's
        ReachabilityFactory reachability = systemReachabilityFactory();
        std::optional<SuggestedLogin> suggestedLogin;  // what the login screen offers (LoginViewController)
    };

    static std::shared_ptr<RootViewController> rootViewController(
        std::weak_ptr<AppDelegate> appDelegate, Options options);
    ~RootViewController() override;

    void viewDidLoad() override;
    void viewDidUnload() override;
    void viewDidAppear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;

    // Presents the login screen, letting it log in by itself when the settings allow it (automatic
    // logon on, no asking for credentials, a stored account and password, a configured host and port).
    void performLogon();
    void showLoginDialog(bool autoLogon);
    void hideLoginDialog();
    bool isLoginDialogPresented() const;

    // LoginViewControllerDelegate.
    void loginCompleted(std::shared_ptr<LoginEntryInfo> info) override;
    void loginFailed(const platform::Error& error) override;
    void loginDialogRequestClose() override;
    std::shared_ptr<RSManager> getRemoteScheduleManager() override;

    // Starts watching the configured back-office host; false when none is configured.
    bool initReachability();
    void reachabilityToWSChanged(const platform::Notification& notification);
    // Tab analytics, for the tab screen about to be selected (the application's tab-bar delegate
    // calls it).
    void logSwitchedVCEvent(ui::ViewController& controller);

    std::shared_ptr<LoginViewController> loginViewController() const { return loginViewController_; }
    std::shared_ptr<EmptyRootViewController> emptyRoot() const { return emptyRoot_; }
    std::shared_ptr<ui::ViewController> liveTvViewController() const { return liveTvViewController_; }
    std::shared_ptr<ui::ViewController> vodViewController() const { return vodViewController_; }
    std::shared_ptr<ui::ViewController> remoteSchedulerViewController() const { return remoteSchedulerViewController_; }
    std::shared_ptr<ui::ViewController> federatedSearchViewController() const { return federatedSearchViewController_; }
    std::shared_ptr<platform::Reachability> wsReachability() const { return wsReachability_; }
    bool isWSReachable() const { return isWSReachable_; }

private:
    RootViewController(std::weak_ptr<AppDelegate> appDelegate, Options options);
    std::shared_ptr<RootViewController> self();
    // Shows the tabs; the tab bar is hidden while the empty screen is the only tab.
    void installTabs(std::vector<std::shared_ptr<ui::ViewController>> tabs);
    void releaseTabScreens();
    void stopReachability();

    std::weak_ptr<AppDelegate> appDelegate_;
    const Options options_;
    std::shared_ptr<LoginViewController> loginViewController_;
    std::shared_ptr<EmptyRootViewController> emptyRoot_;
    std::shared_ptr<ui::ViewController> liveTvViewController_;
    std::shared_ptr<ui::ViewController> vodViewController_;
    std::shared_ptr<ui::ViewController> remoteSchedulerViewController_;
    std::shared_ptr<ui::ViewController> federatedSearchViewController_;
    std::shared_ptr<platform::Reachability> wsReachability_;
    platform::ObserverToken reachabilityObserver_;
    bool isWSReachable_ = false;
    bool autoPerformLogin_ = true;
};

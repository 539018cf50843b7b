#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ReachabilityFactory.h"
#include "app/SuggestedLogin.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "client/util/QNLocalization.h"
#include "platform/Error.h"
#include "platform/NotificationCenter.h"
#include "ui/ViewController.h"

class LoginBrowser;
class LoginBrowserMainThreadBridge;
class LoginEntryInfo;
class LoginViewControllerDelegate;
class QVContentManager;
class QVThemeManager;
class RSManager;

namespace platform {
class Timer;
}

namespace ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class Label;
class TextField;
class View;
}  // namespace ui

// The modal login screen: server, account (an account identifier or one of the customer's login
// names, with arrows through the customer's accounts) and password; the login through its
// LoginBrowser; the progress and the reason of a failure in the status line; then, for an account
// with a remote-scheduler user, the remote-scheduler password step. It reports to its delegate, the
// root tab screen, and can log in by itself with the stored credentials (`setAutoLogon`).
//
// Keyboard: Tab and Shift+Tab step through the fields, Return in a login field logs in and Return in
// the remote-scheduler password field signs in there.
//
// Main thread. The login browser's callbacks come through a main-thread bridge, so every operation
// here runs on the main thread; the alerts, the progress display, the status line and the device
// line may be called from any thread and move there themselves (without waiting, keeping what they
// were given). Passwords are never logged; the screen keeps none outside its fields.
class LoginViewController : public ui::ViewController, public LoginBrowserDelegate, public QNLocalization {
public:
    static constexpr double kReachabilityCheckInterval = 10;
    static constexpr const char* kDefaultLogoImage = "logo_top";

    struct Environment {
        // Given to the login browser, which fetches the operator's theme through it; also the
        // source of the operator's logo.
        std::shared_ptr<QVThemeManager> themeManager;
        // The monitors of the connectivity check.
        ReachabilityFactory reachability = systemReachabilityFactory();
        // The device identifier sent with the login; the device's global identifier when empty.
        std::function<std::string()> deviceIdentifier;
        // The account offered when the fields would stay empty; none when absent.
        std::optional<SuggestedLogin> suggestedLogin;
    };

    enum DialogState : int32_t { kCredentialsStep = 1, kRemoteSchedulerStep = 2 };

    static std::shared_ptr<LoginViewController> loginViewController(std::weak_ptr<LoginViewControllerDelegate> delegate,
        std::shared_ptr<QVContentManager> contentManager, Environment environment);
    ~LoginViewController() override;

    // Log in by itself when shown (set by the root screen before presenting).
    bool autoLogon() const { return autoLogon_; }
    void setAutoLogon(bool autoLogon) { autoLogon_ = autoLogon; }
    int32_t dialogState() const { return dialogState_; }
    void setDialogState(int32_t state) { dialogState_ = state; }
    std::shared_ptr<LoginEntryInfo> loginInfo() const { return loginInfo_; }
    std::shared_ptr<LoginBrowser> loginBrowser() const { return loginBrowser_; }
    bool hasReachabilityCheckTimer() const { return bool(checkWSReachabilityTimer_); }

    // Screen events.
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation) override;

    // Control actions.
    void loginButtonPressed();
    void rsLoginButtonPressed();
    void rsSkipButtonPressed();
    void prevAccountButtonPressed();
    void nextAccounButtonPressed();
    void serverChanged();
    void credidentialsChanged();
    void didTapAnywhere();

    // LoginBrowserDelegate (through the bridge, on the main thread). A browser other than this
    // screen's is ignored.
    void loginBrowserLoginInfoIsUpdated(LoginBrowser& browser, std::shared_ptr<LoginEntryInfo> info) override;
    void loginBrowserRequestPresentError(LoginBrowser& browser, const platform::Error& error) override;

    // QNLocalization.
    void localizeResources() override;

    // The connectivity check, every 10 s while shown and on demand: whether the internet can be
    // reached, or, when the server of the server field is a loopback address, that host.
    void checkWSReachability();
    void newThemeIsLoaded();
    void updateDeviceIdInUI();
    void updateDeviceIdInUIFromError(const platform::Error& error);
    void updateLoginUIForAccount();
    std::string createStatusString() const;
    void refreshStatusString(const std::string& text);
    void authenticationActivityStart();
    void authenticationActivityStop();
    // The alerts, by type (see the texts in LoginViewController.cpp).
    void showLoginEntryServerConfigurationErrorMessage(int type);
    void showLoginEntryInvalidUserDataErrorMessage(int type);

    bool tryToLoginToServer(
        const std::string& server, const std::string& port, const std::string& account, const std::string& password);
    void askUserForRemoteSchedulePassword();
    void rsLoginFinished(const platform::Notification& notification);
    void finishLoginProicess();

    // The customer's accounts as the settings keep them for the server of the server field.
    std::string getAccountIdFromLoginName(const std::string& loginName) const;
    std::optional<std::string> getLoginNameFromAccountId(const std::string& accountId) const;
    std::string getNextLoginName() const;
    std::string getPrevLoginName() const;

    // Stops observing, stops the check timer and lets the login browser go.
    void uninitializeController();

    // The controls (loaded with the view).
    ui::View* loginControlsView() const { return loginControlsView_.get(); }
    ui::TextField* serverAddressField() const { return serverAddressField_.get(); }
    ui::TextField* accountIdField() const { return accountIdField_.get(); }
    ui::TextField* passwordField() const { return passwordField_.get(); }
    ui::Button* loginButton() const { return loginButton_.get(); }
    ui::Button* nextAccountButton() const { return nextAccountButton_.get(); }
    ui::Button* prevAccountButton() const { return prevAccountButton_.get(); }
    ui::View* rsControlsView() const { return rsControlsView_.get(); }
    ui::Label* rsInstructions() const { return rsInstructions_.get(); }
    ui::TextField* rsAccountIdField() const { return rsAccountIdField_.get(); }
    ui::TextField* rsPasswordField() const { return rsPasswordField_.get(); }
    ui::Button* rsLoginButton() const { return rsLoginButton_.get(); }
    ui::Button* rsSkipButton() const { return rsSkipButton_.get(); }
    ui::Label* errorLabel() const { return errorLabel_.get(); }
    ui::Label* authenticatingLabel() const { return authenticatingLabel_.get(); }
    ui::ActivityIndicatorView* authenticateActivityView() const { return authenticateActivityView_.get(); }
    ui::Label* deviceInfo() const { return deviceInfo_.get(); }
    ui::ImageView* providerLogo() const { return providerLogo_.get(); }

private:
    struct Account {
        std::string accountID;
        std::string login;
    };

    LoginViewController(std::weak_ptr<LoginViewControllerDelegate> delegate,
        std::shared_ptr<QVContentManager> contentManager, Environment environment);
    std::shared_ptr<LoginViewController> self();
    void reloadCustomerAccounts(const std::string& serverText);
    void handleLoginInfo(const std::shared_ptr<LoginEntryInfo>& info);
    // Whether the network the login needs can be reached (the connectivity check's rule).
    bool isNetworkReachableFor(const std::string& serverText);
    void setLoginButtonEnabled(bool enabled);
    void showAlert(const std::string& messageKey);
    void focusFirstEmptyField();
    std::string deviceIdentifier() const;
    // The server field's text before anybody typed: the configured address, with the configured
    // port when the login would not pick that port by itself.
    std::string defaultServerFieldText() const;

    std::weak_ptr<LoginViewControllerDelegate> delegate_;
    const std::shared_ptr<QVContentManager> contentManager_;
    const Environment environment_;
    std::shared_ptr<LoginBrowser> loginBrowser_;
    std::shared_ptr<LoginBrowserMainThreadBridge> loginBridge_;
    std::shared_ptr<LoginEntryInfo> loginInfo_;
    std::string accountIdToLogin_;
    std::vector<Account> customerAccounts_;
    std::string lastUsedLoginName_;
    bool autoLogon_ = false;
    bool rsAutoLogon_ = false;
    int32_t dialogState_ = kCredentialsStep;
    std::shared_ptr<platform::Timer> checkWSReachabilityTimer_;

    bool connectivityProblemFlag_ = false;
    bool timeoutProblemFlag_ = false;
    bool creditentialsProblemFlag_ = false;
    bool subscribeProblemMaxDevicesFlag_ = false;
    bool followProbleDifferentCustomerFlag_ = false;
    bool rsLoginProblemFlag_ = false;

    std::vector<platform::ObserverToken> observers_;
    platform::ObserverToken rsLoginObserver_;  // only while a remote-scheduler login runs

    std::shared_ptr<ui::View> loginControlsView_;
    std::shared_ptr<ui::TextField> serverAddressField_;
    std::shared_ptr<ui::TextField> accountIdField_;
    std::shared_ptr<ui::TextField> passwordField_;
    std::shared_ptr<ui::Button> loginButton_;
    std::shared_ptr<ui::Button> nextAccountButton_;
    std::shared_ptr<ui::Button> prevAccountButton_;
    std::shared_ptr<ui::View> rsControlsView_;
    std::shared_ptr<ui::Label> rsInstructions_;
    std::shared_ptr<ui::TextField> rsAccountIdField_;
    std::shared_ptr<ui::TextField> rsPasswordField_;
    std::shared_ptr<ui::Button> rsLoginButton_;
    std::shared_ptr<ui::Button> rsSkipButton_;
    std::shared_ptr<ui::Label> errorLabel_;
    std::shared_ptr<ui::Label> authenticatingLabel_;
    std::shared_ptr<ui::ActivityIndicatorView> authenticateActivityView_;
    std::shared_ptr<ui::Label> deviceInfo_;
    std::shared_ptr<ui::ImageView> providerLogo_;
};

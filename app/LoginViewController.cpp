/*
 * Builds the login screen and takes a login from the typed text to the delegate's
 * loginCompleted(). A press checks the fields, starts the browser through a fresh bridge, and the
 * answer comes back as login info or as an error; login info may first lead to a remote-scheduler
 * sign-in. The panel on show follows dialogState_, and the status line is rebuilt from a set of
 * problem flags, so both are set before authenticationActivityStop() redraws. Methods that touch
 * the controls call view() first, as loadView() creates them. Stored accounts, device ID and last
 * server come from and go to UserSettingsManager.
 */
#include "app/LoginViewController.h"

#include <utility>

#include "app/LoginServerText.h"
#include "app/LoginViewControllerDelegate.h"
#include "app/LoginViewLayout.h"
#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginEntryInfo.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/requests/QVContentManager.h"
#include "client/theme/QVThemeManager.h"
#include "client/util/DeviceIdentity.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/RunLoop.h"
#include "platform/URLConnection.h"
#include "scheduler/RSManager.h"
#include "shell/Localized.h"
#include "shell/LoginBrowserMainThreadBridge.h"
#include "shell/ScreenText.h"
#include "shell/UserSettingsManager.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/TextField.h"

namespace {

using platform::Value;
using ui::Color;
using ui::Rect;

constexpr const char* kApplicationLanguageChanged = "ApplicationLanguageChanged";
// The "code" entry of a 403 error that tells a login of another customer from other refusals.
constexpr const char* kDifferentCustomerCode = "0002-1103";

// The screen's background: a tap on it (outside every field and button) ends the editing.
class LoginBackgroundView : public ui::View {
public:
    LoginBackgroundView(Rect frame, std::function<void()> tapped)
        : View(frame)
        , tapped_(std::move(tapped))
    {
    }
    void touchesEnded(const std::vector<ui::Touch>&) override
    {
        // Calling an empty std::function throws, hence the check.
        if (tapped_) tapped_();
    }

private:
    std::function<void()> tapped_;
};

std::shared_ptr<ui::TextField> makeField(Rect frame, bool secure)
{
    auto field = std::make_shared<ui::TextField>(frame);
    field->setBorderStyle(ui::TextBorderStyle::RoundedRect);
    field->setFont(ui::Font::systemFont(18));
    field->setSecureTextEntry(secure);
    return field;
}

std::shared_ptr<ui::Button> makeButton(Rect frame, Color color)
{
    auto button = std::make_shared<ui::Button>(frame);
    button->setBackgroundColor(color);
    button->setCornerRadius(8);
    button->titleLabel().setFont(ui::Font::boldSystemFont(18));
    button->setTitleColor(Color::whiteColor());
    button->setTitleColor(Color::fromBytes(200, 210, 225), ui::ControlStateHighlighted);
    return button;
}

std::shared_ptr<ui::Label> makeLabel(Rect frame, double size, Color color)
{
    auto label = std::make_shared<ui::Label>(frame);
    label->setFont(ui::Font::systemFont(size));
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::Center);
    return label;
}

}  // namespace

// The observers need a weak pointer to the screen, which exists only once a shared_ptr owns it.
// They are therefore added here and not in the constructor. Being weak, they do not keep a closed
// screen alive.
std::shared_ptr<LoginViewController> LoginViewController::loginViewController(
    std::weak_ptr<LoginViewControllerDelegate> delegate, std::shared_ptr<QVContentManager> contentManager,
    Environment environment)
{
    std::shared_ptr<LoginViewController> screen(
        new LoginViewController(std::move(delegate), std::move(contentManager), std::move(environment)));
    std::weak_ptr<LoginViewController> weak = screen;
    auto& center = platform::NotificationCenter::defaultCenter();
    screen->observers_.push_back(
        center.addObserver(kQVThemeManagerNewThemeIsLoaded, nullptr, [weak](const platform::Notification&) {
            if (auto self = weak.lock()) self->newThemeIsLoaded();
        }));
    screen->observers_.push_back(
        center.addObserver(kApplicationLanguageChanged, nullptr, [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) QNLocalization::applicationLanguageChanged(self, notification);
        }));
    return screen;
}

LoginViewController::LoginViewController(std::weak_ptr<LoginViewControllerDelegate> delegate,
    std::shared_ptr<QVContentManager> contentManager, Environment environment)
    : delegate_(std::move(delegate))
    , contentManager_(std::move(contentManager))
    , environment_(std::move(environment))
{
    loginBrowser_ = LoginBrowser::loginBrowser(contentManager_);
    if (environment_.themeManager) loginBrowser_->setThemeManager(environment_.themeManager);
}

// Repeats the teardown for an owner that did not ask for it. self() cannot be used from here on,
// since no shared_ptr owns the screen any more.
LoginViewController::~LoginViewController()
{
    platform::log("LoginViewController dealloc");
    uninitializeController();
}

// Works only while a shared_ptr owns the screen, so not in the constructor or the destructor.
std::shared_ptr<LoginViewController> LoginViewController::self()
{
    return std::static_pointer_cast<LoginViewController>(shared_from_this());
}

// Can run twice, once by the owner and once from the destructor, so each step copes with what is
// already gone. Notifications and the timer stop first, and the bridge is cut before the browser
// is taken down, so that nothing the browser still reports arrives here. Without a browser no
// further login can be started.
void LoginViewController::uninitializeController()
{
    observers_.clear();
    rsLoginObserver_ = {};
    if (checkWSReachabilityTimer_) checkWSReachabilityTimer_->invalidate();
    checkWSReachabilityTimer_.reset();
    if (loginBridge_) loginBridge_->disconnect();
    loginBridge_.reset();
    if (loginBrowser_) loginBrowser_->uninitializeLoginBrowser();
    loginBrowser_.reset();
}

// --- The view.

void LoginViewController::loadView()
{
    // The views belong to the screen and hold these closures. A strong pointer in them would make
    // a cycle and the screen would never be freed.
    std::weak_ptr<LoginViewController> weak = self();
    auto root = std::make_shared<LoginBackgroundView>(LoginViewLayout::view, [weak] {
        if (auto self = weak.lock()) self->didTapAnywhere();
    });
    root->setBackgroundColor(Color::fromBytes(18, 22, 30));
    root->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);

    providerLogo_ = std::make_shared<ui::ImageView>(LoginViewLayout::providerLogo);
    providerLogo_->setContentMode(ui::ContentMode::ScaleAspectFit);
    // Stays hidden until newThemeIsLoaded() has looked for a picture.
    providerLogo_->setHidden(true);
    root->addSubview(providerLogo_);

    const Color blue = Color::fromBytes(34, 104, 196);
    const Color grey = Color::fromBytes(72, 80, 94);

    // Shares its frame with the remote-scheduler panel below; the two take turns, so at most one
    // of them should be visible.
    loginControlsView_ = std::make_shared<ui::View>(LoginViewLayout::controls);
    serverAddressField_ = makeField(LoginViewLayout::serverAddressField, false);
    accountIdField_ = makeField(LoginViewLayout::accountIdField, false);
    passwordField_ = makeField(LoginViewLayout::passwordField, true);
    prevAccountButton_ = makeButton(LoginViewLayout::prevAccountButton, grey);
    prevAccountButton_->setTitle("<");
    nextAccountButton_ = makeButton(LoginViewLayout::nextAccountButton, grey);
    nextAccountButton_->setTitle(">");
    // The arrows appear only when updateLoginUIForAccount() finds at least two accounts for the
    // server.
    prevAccountButton_->setHidden(true);
    nextAccountButton_->setHidden(true);
    loginButton_ = makeButton(LoginViewLayout::loginButton, blue);
    for (const auto& view : std::vector<std::shared_ptr<ui::View>> { serverAddressField_, prevAccountButton_,
             accountIdField_, nextAccountButton_, passwordField_, loginButton_ })
        loginControlsView_->addSubview(view);
    root->addSubview(loginControlsView_);

    rsControlsView_ = std::make_shared<ui::View>(LoginViewLayout::controls);
    rsInstructions_ = makeLabel(LoginViewLayout::rsInstructions, 15, Color::fromBytes(210, 216, 226));
    rsInstructions_->setNumberOfLines(2);
    rsAccountIdField_ = makeField(LoginViewLayout::rsAccountIdField, false);
    // Shows the remote-scheduler user: read-only, and drawn as such (not as a placeholder).
    rsAccountIdField_->setUserInteractionEnabled(false);
    rsAccountIdField_->setBorderStyle(ui::TextBorderStyle::None);
    rsAccountIdField_->setBackgroundColor(Color::fromBytes(196, 203, 214));
    rsAccountIdField_->setCornerRadius(6);
    rsPasswordField_ = makeField(LoginViewLayout::rsPasswordField, true);
    rsLoginButton_ = makeButton(LoginViewLayout::rsLoginButton, blue);
    rsSkipButton_ = makeButton(LoginViewLayout::rsSkipButton, grey);
    for (const auto& view : std::vector<std::shared_ptr<ui::View>> {
             rsInstructions_, rsAccountIdField_, rsPasswordField_, rsLoginButton_, rsSkipButton_ })
        rsControlsView_->addSubview(view);
    // The screen begins with the credentials; askUserForRemoteSchedulePassword() brings this panel
    // up.
    rsControlsView_->setHidden(true);
    root->addSubview(rsControlsView_);

    authenticatingLabel_ = makeLabel(LoginViewLayout::authenticatingLabel, 20, Color::whiteColor());
    authenticatingLabel_->setHidden(true);
    root->addSubview(authenticatingLabel_);
    authenticateActivityView_ = std::make_shared<ui::ActivityIndicatorView>(ui::ActivityIndicatorStyle::WhiteLarge);
    authenticateActivityView_->setFrame(LoginViewLayout::authenticateActivityView);
    root->addSubview(authenticateActivityView_);

    errorLabel_ = makeLabel(LoginViewLayout::errorLabel, 17, Color::fromBytes(255, 140, 110));
    errorLabel_->setNumberOfLines(2);
    root->addSubview(errorLabel_);
    deviceInfo_ = makeLabel(LoginViewLayout::deviceInfo, 14, Color::fromBytes(140, 150, 165));
    deviceInfo_->setHidden(true);
    root->addSubview(deviceInfo_);

    // The control actions.
    auto on = [weak](void (LoginViewController::*action)()) {
        // Wraps a method without arguments as a control handler. An event that comes after the
        // screen is gone does nothing.
        return [weak, action](ui::Control&) {
            if (auto self = weak.lock()) ((*self).*action)();
        };
    };
    loginButton_->addTarget(this, ui::ControlEventTouchUpInside, on(&LoginViewController::loginButtonPressed));
    rsLoginButton_->addTarget(this, ui::ControlEventTouchUpInside, on(&LoginViewController::rsLoginButtonPressed));
    rsSkipButton_->addTarget(this, ui::ControlEventTouchUpInside, on(&LoginViewController::rsSkipButtonPressed));
    prevAccountButton_->addTarget(
        this, ui::ControlEventTouchUpInside, on(&LoginViewController::prevAccountButtonPressed));
    nextAccountButton_->addTarget(
        this, ui::ControlEventTouchUpInside, on(&LoginViewController::nextAccounButtonPressed));
    serverAddressField_->addTarget(this, ui::ControlEventEditingChanged, on(&LoginViewController::serverChanged));
    accountIdField_->addTarget(this, ui::ControlEventEditingChanged, on(&LoginViewController::credidentialsChanged));
    passwordField_->addTarget(this, ui::ControlEventEditingChanged, on(&LoginViewController::credidentialsChanged));
    // Return in a login field logs in, as the login button would (not while it is disabled).
    for (const auto& field : { serverAddressField_, accountIdField_, passwordField_ })
        field->addTarget(this, ui::ControlEventEditingDidEndOnExit, [weak](ui::Control&) {
            auto self = weak.lock();
            // During a login or in the remote-scheduler step the login controls are hidden, and
            // Return must not start a second login then.
            if (self && self->loginButton_->isEnabled() && !self->loginControlsView_->isHidden())
                self->loginButtonPressed();
        });
    rsPasswordField_->addTarget(
        this, ui::ControlEventEditingDidEndOnExit, on(&LoginViewController::rsLoginButtonPressed));

    // Set last, when every control exists and is wired.
    setView(root);
}

void LoginViewController::viewDidLoad()
{
    localizeResources();
    newThemeIsLoaded();
}

bool LoginViewController::shouldAutorotateToInterfaceOrientation(ui::InterfaceOrientation orientation)
{
    return orientation == ui::InterfaceOrientation::LandscapeLeft
        || orientation == ui::InterfaceOrientation::LandscapeRight;
}

// Can run again at any time, as it overwrites each text. The status line is built anew from the
// flags and not kept, so it too comes out in the current language.
void LoginViewController::localizeResources()
{
    // Called for its effect: the controls below are null until the view has been loaded.
    view();
    serverAddressField_->setPlaceholder(localized("LOGIN_SERVER_ADDRESS_PLACEHOLDER"));
    accountIdField_->setPlaceholder(localized("LOGIN_ACCOUNT_ID_PLACEHOLDER"));
    passwordField_->setPlaceholder(localized("LOGIN_PASSWORD_PLACEHOLDER"));
    rsPasswordField_->setPlaceholder(localized("RS_LOGIN_PASSWORD_PLACEHOLDER"));
    loginButton_->setTitle(localized("LOGIN_BUTTON_TITLE"));
    rsLoginButton_->setTitle(localized("RS_LOGIN_BTN_OK_TEXT"));
    rsSkipButton_->setTitle(localized("RS_LOGIN_BTN_SKIP_TEXT"));
    rsInstructions_->setText(localized("RS_LOGIN_INSTRUCTIONS_MSG"));
    authenticatingLabel_->setText(localized("LOGIN_IN_PROCESS"));
    errorLabel_->setText(createStatusString());
    updateDeviceIdInUI();
}

// Takes the theme's logo, or the built-in picture when there is no theme manager or the theme has
// none. If neither can be had, the image view keeps what it showed.
void LoginViewController::newThemeIsLoaded()
{
    view();
    std::optional<graphics::Image> logo;
    if (environment_.themeManager) logo = environment_.themeManager->getImageForResourceWihtName("login_logo_provider");
    if (!logo)
        logo = graphics::Image::fromFile(
            (platform::Files::resourcesDirectory() / "images" / (std::string(kDefaultLogoImage) + ".png")).string());
    if (logo) providerLogo_->setImage(*logo);
    providerLogo_->setHidden(false);
}

// Off the main thread the method queues itself and returns, so the caller cannot count on the line
// being up to date. The other methods with this check work the same way; the queued call holds the
// screen weakly and does nothing once it is gone.
void LoginViewController::updateDeviceIdInUI()
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self())] {
            if (auto self = weak.lock()) self->updateDeviceIdInUI();
        });
        return;
    }
    view();
    auto deviceId = UserSettingsManager::sharedManager()->getDeviceID();
    // Without an ID the whole line goes, so the caption does not stand alone.
    if (!deviceId) {
        deviceInfo_->setHidden(true);
        return;
    }
    deviceInfo_->setText(localized("DEVICE_INFO_DEVICE_ID") + screenText(*deviceId));
    deviceInfo_->setHidden(false);
}

// Uses the device line for the message that came with an error. It stays there until
// updateDeviceIdInUI() writes the line again. The error is copied into the queued call, as the
// caller's reference may be gone by then.
void LoginViewController::updateDeviceIdInUIFromError(const platform::Error& error)
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self()), error] {
            if (auto self = weak.lock()) self->updateDeviceIdInUIFromError(error);
        });
        return;
    }
    view();
    // Without a message the line keeps what it shows: "Device ID:" alone would say nothing.
    auto found = error.userInfo.find("additionalMessage");
    const std::string message = found != error.userInfo.end() ? screenText(found->second.stringOr()) : std::string();
    if (message.empty()) return;
    deviceInfo_->setText(localized("DEVICE_INFO_DEVICE_ID") + message);
    deviceInfo_->setHidden(false);
}

// --- Status line and progress.

std::string LoginViewController::createStatusString() const
{
    // The order is the ranking: the first flag set wins. With both connectivity and credentials
    // set, the line speaks of connectivity; once that flag is cleared, the credentials text
    // appears. With no flag set the result is empty and blanks the line.
    const std::pair<bool, const char*> reasons[] = {
        { connectivityProblemFlag_, "LOGIN_STATUS_MSG_CONNECTIVITY_PROBLEM" },
        { timeoutProblemFlag_, "LOGIN_STATUS_MSG_TIMEOUT_PROBLEM" },
        { creditentialsProblemFlag_, "LOGIN_STATUS_MSG_CREDENTIALS_PROBLEM" },
        { subscribeProblemMaxDevicesFlag_, "LOGIN_STATUS_MSG_SUBSCRIBE_MAX_DEVICES_PROBLEM" },
        { followProbleDifferentCustomerFlag_, "LOGIN_STATUS_MSG_DIFFERENT_CUSTOMER_PROBLEM" },
        { rsLoginProblemFlag_, "RS_LOGIN_ERROR_MSG" },
    };
    for (const auto& [set, key] : reasons)
        if (set) return localized(key);
    return "";
}

// The text is settled by the caller. A queued call shows the reason as it was when asked for, even
// if the flags have changed since.
void LoginViewController::refreshStatusString(const std::string& text)
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self()), text] {
            if (auto self = weak.lock()) self->refreshStatusString(text);
        });
        return;
    }
    view();
    errorLabel_->setText(text);
}

// Hides both panels but leaves dialogState_ alone, which is how authenticationActivityStop() knows
// which one to bring back.
void LoginViewController::authenticationActivityStart()
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self())] {
            if (auto self = weak.lock()) self->authenticationActivityStart();
        });
        return;
    }
    view();
    loginControlsView_->setHidden(true);
    rsControlsView_->setHidden(true);
    authenticatingLabel_->setHidden(false);
    authenticateActivityView_->startAnimating();
}

// Also used without a start before it, to bring panels and status line into step with the state.
// Set dialogState_ and the problem flags before the call: they are read here, and in a queued call
// only when it runs.
void LoginViewController::authenticationActivityStop()
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self())] {
            if (auto self = weak.lock()) self->authenticationActivityStop();
        });
        return;
    }
    view();
    authenticatingLabel_->setHidden(true);
    loginControlsView_->setHidden(dialogState_ != kCredentialsStep);
    rsControlsView_->setHidden(dialogState_ != kRemoteSchedulerStep);
    refreshStatusString(createStatusString());
    authenticateActivityView_->stopAnimating();
}

// --- Alerts.

void LoginViewController::showAlert(const std::string& messageKey)
{
    // The alert has no delegate, since nothing on the screen depends on how it is closed.
    auto alert = std::make_shared<ui::AlertView>(localized("LOGIN_ALERT_TITLE"), localized(messageKey),
        std::weak_ptr<ui::AlertViewDelegate>(), localized("LOGIN_ALERT_BTN_TEXT"));
    alert->show();
}

// Takes the alert number from LoginServerText::parse(). "tv.example:0" gives 3, the invalid port;
// the generic number 0 has no case of its own and takes the default.
void LoginViewController::showLoginEntryServerConfigurationErrorMessage(int type)
{
    if (!platform::isMainThread()) {
        // The type goes with the call: the alert says on the main thread what it was raised for.
        platform::onMainThread([weak = std::weak_ptr(self()), type] {
            if (auto self = weak.lock()) self->showLoginEntryServerConfigurationErrorMessage(type);
        });
        return;
    }
    switch (type) {
    case 1:
        return showAlert("LOGIN_ALERT_SERVER_ADDRESS_NOT_PROVIDED_MSG");
    case 2:
        return showAlert("LOGIN_ALERT_PORT_NUMBER_NOT_PROVIDED_MSG");
    case 3:
        return showAlert("LOGIN_ALERT_PORT_NUMBER_INVALID_MSG");
    case 4:
        return showAlert("LOGIN_ALERT_PORT_NUMBER_OUT_OF_RANGE_MSG");
    default:
        return showAlert("LOGIN_ALERT_ANY_ERROR_SERVER_CONFIG_MSG");
    }
}

// loginButtonPressed() passes 1 for a missing account and 2 for a missing password.
void LoginViewController::showLoginEntryInvalidUserDataErrorMessage(int type)
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self()), type] {
            if (auto self = weak.lock()) self->showLoginEntryInvalidUserDataErrorMessage(type);
        });
        return;
    }
    switch (type) {
    case 1:
        return showAlert("LOGIN_ALERT_ACCOUNT_ID_NOT_PROVIDED_MSG");
    case 2:
        return showAlert("LOGIN_ALERT_PASSWORD_NOT_PROVIDED_MSG");
    default:
        return showAlert("LOGIN_ALERT_ANY_ERROR_ACCOUNT_CONFIG_MSG");
    }
}

// --- Connectivity.

bool LoginViewController::isNetworkReachableFor(const std::string& serverText)
{
    // A back office on this machine needs no internet: the check asks for that host instead.
    const auto parsed = LoginServerText::parse(serverText);
    const std::string host = parsed.ok() && LoginServerText::isLoopbackHost(parsed.host) ? parsed.host : "";
    auto monitor = environment_.reachability ? environment_.reachability(host) : nullptr;
    // With no way to ask, the network counts as unreachable, which also disables the login button.
    if (!monitor) return false;
    // A network that would first need a connection to be set up does not count as reachable
    // either.
    return monitor->currentReachabilityStatus() != platform::NetworkStatus::NotReachable
        && !monitor->connectionRequired();
}

void LoginViewController::setLoginButtonEnabled(bool enabled)
{
    loginButton_->setEnabled(enabled);
    loginButton_->setAlpha(enabled ? 1 : 0.45);
}

// Runs when the screen is about to appear and then on each tick of the timer, so the button and
// the status line follow the network without any action by the user.
void LoginViewController::checkWSReachability()
{
    view();
    if (isNetworkReachableFor(serverAddressField_->text())) {
        connectivityProblemFlag_ = false;
        setLoginButtonEnabled(true);
    } else {
        connectivityProblemFlag_ = true;
        setLoginButtonEnabled(false);
        // Losing the network also leaves the remote-scheduler step: the state goes back to the
        // credentials, and both panels are set to match.
        dialogState_ = kCredentialsStep;
        loginControlsView_->setHidden(false);
        rsControlsView_->setHidden(true);
    }
    refreshStatusString(createStatusString());
}

// --- Accounts.

void LoginViewController::reloadCustomerAccounts(const std::string& serverText)
{
    // Emptied before the lookup, so a server without stored accounts does not inherit those of the
    // server before it.
    customerAccounts_.clear();
    auto stored = UserSettingsManager::sharedManager()->getCustomerAccounts(serverText);
    if (!stored) return;
    for (const Value& account : *stored)
        customerAccounts_.push_back({ account["accountID"].stringOr(), account["login"].stringOr() });
}

// Reads the server from its field, so the field has to be filled first. Accounts and last used
// name both depend on that server.
void LoginViewController::updateLoginUIForAccount()
{
    view();
    const std::string server = serverAddressField_->text();
    reloadCustomerAccounts(server);
    lastUsedLoginName_ = UserSettingsManager::sharedManager()->getLastUsedLoginName(server).value_or("");
    // With a single account the arrows would lead back to the same name. Two or more make the
    // account field narrower to leave room for them.
    const bool arrows = customerAccounts_.size() >= 2;
    accountIdField_->setFrame(arrows ? LoginViewLayout::accountIdFieldBetweenArrows : LoginViewLayout::accountIdField);
    prevAccountButton_->setHidden(!arrows);
    nextAccountButton_->setHidden(!arrows);
}

// Returns an empty text for an unknown name, and the login then uses what was typed as the account
// ID. If a name occurs twice, the last entry wins.
std::string LoginViewController::getAccountIdFromLoginName(const std::string& loginName) const
{
    std::string found;
    for (const auto& account : customerAccounts_)
        if (account.login == loginName) found = account.accountID;
    return found;
}

// Empty when the ID is not listed. An account that is listed without a login name gives an empty
// string instead. The last match wins here too.
std::optional<std::string> LoginViewController::getLoginNameFromAccountId(const std::string& accountId) const
{
    std::optional<std::string> found;
    for (const auto& account : customerAccounts_)
        if (account.accountID == accountId) found = account.login;
    return found;
}

// Wraps at the end: with three accounts, index 2 leads to (2 + 1) % 3 = 0. A last used name that
// is not in the list gives an empty text.
std::string LoginViewController::getNextLoginName() const
{
    const size_t count = customerAccounts_.size();
    for (size_t i = 0; i < count; ++i)
        if (customerAccounts_[i].login == lastUsedLoginName_) return customerAccounts_[(i + 1) % count].login;
    return "";
}

// The count is added before 1 is taken off because the index is unsigned: from index 0 of three,
// (0 + 3 - 1) % 3 = 2, while 0 - 1 would wrap to a huge number.
std::string LoginViewController::getPrevLoginName() const
{
    const size_t count = customerAccounts_.size();
    for (size_t i = 0; i < count; ++i)
        if (customerAccounts_[i].login == lastUsedLoginName_) return customerAccounts_[(i + count - 1) % count].login;
    return "";
}

// Moves the position in memory only. The stored last used name changes when a login succeeds, in
// handleLoginInfo().
void LoginViewController::prevAccountButtonPressed()
{
    lastUsedLoginName_ = getPrevLoginName();
    accountIdField_->setText(lastUsedLoginName_);
    credidentialsChanged();
}

void LoginViewController::nextAccounButtonPressed()
{
    lastUsedLoginName_ = getNextLoginName();
    accountIdField_->setText(lastUsedLoginName_);
    credidentialsChanged();
}

// --- Screen events.

std::string LoginViewController::defaultServerFieldText() const
{
    auto settings = UserSettingsManager::sharedManager();
    std::string text = settings->getServerFieldText();
    if (text.empty()) return text;
    // The login takes the port from the field alone: a configured port it would not pick by itself
    // goes into the text, so that the login reaches the configured back office.
    const auto parsed = LoginServerText::parse(text);
    const std::string port = settings->getServerPort();
    if (parsed.ok() && !parsed.explicitPort && !port.empty() && parsed.port != port) text += ":" + port;
    return text;
}

void LoginViewController::viewWillAppear(bool)
{
    auto settings = UserSettingsManager::sharedManager();
    // Comes before updateLoginUIForAccount(), which looks up the accounts by the text in this
    // field. An empty default leaves in place what the field holds.
    if (const std::string text = defaultServerFieldText(); !text.empty()) serverAddressField_->setText(text);
    updateDeviceIdInUI();
    updateLoginUIForAccount();
    const auto storedAccount = settings->accountID();
    const auto storedPassword = settings->password();
    // Stored credentials are used only when automatic logon is on, the user is not to be asked
    // next time, and both account and password are there.
    const bool storedUsable
        = settings->getAutoLogonUser() && !settings->getAskForCredentialsNextTime() && storedAccount && storedPassword;
    // The last name used on this server goes before the stored account.
    if (!lastUsedLoginName_.empty())
        accountIdField_->setText(lastUsedLoginName_);
    else
        accountIdField_->setText(storedUsable ? *storedAccount : std::string());
    if (storedUsable) passwordField_->setText(*storedPassword);
    // The suggestion fills in only when no account was found above, and it then replaces the
    // password as well, so the two belong together.
    if (environment_.suggestedLogin && accountIdField_->text().empty()) {
        accountIdField_->setText(environment_.suggestedLogin->accountId);
        passwordField_->setText(environment_.suggestedLogin->password);
    }

    checkWSReachability();
    // Keeps a single timer even if the screen is told twice that it will appear.
    // viewWillDisappear() drops it, so the next appearance makes a new one.
    if (!checkWSReachabilityTimer_) {
        std::weak_ptr<LoginViewController> weak = self();
        checkWSReachabilityTimer_
            = platform::RunLoop::main().scheduleTimer(kReachabilityCheckInterval, true, [weak](platform::Timer&) {
                  if (auto self = weak.lock()) self->checkWSReachability();
              });
    }
    // With an automatic logon pending the panels are left to viewDidAppear(), which presses the
    // login button at once.
    if (!autoLogon_) authenticationActivityStop();
}

void LoginViewController::viewDidAppear(bool)
{
    if (autoLogon_) {
        rsAutoLogon_ = true;
        // Cleared before the press, so coming back to the screen does not log in again.
        // rsAutoLogon_ carries the wish on to the remote-scheduler step, which uses it up.
        autoLogon_ = false;
        // Goes the same way as a press by the user, with the same checks and alerts when a field
        // is empty.
        loginButtonPressed();
        return;
    }
    authenticationActivityStop();
    focusFirstEmptyField();
}

// No checks run while the screen is away. The timer would otherwise go on changing the state of a
// hidden screen.
void LoginViewController::viewWillDisappear(bool)
{
    if (checkWSReachabilityTimer_) checkWSReachabilityTimer_->invalidate();
    checkWSReachabilityTimer_.reset();
    view()->endEditing(true);
}

void LoginViewController::focusFirstEmptyField()
{
    // While a login runs or the remote-scheduler step is on show, these fields are hidden and must
    // not take the focus.
    if (loginControlsView_->isHidden()) return;
    for (const auto& field : { serverAddressField_, accountIdField_, passwordField_ })
        if (field->text().empty()) {
            field->becomeFirstResponder();
            return;
        }
    // With every field filled, the password gets the focus.
    passwordField_->becomeFirstResponder();
}

// --- Field edits.

void LoginViewController::serverChanged()
{
    // A timeout and refused credentials belong to the server that was asked, so an edit of the
    // server drops both. The other login reasons stay until the next press.
    timeoutProblemFlag_ = false;
    creditentialsProblemFlag_ = false;
    refreshStatusString(createStatusString());
    updateLoginUIForAccount();
}

void LoginViewController::credidentialsChanged()
{
    // Only the reasons that typed credentials can change are dropped. The account arrows call this
    // method too, as they change the account field.
    creditentialsProblemFlag_ = false;
    rsLoginProblemFlag_ = false;
    refreshStatusString(createStatusString());
}

void LoginViewController::didTapAnywhere()
{
    view()->endEditing(true);
}

// --- The login.

std::string LoginViewController::deviceIdentifier() const
{
    // An identifier supplied by the environment goes first. If it is empty, the device's own
    // identity is used, and an empty text if that has none.
    if (environment_.deviceIdentifier) {
        if (std::string id = environment_.deviceIdentifier(); !id.empty()) return id;
    }
    return DeviceIdentity::current().uniqueGlobalDeviceIdentifier().value_or("");
}

void LoginViewController::loginButtonPressed()
{
    view();
    const std::string serverText = serverAddressField_->text();
    const std::string accountText = accountIdField_->text();
    const std::string password = passwordField_->text();
    // The name is translated with the accounts of the server that is in the field now. A login
    // name becomes its account ID; anything unknown is passed on as typed.
    reloadCustomerAccounts(serverText);
    const std::string mapped = accountText.empty() ? std::string() : getAccountIdFromLoginName(accountText);

    // The connectivity flag is not cleared here: it follows the network, not the attempt, and
    // checkWSReachability() keeps it.
    timeoutProblemFlag_ = false;
    creditentialsProblemFlag_ = false;
    subscribeProblemMaxDevicesFlag_ = false;
    followProbleDifferentCustomerFlag_ = false;
    refreshStatusString(createStatusString());
    view()->endEditing(true);

    // Server, account and password are checked in this order and the first failure ends the press,
    // so the user sees one alert at a time.
    const auto server = LoginServerText::parse(serverText);
    if (!server.ok()) {
        showLoginEntryServerConfigurationErrorMessage(*server.serverConfigurationAlert);
        return;
    }
    const std::string account = mapped.empty() ? accountText : mapped;
    if (account.empty()) {
        showLoginEntryInvalidUserDataErrorMessage(1);
        return;
    }
    if (password.empty()) {
        showLoginEntryInvalidUserDataErrorMessage(2);
        return;
    }
    // Started before the login because tryToLoginToServer() can deal with the result before it
    // returns. Started afterwards, the progress display would cover the remote-scheduler step. A
    // false result means that no login was begun, and the fields come back.
    authenticationActivityStart();
    if (!tryToLoginToServer(server.server, server.port, account, password)) authenticationActivityStop();
}

bool LoginViewController::tryToLoginToServer(
    const std::string& server, const std::string& port, const std::string& account, const std::string& password)
{
    // Asked again here, as the last check by the timer may be out of date. The caller's
    // authenticationActivityStop() then shows the reason set below.
    if (!isNetworkReachableFor(server)) {
        connectivityProblemFlag_ = true;
        return false;
    }
    dialogState_ = kCredentialsStep;
    // Kept for later: handleLoginInfo() falls back on it when the answer names no account, and the
    // remote-scheduler step compares it with the suggested login.
    accountIdToLogin_ = account;
    // A new bridge for every login: what the earlier one still carries reaches nobody.
    if (loginBridge_) loginBridge_->disconnect();
    loginBridge_ = std::make_shared<LoginBrowserMainThreadBridge>(std::weak_ptr<LoginBrowserDelegate>(self()));
    // Ends what an earlier login left in the browser before the new credentials go in.
    loginBrowser_->uninitializeLoginBrowser();
    loginBrowser_->initializeLoginBrowser(loginBridge_, server, port, account, password, deviceIdentifier(),
        UserSettingsManager::sharedManager()->getBuildNumber().value_or(""));
    // The browser may have the info already. Otherwise it arrives later through
    // loginBrowserLoginInfoIsUpdated(), which leads to the same handler.
    if (auto info = loginBrowser_->getLoginInfo()) {
        loginInfo_ = info;
        handleLoginInfo(info);
    }
    return true;
}

void LoginViewController::loginBrowserLoginInfoIsUpdated(LoginBrowser& browser, std::shared_ptr<LoginEntryInfo> info)
{
    // Reports from another browser, or after the teardown has released this one, are ignored.
    if (&browser != loginBrowser_.get() || !info) return;
    platform::log("Login info is updated");
    handleLoginInfo(info);
}

// Stores what the login brought and then chooses the next step. The account list has to be rebuilt
// before the last used name is looked up in it.
void LoginViewController::handleLoginInfo(const std::shared_ptr<LoginEntryInfo>& info)
{
    loginInfo_ = info;
    auto settings = UserSettingsManager::sharedManager();
    auto login = info->loginEntry();
    settings->setDeviceID(login ? login->deviceID() : std::nullopt);
    // The accounts' passwords and PINs stay with the login: the settings keep who, not how.
    Value::Array accounts;
    customerAccounts_.clear();
    for (const auto& account : info->customerAccountsList()) {
        Value::Dictionary kept { { "accountID", Value(account.accountID) },
            { "accountType", Value(account.accountType) } };
        // An account without a login name is stored without the entry; reloadCustomerAccounts()
        // later reads it back as an empty name.
        if (account.login) kept["login"] = Value(*account.login);
        accounts.push_back(Value(std::move(kept)));
        customerAccounts_.push_back({ account.accountID, account.login.value_or("") });
    }
    settings->setCustomerAccounts(accounts);
    // The account reported by the server goes before the one that was sent. The settings then get
    // its login name, or an empty text if it has none, because the account field offers names and
    // not IDs.
    const std::string loggedIn = login && login->accountID() ? *login->accountID() : accountIdToLogin_;
    settings->setLastUsedLoginName(getLoginNameFromAccountId(loggedIn).value_or(""));

    // All three are needed for a remote-scheduler sign-in. If one is missing, the login is
    // complete here.
    if (info->rsServer() && info->rsUserName() && info->featureRS())
        askUserForRemoteSchedulePassword();
    else
        finishLoginProicess();
}

// Informs the delegate, then sorts the error into one of the problem flags. The tests go from
// narrow to broad: timeouts first, then 412 whatever its domain, then the 403 of another customer,
// and credentials for what matches none of them.
void LoginViewController::loginBrowserRequestPresentError(LoginBrowser& browser, const platform::Error& error)
{
    if (&browser != loginBrowser_.get()) return;
    platform::log("Error authenticating (%s %lld)", error.domain.c_str(), static_cast<long long>(error.code));
    loginInfo_.reset();
    // Without a delegate nobody is waiting for the login, and the screen is left as it is.
    auto delegate = delegate_.lock();
    if (!delegate) return;
    delegate->loginFailed(error);

    if (error.domain == platform::kURLErrorDomain
        || error.is(platform::kURLConnectionErrorDomain, platform::kURLErrorTimedOut)) {
        timeoutProblemFlag_ = true;
    } else if (error.code == 412) {
        subscribeProblemMaxDevicesFlag_ = true;
    } else if (error.domain == kQuorvelErrorDomain && error.code == 403) {
        auto code = error.userInfo.find("code");
        if (code != error.userInfo.end() && code->second.stringOr() == kDifferentCustomerCode) {
            followProbleDifferentCustomerFlag_ = true;
            updateDeviceIdInUIFromError(error);
        }
    } else {
        creditentialsProblemFlag_ = true;
    }
    // Comes after the flags, since it rebuilds the status line from them and brings the fields
    // back.
    authenticationActivityStop();
}

// --- The remote-scheduler step.

void LoginViewController::askUserForRemoteSchedulePassword()
{
    if (!platform::isMainThread()) {
        platform::onMainThread([weak = std::weak_ptr(self())] {
            if (auto self = weak.lock()) self->askUserForRemoteSchedulePassword();
        });
        return;
    }
    view();
    // handleLoginInfo() has just stored the device ID of this login, so the line is written again.
    updateDeviceIdInUI();
    rsLoginProblemFlag_ = false;
    // Ends the progress while dialogState_ may still say credentials, and so may show the login
    // controls. The next lines switch the panels by hand, and the new state then makes later calls
    // keep the remote-scheduler panel.
    authenticationActivityStop();
    loginControlsView_->setHidden(true);
    rsControlsView_->setHidden(false);
    rsAccountIdField_->setText(loginInfo_ ? loginInfo_->rsUserName().value_or("") : std::string());
    dialogState_ = kRemoteSchedulerStep;
    // The stored password is sent by itself once, for an automatic logon only.
    const bool automatic = std::exchange(rsAutoLogon_, false);
    // The automatic mark was taken above even if no password is stored, so a later login by hand
    // never sends a stored one by itself.
    const auto stored = UserSettingsManager::sharedManager()->rsPassword();
    if (automatic && stored && !stored->empty()) {
        rsPasswordField_->setText(*stored);
        rsLoginButtonPressed();
        return;
    }
    // The offered account signs in to the remote scheduler with its own password.
    if (environment_.suggestedLogin && !environment_.suggestedLogin->rsPassword.empty() && accountIdToLogin_ == environment_.suggestedLogin->accountId) {
        // Applies only when the account logged in is the suggested one; another account's user has
        // to type the password.
        rsPasswordField_->setText(environment_.suggestedLogin->rsPassword);
        rsLoginButtonPressed();
        return;
    }
    rsPasswordField_->becomeFirstResponder();
}

void LoginViewController::rsLoginButtonPressed()
{
    view();
    // An empty password or missing login info makes the press do nothing, with no alert.
    if (rsPasswordField_->text().empty() || !loginInfo_) return;
    view()->endEditing(true);
    rsLoginProblemFlag_ = false;
    refreshStatusString(createStatusString());
    auto delegate = delegate_.lock();
    auto manager = delegate ? delegate->getRemoteScheduleManager() : nullptr;
    // Without a manager no sign-in can be sent. The step stays on show with its error, and the
    // user can try again or skip.
    if (!manager) {
        rsLoginProblemFlag_ = true;
        authenticationActivityStop();
        return;
    }
    authenticationActivityStart();
    std::weak_ptr<LoginViewController> weak = self();
    // Registered before the request goes out, so an answer that comes at once is not missed. It
    // listens to this manager only, and assigning it replaces the observer of an earlier try.
    rsLoginObserver_ = platform::NotificationCenter::defaultCenter().addObserver(
        RSManager::kLoginFinishedNotification, manager.get(), [weak](const platform::Notification& notification) {
            if (auto self = weak.lock()) self->rsLoginFinished(notification);
        });
    manager->loginRSUser(
        loginInfo_->rsUserName().value_or(""), rsPasswordField_->text(), loginInfo_->rsServer().value_or(""));
}

void LoginViewController::rsLoginFinished(const platform::Notification& notification)
{
    // One answer per request: the observer is dropped as soon as it has been called.
    rsLoginObserver_ = {};
    // Failure is assumed first. A notification without a task, or a status other than 200, leaves
    // the flag set, and the step stays open with the error text.
    rsLoginProblemFlag_ = true;
    std::shared_ptr<RSTask> task;
    if (const auto* ref = notification.userInfo[RSManager::kTaskKey].object()) task = ref->get<RSTask>();
    if (task && task->statusCode == 200) {
        // Stored only once the sign-in has worked, and before the field it is read from is
        // emptied.
        UserSettingsManager::sharedManager()->setRsPassword(rsPasswordField_->text());
        rsLoginProblemFlag_ = false;
        rsPasswordField_->setText("");
        authenticationActivityStop();
        finishLoginProicess();
    }
    authenticationActivityStop();
}

void LoginViewController::rsSkipButtonPressed()
{
    // Empties the stored password, so the next automatic logon stops at this step and asks. The
    // login itself still completes.
    UserSettingsManager::sharedManager()->setRsPassword(std::string());
    rsPasswordField_->setText("");
    dialogState_ = kCredentialsStep;
    finishLoginProicess();
}

void LoginViewController::finishLoginProicess()
{
    // Resets the state, so the screen opens with the credentials the next time it is shown.
    dialogState_ = kCredentialsStep;
    // Keeps the text as typed, with any port in it, not the parsed server.
    UserSettingsManager::sharedManager()->setLastUsedServer(serverAddressField_->text());
    // The login has the password now; the hidden screen keeps no copy for the whole session.
    passwordField_->setText("");
    creditentialsProblemFlag_ = false;
    subscribeProblemMaxDevicesFlag_ = false;
    timeoutProblemFlag_ = false;
    rsLoginProblemFlag_ = false;
    // Called last, when settings, fields and flags are final, since the delegate takes over from
    // here.
    if (auto delegate = delegate_.lock()) delegate->loginCompleted(loginInfo_);
}

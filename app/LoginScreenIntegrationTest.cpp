/*
 * Drives the login screen with taps, typed keys and simulated time, and checks the tabs, alerts,
 * status texts, stored credentials and requests that follow. Tests on LoginScreenTest first change
 * defaults, credentials or the fake servers where they need to, call launch(), and then act and
 * pump the main loop until a condition holds. The application shares the fixture's back office and
 * reachability source, so a test can refuse a login or cut a host and watch the screen react.
 * LoginScreenExchangeTest leaves the application out and is itself the screen's delegate, for a
 * stalled exchange and for errors handed straight to the screen. Settings made through static
 * calls outlive a test, so they are reset at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppDelegate.h"
#include "app/EmptyRootViewController.h"
#include "app/LoginViewController.h"
#include "app/RootTabScreens.h"
#include "app/RootViewController.h"
#include "browsing/login/LoginEntryInfo.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "client/cache/NetworkRequestDB.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVRESTRequest.h"
#include "client/net/QVURLConnection.h"
#include "client/reports/DeviceReportManager.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/xml/QVXMLReader.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/Reachability.h"
#include "platform/StringTable.h"
#include "platform/UserDefaults.h"
#include "scheduler/RSManager.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "shell/UserSettingsManager.h"
#include "testing/FakeBackOffice.h"
#include "testing/FakeRemoteScheduler.h"
#include "testing/MainLoopPump.h"
#include "testing/TempFolder.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/TextField.h"
#include "ui/Window.h"

using qvtest::FakeAccount;
using qvtest::FakeBackOffice;
using qvtest::FakeBackOfficeOptions;

namespace {

// The fake office looks up its received requests by these paths. Counting them shows whether a
// login really went out, and the tests also use them to place a stall or a fault.
constexpr const char* kLoginPath = "/orb-ws-client/api/login/auth";
constexpr const char* kFollowPath = "/orb-ws-client/api/login/follow";

// Expected wording comes from the application's string table, so a changed translation does not
// break a test; a wrong key does.
std::string text(const std::string& key)
{
    return platform::StringTable::shared().localizedString(key, "");
}

// Reachability answers the test decides, per host ("" is the internet); records what was asked.
class FakeReachabilitySource : public platform::ReachabilityStatusSource {
public:
    platform::NetworkStatus status(const std::string& host) override
    {
        // One lock covers the map and the list, so a test can call set() or takeAsked() while a
        // monitor asks on another thread.
        std::lock_guard guard(lock_);
        asked_.push_back(host);
        // A host without an entry counts as reachable over Wi-Fi, so a test names just the hosts
        // it wants to cut.
        auto found = statuses_.find(host);
        return found != statuses_.end() ? found->second : platform::NetworkStatus::ReachableViaWiFi;
    }
    void set(const std::string& host, platform::NetworkStatus status)
    {
        std::lock_guard guard(lock_);
        statuses_[host] = status;
    }
    std::vector<std::string> takeAsked()
    {
        std::lock_guard guard(lock_);
        // Hands over the hosts asked since the last call and leaves the list empty, so a later
        // check sees just its own questions.
        return std::exchange(asked_, {});
    }

private:
    std::mutex lock_;
    std::map<std::string, platform::NetworkStatus> statuses_;
    std::vector<std::string> asked_;
};

// The tab screens the root asks for, with the access infos it passes; placeholders on screen.
class RecordingTabScreens : public RootTabScreens {
public:
    // One request for a screen, with the infos in argument order. Recordings has an empty list
    // because its method takes no infos.
    struct Made {
        std::string tab;
        std::vector<std::shared_ptr<AccessInfo>> accessInfos;
    };
    std::shared_ptr<ui::ViewController> liveTVViewController(std::shared_ptr<QVContentManager> manager,
        std::shared_ptr<AccessInfo> a, std::shared_ptr<AccessInfo> b, std::shared_ptr<AccessInfo> c) override
    {
        // The request is noted first and then passed on to the application's own tab screens, so
        // the root still gets a controller it can show.
        made.push_back({ "LiveTV", { a, b, c } });
        return screens->liveTVViewController(manager, a, b, c);
    }
    std::shared_ptr<ui::ViewController> videoOnDemandWithSubCategoryViewController(
        std::shared_ptr<QVContentManager> manager, std::shared_ptr<AccessInfo> a, std::shared_ptr<AccessInfo> b,
        std::shared_ptr<AccessInfo> c) override
    {
        made.push_back({ "OnDemand", { a, b, c } });
        return screens->videoOnDemandWithSubCategoryViewController(manager, a, b, c);
    }
    std::shared_ptr<ui::ViewController> remoteSchedulerViewController() override
    {
        made.push_back({ "Recordings", {} });
        return screens->remoteSchedulerViewController();
    }
    std::shared_ptr<ui::ViewController> federatedSearchViewController(std::shared_ptr<QVContentManager> manager,
        std::shared_ptr<AccessInfo> a, std::shared_ptr<AccessInfo> b, std::shared_ptr<AccessInfo> c) override
    {
        made.push_back({ "Search", { a, b, c } });
        return screens->federatedSearchViewController(manager, a, b, c);
    }
    // In the order the root asked. It is not emptied between logins, so indexes count from the
    // launch.
    std::vector<Made> made;

private:
    std::shared_ptr<RootTabScreens> screens = RootTabScreens::applicationTabScreens();
};

// The application on the manual clock against the fake back office and remote scheduler on
// loopback, with a settings store of its own, the in-memory keychain and a reachability the test
// sets. Two subscribers: "subscriber" with recordings (remote-scheduler user "rs-subscriber") and
// "basic" with the guide and on-demand only.
class LoginScreenTest : public testing::Test {
protected:
    // The order matters: the scheduler starts first because the premium account carries its
    // address, then the office, because the trust, the settings and the services take their values
    // from it.
    void SetUp() override
    {
        scheduler = std::make_unique<qvtest::FakeRemoteScheduler>();
        scheduler->setAccount("rs-subscriber", "rs-secret");
        // The id, password and remote-scheduler user stay at FakeAccount's defaults, which the
        // tests use as "subscriber", "secret" and "rs-subscriber".
        FakeAccount premium;
        premium.rsEndPoint = scheduler->baseURL();
        premium.multiscreen = false;
        premium.packages = { { "Premium",
            { "EPG", "VOD Catalog", "Video playback", "Remote Scheduling Mobile", "Recommendations" } } };
        // The sub-account gives the login screen a second account to step to. Its id "sub-kid"
        // differs from its login name "kid", so a request shows which of the two was sent.
        premium.subAccounts = { { "sub-kid", "kid", "kid-pass", "9876" } };
        FakeAccount basic;
        basic.accountId = "basic";
        basic.password = "basic-pass";
        basic.customerId = "cust-0002";
        basic.rsUserName = "";
        basic.multiscreen = false;
        // Without the remote scheduling entry, and with an empty rsUserName above, a login of this
        // account skips the remote-scheduler step and ends with three tabs instead of four.
        basic.packages = { { "Premium", { "EPG", "VOD Catalog", "Video playback" } } };
        FakeBackOfficeOptions options;
        options.accounts = { premium, basic };
        office = FakeBackOffice::start(options);
        // This trust and the device values below are set through static calls and would carry over
        // into the next test; TearDown puts both back.
        QVURLConnection::setServerTrust(office->serverTrust());
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E",
                "00000000000000000000000000000000", "Test tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        // The keychain outlives a single test. Entries left by an earlier login have to go before
        // resetSettings(), whose new manager reads them and could then log on without a key being
        // pressed.
        for (const char* account : { "accountID", "password", "rsPassword" })
            ASSERT_TRUE(platform::Keychain::remove("customerInfo", account));
        defaults = std::make_unique<platform::UserDefaults>(folder / "defaults.plist");
        resetSettings();

        analytics = QVAnalyticsManager::analyticsManager();
        analytics->setEventLogger(QVAnalyticsEventLogger::analyticsEventLogger());
        // The office writes its replies in this namespace, so the application has to be told the
        // same one.
        services.configuration.backOfficeNamespaceURI = office->options().namespaceURI;
        services.contentManagerThreads = 2;
        services.moviePlayer = ui::ScriptedMoviePlayer::make();
        services.deviceReport = DeviceReportManager::deviceReportManagerWithFilePath(folder / "DeviceReports.plist");
        services.analytics = analytics;
        // Keeps the type id of each logged event, with -1 for an id that is not an integer. The
        // lambda holds the fixture by plain pointer, so the application must be released before
        // the fixture is.
        services.logEvent = [this](const platform::Value::Dictionary& event) {
            events.push_back(event.at(QVAEventTypeId).asInteger().value_or(-1));
        };
        services.mseOptions.bindAddress = "127.0.0.1";
        services.configuration.mseListenerPort = 0;
        services.tabScreens = tabs;
        // Monitors made here share one source whatever their host, so a single set() reaches both
        // the root's monitor and the login screen's own check.
        services.reachability = [source = reachability](const std::string& host) {
            return platform::Reachability::reachabilityWithSource(source, host);
        };
    }

    // Takes the application down before the things it uses: pause, release, let queued work run,
    // close alerts, and only then drop the office and reset the process-wide settings.
    void TearDown() override
    {
        // Null when SetUp stopped at a failed assertion, since TearDown runs in that case too.
        if (app) app->pauseTheApplication();
        app.reset();
        qvtest::drainMainLoop();
        // Alerts queue up, and closing one can bring up the next, hence the loop. The drain after
        // it lets the work started by the dismissals finish.
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        qvtest::drainMainLoop();
        office.reset();
        // The manager holds a raw pointer to the defaults store, so it is replaced before that
        // member is destroyed.
        UserSettingsManager::resetSharedManagerForTesting();
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
        QVURLConnection::setServerTrust(QVURLConnection::defaultServerTrust());
    }

    // A fresh settings manager over the stores as they are (it reads the keychain when made).
    void resetSettings()
    {
        UserSettingsManager::Environment environment;
        environment.userDefaults = defaults.get();
        environment.serverAddress = office->serverURL();
        // Address and port go in separately; the login screen shows them joined with a colon.
        environment.serverPort = std::to_string(office->port());
        UserSettingsManager::resetSharedManagerForTesting(environment);
    }

    // Call it before launch(), so that the application starts with the settings manager made at
    // the end here, which has already read the new entries.
    void storeCredentials(const std::string& account, const std::string& password, const std::string& rsPassword)
    {
        ASSERT_TRUE(platform::Keychain::store("customerInfo", "accountID", account));
        ASSERT_TRUE(platform::Keychain::store("customerInfo", "password", password));
        // An empty rsPassword leaves the entry absent, as SetUp left it, instead of storing an
        // empty string.
        if (!rsPassword.empty()) {
            ASSERT_TRUE(platform::Keychain::store("customerInfo", "rsPassword", rsPassword));
        }
        resetSettings();
    }

    // Brings the application up to its first screen. An assertion that fails in here ends this
    // helper but not the calling test, which then goes on with null pointers.
    void launch()
    {
        app = AppDelegate::appDelegate(services);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        // Stored request records are cleared before the application becomes active, so the request
        // counts in the tests start without leftovers from an earlier run.
        app->getQVContentManager()->restRequestsManager()->cleanupAllDBRecords();
        app->applicationDidBecomeActive();
        root = app->rootViewController();
        // Kept for the whole test: after a logout the tests go on with this same controller.
        login = root->loginViewController();
    }

    // Types into a field as a person does: a tap on it, then the keys.
    void type(ui::TextField* field, const std::string& typed)
    {
        auto window = app->window();
        // The window takes taps in its own coordinates, so the field's bounds are converted first.
        // The assertion below catches a tap that did not give the field the keyboard.
        window->tap(field->convertRectTo(field->bounds(), window.get()).center());
        ASSERT_TRUE(field->isEditing());
        while (!field->text().empty())
            window->keyPressed(ui::Key::Backspace);
        // What was in the field is gone by now, so typing replaces, and typing "" just clears. One
        // byte goes out per key press, so the text has to be ASCII.
        for (char c : typed)
            window->keyPressed(ui::Key::Character, std::string(1, c));
    }

    void press(ui::Button* button)
    {
        // Goes through the window like a person's tap instead of calling the button's handler, so
        // the button has to be on screen at that spot.
        auto window = app->window();
        window->tap(button->convertRectTo(button->bounds(), window.get()).center());
    }

    bool waitForTabs()
    {
        // The login dialog going away is taken as the sign that the tabs are up. False means that
        // the wait ran out first.
        return qvtest::runMainLoopUntil([&] { return !root->isLoginDialogPresented(); });
    }

    bool waitForStatus(const std::string& key)
    {
        // Both conditions are needed: the label can already hold the expected text while an
        // attempt is still running, and the hidden progress label marks the end of it.
        const std::string expected = text(key);
        return qvtest::runMainLoopUntil(
            [&] { return login->errorLabel()->text() == expected && login->authenticatingLabel()->isHidden(); });
    }

    std::vector<std::string> tabTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& controller : root->viewControllers())
            titles.push_back(controller->title());
        return titles;
    }

    // A file that cannot be opened gives an empty string. A check that something is absent
    // therefore needs another check beside it that something is present.
    std::string fileText(const std::filesystem::path& path) const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }

    std::string serverText() const { return "127.0.0.1:" + std::to_string(office->port()); }

    // Types the server (unless told to keep the field's text), account and password, and logs in
    // with Return in the password field.
    void logInAs(const std::string& account, const std::string& password, bool typeServer = true)
    {
        if (typeServer) type(login->serverAddressField(), serverText());
        type(login->accountIdField(), account);
        app->window()->keyPressed(ui::Key::Tab);
        ASSERT_TRUE(login->passwordField()->isEditing()) << "Tab goes on to the password";
        // Unlike type(), this does not empty the field first, so the password field has to be
        // empty when logInAs() is called.
        for (char c : password)
            app->window()->keyPressed(ui::Key::Character, std::string(1, c));
        app->window()->keyPressed(ui::Key::Return);
    }

    // Declared first, so it is made before the other members and destroyed after them; nothing in
    // the fixture outlives the clock.
    platform::ScopedManualClock clock;
    qvtest::TempFolder folder { "login" };
    std::unique_ptr<qvtest::FakeRemoteScheduler> scheduler;
    std::unique_ptr<FakeBackOffice> office;
    std::unique_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<QVAnalyticsManager> analytics;
    // Shared because the reachability factory in the services keeps its own reference, and
    // monitors made from it ask the source on their own schedule.
    std::shared_ptr<FakeReachabilitySource> reachability = std::make_shared<FakeReachabilitySource>();
    std::shared_ptr<RecordingTabScreens> tabs = std::make_shared<RecordingTabScreens>();
    AppDelegate::Services services;
    // Event type ids in the order they were logged. A test clears the list to look at one stretch
    // by itself.
    std::vector<int64_t> events;
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<RootViewController> root;
    std::shared_ptr<LoginViewController> login;
};

// Follows a first login from end to end: server, account and password, the remote-scheduler step,
// the tabs with their access infos, then what was stored and what the tab bar reports.
TEST_F(LoginScreenTest, StartShowsTheLoginScreenAndTypedCredentialsOpenTheTabs)
{
    launch();
    ASSERT_TRUE(root->isLoginDialogPresented()) << "nobody is logged in at start";
    EXPECT_EQ(login->serverAddressField()->text(), office->serverURL() + ":" + std::to_string(office->port()))
        << "the configured back office, with its port";
    EXPECT_TRUE(login->accountIdField()->isEditing()) << "the first empty field has the keyboard";
    EXPECT_EQ(login->errorLabel()->text(), "");
    EXPECT_TRUE(login->loginButton()->isEnabled());
    // With an empty keychain the launch sends no login by itself.
    EXPECT_EQ(office->requestsTo(kLoginPath).size(), 0u);

    logInAs("subscriber", "secret");
    // The account has recordings: the remote-scheduler step asks for its password.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !login->rsControlsView()->isHidden(); }));
    // The two steps take turns in the same dialog: the account controls hide when the
    // remote-scheduler controls show.
    EXPECT_TRUE(login->loginControlsView()->isHidden());
    EXPECT_EQ(login->rsAccountIdField()->text(), "rs-subscriber");
    EXPECT_TRUE(login->rsPasswordField()->isEditing());
    for (char c : std::string("rs-secret"))
        app->window()->keyPressed(ui::Key::Character, std::string(1, c));
    app->window()->keyPressed(ui::Key::Return);
    ASSERT_TRUE(waitForTabs());

    EXPECT_EQ(tabTitles(), (std::vector<std::string> { "Live TV", "On Demand", "Recordings", "Search" }));
    auto info = app->getLoginInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->loginEntry()->accountID(), std::optional<std::string>("subscriber"));
    // Asserted because the checks below index into the list. Entry 2, Recordings, is left out
    // there since it carries no infos.
    ASSERT_EQ(tabs->made.size(), 4u);
    EXPECT_EQ(tabs->made[0].accessInfos,
        (std::vector { info->accessInfoObjectFor(0), info->accessInfoObjectFor(130), info->accessInfoObjectFor(0) }));
    // Shared pointers compare by address, so the tab must have been given the login info's own
    // objects, and in this order: 1, 129, 128 for On Demand. Two swapped arguments would fail.
    EXPECT_EQ(tabs->made[1].accessInfos,
        (std::vector { info->accessInfoObjectFor(1), info->accessInfoObjectFor(129), info->accessInfoObjectFor(128) }));
    EXPECT_EQ(tabs->made[3].accessInfos,
        (std::vector { info->accessInfoObjectFor(129), info->accessInfoObjectFor(130), info->accessInfoObjectFor(0) }));
    EXPECT_TRUE(app->rsManager()->isRunning());
    EXPECT_EQ(scheduler->requestCount("UserManager/Login"), 1u);
    EXPECT_EQ(login->rsPasswordField()->text(), "") << "emptied once signed in";
    EXPECT_TRUE(root->wsReachability()) << "the back office is watched from the first login";

    // The passwords went to the keychain (automatic logon is on by default), nowhere else.
    auto settings = UserSettingsManager::sharedManager();
    EXPECT_EQ(settings->getLastUsedServer(), serverText());
    EXPECT_EQ(platform::Keychain::read("customerInfo", "password").value(), std::optional<std::string>("secret"));
    EXPECT_EQ(platform::Keychain::read("customerInfo", "rsPassword").value(), std::optional<std::string>("rs-secret"));
    const std::string custom = fileText(platform::Files::documentsDirectory().value() / "customSettings.plist");
    // The presence check gives the absence checks below their meaning: a missing or empty file
    // would pass those, but it fails here.
    EXPECT_NE(custom.find("sub-kid"), std::string::npos) << "the accounts are kept";
    // "secret" is also part of "rs-secret", so the search for it covers the remote-scheduler
    // password as well.
    for (const char* secret : { "secret", "kid-pass", "9876" })
        EXPECT_EQ(custom.find(secret), std::string::npos) << secret;
    auto accounts = settings->getCustomerAccounts(serverText());
    ASSERT_TRUE(accounts);
    // Checks the keys as well as the values: the stored accounts must not have a password or PIN
    // entry, whatever it holds.
    for (const auto& account : *accounts)
        EXPECT_FALSE(account.contains("password") || account.contains("pin"));

    // Tab analytics: Live TV and On Demand report themselves, the others and the shown tab nothing.
    events.clear();
    auto& bar = root->tabBar();
    // The bar's subviews are taken as its buttons in tab order, so index 0 is Live TV and 3 is
    // Search.
    auto tapTab = [&](int index) {
        auto* button = bar.subviews().at(size_t(index)).get();
        app->window()->tap(button->convertRectTo(button->bounds(), app->window().get()).center());
    };
    tapTab(0);
    EXPECT_TRUE(events.empty()) << "Live TV is shown already";
    tapTab(1);
    EXPECT_EQ(events, (std::vector<int64_t> { 2, 3 }));
    // Recordings and Search add nothing, so these three taps together add just 1 and 4, both from
    // the return to Live TV.
    tapTab(2);
    tapTab(3);
    tapTab(0);
    EXPECT_EQ(events, (std::vector<int64_t> { 2, 3, 1, 4 }));
}

// Nothing is typed or pressed here: with both passwords in the keychain, launch() alone has to
// lead to the tabs.
TEST_F(LoginScreenTest, StoredCredentialsLogOnByThemselvesAndSignInToTheRemoteSchedulerToo)
{
    storeCredentials("subscriber", "secret", "rs-secret");
    launch();
    ASSERT_TRUE(waitForTabs());
    EXPECT_EQ(tabTitles(), (std::vector<std::string> { "Live TV", "On Demand", "Recordings", "Search" }));
    // Asserted and not just expected, because the next line indexes the first request.
    ASSERT_EQ(scheduler->requestCount("UserManager/Login"), 1u);
    EXPECT_NE(scheduler->requestsFor("UserManager/Login")[0].body.find("rs-secret"), std::string::npos)
        << "the stored remote-scheduler password was sent";
    EXPECT_EQ(login->rsPasswordField()->text(), "");
}

// The back office accepts the stored password but the scheduler refuses its own, so the login
// stops half way and the person decides whether to go on without recordings.
TEST_F(LoginScreenTest, AFailedAutomaticRemoteSchedulerLoginWaitsForThePersonWhoMaySkip)
{
    storeCredentials("subscriber", "secret", "wrong");
    launch();
    // The refused request has to be under way before the clock is moved, since the pause belongs
    // to its reply.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return scheduler->requestCount("UserManager/Login") == 1; }));
    // The refusal comes after a pause of 2 s on the clock.
    for (int i = 0; i < 40 && login->errorLabel()->text() != text("RS_LOGIN_ERROR_MSG"); ++i) {
        // 40 steps of 0.25 s give up to 10 s on the clock, well over the 2 s pause, wherever in
        // the loop the pause begins. The predicate below is always false, so each step also pumps
        // for 0.05 s, which gives the worker time to deliver its reply.
        qvtest::advanceMainLoop(clock.clock(), 0.25);
        qvtest::runMainLoopUntil([] { return false; }, 0.05);
    }
    EXPECT_EQ(login->errorLabel()->text(), text("RS_LOGIN_ERROR_MSG"));
    EXPECT_FALSE(login->rsControlsView()->isHidden()) << "the step stays for another try";
    EXPECT_EQ(login->rsPasswordField()->text(), "wrong") << "what was sent stays";
    EXPECT_TRUE(root->isLoginDialogPresented());
    EXPECT_EQ(scheduler->requestCount("UserManager/Login"), 1u) << "no second automatic attempt";

    press(login->rsSkipButton());
    ASSERT_TRUE(waitForTabs());
    EXPECT_EQ(tabTitles(), (std::vector<std::string> { "Live TV", "On Demand", "Search" }));
    // Skipping leaves an empty string and not nullopt, and the refused "wrong" is no longer held.
    EXPECT_EQ(UserSettingsManager::sharedManager()->rsPassword(), std::optional<std::string>(""));
}

// Logs in twice within one launch, first without and then with recordings, to show that the first
// account's feature flags do not block the second account's remote-scheduler step.
TEST_F(LoginScreenTest, ASessionExpiryThenALoginOfAnAccountWithTheRemoteScheduler)
{
    // Off before the launch, so that no password is kept and the second login has to be typed.
    defaults->setBool("autologon_preference", false);
    launch();
    logInAs("basic", "basic-pass");
    ASSERT_TRUE(waitForTabs());
    EXPECT_EQ(tabTitles(), (std::vector<std::string> { "Live TV", "On Demand", "Search" }));
    EXPECT_FALSE(app->featureRSIsOn()) << "this account has no recordings";

    // The session ends: the alert, then the login screen again.
    const auto cookie = app->getLoginSessionEntry()->session();
    // The notification names the session by its cookie, so the one posted here must be the running
    // session's own.
    ASSERT_TRUE(cookie);
    platform::NotificationCenter::defaultCenter().post(kQVSessionExpired, nullptr,
        platform::Value(platform::Value::Dictionary { { kQVSessionExpiredCookie, platform::Value(*cookie) } }));
    qvtest::drainMainLoop();
    auto alert = ui::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    // Closing the alert comes before the check for the login screen, because the screen returns
    // after the alert.
    alert->dismissWithClickedButtonIndex(0, false);
    qvtest::drainMainLoop();
    ASSERT_TRUE(root->isLoginDialogPresented());
    EXPECT_EQ(app->getLoginInfo(), nullptr);
    // logInAs() below depends on this too, as it types the password without clearing the field.
    EXPECT_EQ(login->passwordField()->text(), "") << "the screen kept no password over the session";

    // The flags still say "no recordings" from the account before; the step still finds the manager.
    logInAs("subscriber", "secret");
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !login->rsControlsView()->isHidden(); }));
    type(login->rsPasswordField(), "rs-secret");
    press(login->rsLoginButton());
    ASSERT_TRUE(waitForTabs());
    EXPECT_EQ(tabTitles(), (std::vector<std::string> { "Live TV", "On Demand", "Recordings", "Search" }));
    EXPECT_TRUE(app->rsManager()->isRunning());
    // Without automatic logon no password was kept.
    EXPECT_EQ(platform::Keychain::read("customerInfo", "password").value(), std::nullopt);
}

TEST_F(LoginScreenTest, ARefusedLoginSaysWhyAndKeepsWhatWasTyped)
{
    // The office now refuses whatever credentials arrive, so the outcome does not hang on the
    // password typed below.
    office->setLoginRefused(true);
    launch();
    logInAs("subscriber", "wrong");
    ASSERT_TRUE(waitForStatus("LOGIN_STATUS_MSG_CREDENTIALS_PROBLEM"));
    EXPECT_TRUE(root->isLoginDialogPresented());
    // The controls are back in place of the progress with their texts kept, so the person can
    // correct one field and try again.
    EXPECT_FALSE(login->loginControlsView()->isHidden());
    EXPECT_EQ(login->serverAddressField()->text(), serverText());
    EXPECT_EQ(login->accountIdField()->text(), "subscriber");
    EXPECT_EQ(login->passwordField()->text(), "wrong");
    EXPECT_EQ(app->getLoginInfo(), nullptr);

    // Editing the password takes the reason away.
    type(login->passwordField(), "secret");
    EXPECT_EQ(login->errorLabel()->text(), "");
}

TEST_F(LoginScreenTest, TooManyDevicesAndAnotherCustomersDeviceHaveTheirOwnTexts)
{
    launch();
    // The device counts as not subscribed, and the subscribe call does not change that. The follow
    // request is therefore refused again after subscribing, and the screen reports that second
    // refusal as too many devices.
    office->setDeviceNotSubscribed(true);
    office->setSubscribeRegistersDevice(false);
    logInAs("subscriber", "secret");
    ASSERT_TRUE(waitForStatus("LOGIN_STATUS_MSG_SUBSCRIBE_MAX_DEVICES_PROBLEM"));
    office->setDeviceNotSubscribed(false);

    // The back office's "0002-1103": the device belongs to another customer; its message goes into
    // the device line.
    qvtest::FakeFault fault;
    fault.path = kFollowPath;
    // Spent after one request to the follow path; the attempt after that gets the office's
    // ordinary handling again.
    fault.remaining = 1;
    fault.status = 403;
    fault.body = "<QuorvelError xmlns=\"" + office->options().namespaceURI
        + "\"><code>0002-1103</code><additionalMessage>cust-0009</additionalMessage></QuorvelError>";
    office->addFault(fault);
    // The fields still hold what was typed, so pressing the button repeats the same login.
    press(login->loginButton());
    ASSERT_TRUE(waitForStatus("LOGIN_STATUS_MSG_DIFFERENT_CUSTOMER_PROBLEM"));
    EXPECT_FALSE(login->deviceInfo()->isHidden());
    EXPECT_EQ(login->deviceInfo()->text(), text("DEVICE_INFO_DEVICE_ID") + "cust-0009");

    // Another code of the back office shows no reason at all.
    office->setFollowErrorCode("0002-0001");
    press(login->loginButton());
    // Four follow requests: two from the first login, before and after subscribing, one that met
    // the fault, and this one. Waiting for the fourth keeps the next check from passing on a label
    // that was cleared when the attempt began.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return office->requestsTo(kFollowPath).size() >= 4; }));
    ASSERT_TRUE(waitForStatus(""));
    EXPECT_TRUE(root->isLoginDialogPresented());
}

TEST_F(LoginScreenTest, LosingTheBackOfficeBringsTheLoginScreenBackOnceWithThePlayerDetached)
{
    defaults->setBool("autologon_preference", false);
    launch();
    logInAs("basic", "basic-pass");
    ASSERT_TRUE(waitForTabs());
    // Only the attachment matters here; the test does not wait for playback.
    qvtest::postStart(qvtest::playable(1, "vod-1", std::string("http://127.0.0.1:9/clip.m3u8")));
    ASSERT_TRUE(app->sharedPlayer()->isPlayerAttachedToConntent());
    // Counting starts once the tabs are up, so the single notification expected further down
    // belongs to the logout and not to the login above.
    size_t logins = 0;
    auto counter = platform::NotificationCenter::defaultCenter().addObserver(
        AppDelegate::kLoginCompletedNotification, nullptr, [&](const platform::Notification&) { ++logins; });

    // Another monitor's change is not the back office's.
    auto other = platform::Reachability::reachabilityWithSource(reachability, "elsewhere.example");
    // The host is already down when the other monitor's notification is posted, so a root that did
    // not look at the sender would log out here and fail the next check.
    reachability->set("127.0.0.1", platform::NetworkStatus::NotReachable);
    platform::NotificationCenter::defaultCenter().post(platform::kReachabilityChangedNotification, other.get());
    qvtest::drainMainLoop();
    EXPECT_FALSE(root->isLoginDialogPresented());
    EXPECT_NE(app->getLoginInfo(), nullptr);

    // The root's own monitor sees the loss at its next poll.
    qvtest::advanceMainLoop(clock.clock(), platform::Reachability::kPollInterval);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return root->isLoginDialogPresented(); }));
    EXPECT_EQ(app->getLoginInfo(), nullptr);
    EXPECT_FALSE(app->sharedPlayer()->isPlayerAttachedToConntent());
    // The tabs are gone: the placeholder is the root's one controller, and the Live TV screen is
    // no longer held.
    EXPECT_EQ(root->viewControllers(), (std::vector<std::shared_ptr<ui::ViewController>> { root->emptyRoot() }));
    EXPECT_EQ(root->liveTvViewController(), nullptr);
    // The "basic" account had switched this off; after the logout it is on again.
    EXPECT_TRUE(app->featureRSIsOn()) << "the default feature set";
    EXPECT_EQ(logins, 1u);
    // The login screen checks the back office's own host, which it cannot reach either.
    EXPECT_EQ(login->errorLabel()->text(), text("LOGIN_STATUS_MSG_CONNECTIVITY_PROBLEM"));
    EXPECT_FALSE(login->loginButton()->isEnabled());
    // The one request is the login typed at the start.
    EXPECT_EQ(office->requestsTo(kLoginPath).size(), 1u) << "no automatic logon after a loss";

    // The root's own monitor reports the loss a second time while nobody is logged in, and the
    // count must stay at 1.
    platform::NotificationCenter::defaultCenter().post(
        platform::kReachabilityChangedNotification, root->wsReachability().get());
    qvtest::drainMainLoop();
    EXPECT_EQ(logins, 1u) << "logged out once";

    // Back again: the login screen stays and checks again.
    reachability->set("127.0.0.1", platform::NetworkStatus::ReachableViaWiFi);
    // Moves the clock by one full poll interval, so the monitors ask the source again and find the
    // host back.
    qvtest::advanceMainLoop(clock.clock(), platform::Reachability::kPollInterval);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return login->loginButton()->isEnabled(); }));
    EXPECT_EQ(login->errorLabel()->text(), "");
    EXPECT_TRUE(root->isLoginDialogPresented());
}

// With the internet marked unreachable, a loopback server must still allow a login, while a server
// elsewhere must not.
TEST_F(LoginScreenTest, TheConnectivityCheckAsksForALoopbackServerInsteadOfTheInternet)
{
    reachability->set("", platform::NetworkStatus::NotReachable);  // no internet on this machine
    launch();
    EXPECT_TRUE(login->loginButton()->isEnabled());
    EXPECT_EQ(login->errorLabel()->text(), "");
    // Taking the list also empties it, so the second half sees just the hosts asked after the
    // server text changed.
    auto asked = reachability->takeAsked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), "127.0.0.1"), asked.end());
    EXPECT_EQ(std::find(asked.begin(), asked.end(), ""), asked.end());

    // A server elsewhere needs the internet: the next check (10 s later) finds none.
    type(login->serverAddressField(), "tv.example:4446");
    qvtest::advanceMainLoop(clock.clock(), LoginViewController::kReachabilityCheckInterval);
    asked = reachability->takeAsked();
    EXPECT_NE(std::find(asked.begin(), asked.end(), ""), asked.end());
    EXPECT_EQ(login->errorLabel()->text(), text("LOGIN_STATUS_MSG_CONNECTIVITY_PROBLEM"));
    EXPECT_FALSE(login->loginButton()->isEnabled());
    app->window()->keyPressed(ui::Key::Return);  // Return does not go round the disabled button
    qvtest::drainMainLoop();
    // The disabled button is not the whole check: the office must not have seen a login by way of
    // the Return key either.
    EXPECT_EQ(office->requestsTo(kLoginPath).size(), 0u);
}

TEST_F(LoginScreenTest, WrongServerTextsAndMissingCredentialsRaiseTheirAlertsWithoutARequest)
{
    launch();
    // Reads the alert on screen, closes it and drains again so that the next one can appear. With
    // no alert it returns "(none)", which fails the comparison with a readable message instead of
    // following a null pointer.
    auto alertMessage = [&]() -> std::string {
        qvtest::drainMainLoop();
        auto alert = ui::AlertView::visibleAlert();
        if (!alert) return "(none)";
        std::string message = alert->message();
        EXPECT_EQ(alert->title(), text("LOGIN_ALERT_TITLE"));
        alert->dismissWithClickedButtonIndex(0, false);
        qvtest::drainMainLoop();
        return message;
    };
    // 70000 is above 65535, the highest port number, so the text has the right shape and just the
    // range is wrong.
    type(login->serverAddressField(), "127.0.0.1:70000");
    type(login->accountIdField(), "subscriber");
    type(login->passwordField(), "secret");
    press(login->loginButton());
    EXPECT_EQ(alertMessage(), text("LOGIN_ALERT_PORT_NUMBER_OUT_OF_RANGE_MSG"));
    // Here the port follows a path instead of the host, which gets the general configuration
    // message and not one about the port.
    type(login->serverAddressField(), "127.0.0.1/orb:4446");
    press(login->loginButton());
    EXPECT_EQ(alertMessage(), text("LOGIN_ALERT_ANY_ERROR_SERVER_CONFIG_MSG"));
    type(login->serverAddressField(), serverText());
    // Empties the field. The server text is valid again by now, so the missing password is the one
    // thing left to complain about.
    type(login->passwordField(), "");
    press(login->loginButton());
    EXPECT_EQ(alertMessage(), text("LOGIN_ALERT_PASSWORD_NOT_PROVIDED_MSG"));
    EXPECT_EQ(office->requestsTo(kLoginPath).size(), 0u);

    // Raised on another thread, each alert still says what it was raised for.
    std::thread([&] {
        // Both are raised before the main loop runs again, so two alerts wait at once. If they
        // shared one stored message, the first would show the text of the second.
        login->showLoginEntryServerConfigurationErrorMessage(3);
        login->showLoginEntryInvalidUserDataErrorMessage(1);
    }).join();
    // The alerts come in the order they were raised: 3 gives the invalid port number, then 1 the
    // missing account id.
    EXPECT_EQ(alertMessage(), text("LOGIN_ALERT_PORT_NUMBER_INVALID_MSG"));
    EXPECT_EQ(alertMessage(), text("LOGIN_ALERT_ACCOUNT_ID_NOT_PROVIDED_MSG"));
}

// Logs in once so that the customer's accounts are stored, loses the server to get back to the
// login screen, then steps through the accounts and logs in with the sub-account's login name.
TEST_F(LoginScreenTest, TheCustomersAccountsComeWithArrowsAndALoginNameIsSentAsItsAccount)
{
    defaults->setBool("autologon_preference", false);
    launch();
    logInAs("subscriber", "secret", false);  // the server field as it comes, so that it is the same next time
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !login->rsControlsView()->isHidden(); }));
    press(login->rsSkipButton());
    ASSERT_TRUE(waitForTabs());

    reachability->set("127.0.0.1", platform::NetworkStatus::NotReachable);
    qvtest::advanceMainLoop(clock.clock(), platform::Reachability::kPollInterval);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return root->isLoginDialogPresented(); }));
    reachability->set("127.0.0.1", platform::NetworkStatus::ReachableViaWiFi);
    // Checks at once instead of waiting for the next interval, so that the login button is enabled
    // again for the press at the end.
    login->checkWSReachability();

    // Two accounts for this server: the arrows, and the field between them.
    EXPECT_FALSE(login->nextAccountButton()->isHidden());
    EXPECT_EQ(login->accountIdField()->frame(), ui::Rect(43, 54, 281, 39));
    // The test does not assume which account comes first. With two of them, next twice must lead
    // back to the first, and previous from the first must wrap round to the second.
    const std::string first = login->accountIdField()->text();
    press(login->nextAccountButton());
    const std::string second = login->accountIdField()->text();
    EXPECT_NE(second, first);
    press(login->nextAccountButton());
    EXPECT_EQ(login->accountIdField()->text(), first) << "wraps around";
    press(login->prevAccountButton());
    EXPECT_EQ(login->accountIdField()->text(), second);

    // A person types the login name "kid"; the stored accounts let the screen send the id
    // "sub-kid" in its place.
    type(login->accountIdField(), "kid");
    type(login->passwordField(), "kid-pass");
    press(login->loginButton());
    // The first of the two requests is the login at the start, so the one to look at is at index
    // 1.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return office->requestsTo(kLoginPath).size() == 2; }));
    EXPECT_NE(office->requestsTo(kLoginPath)[1].body.find("accountId=sub-kid"), std::string::npos)
        << office->requestsTo(kLoginPath)[1].body;
}

// The login screen alone over a content manager whose exchanges the test shapes.
class LoginScreenExchangeTest : public testing::Test, public LoginViewControllerDelegate {
protected:
    // Stays null unless the screen reports a finished login; both tests end by checking that it
    // did not.
    void loginCompleted(std::shared_ptr<LoginEntryInfo> info) override { completed = info; }
    // Collects the errors passed on by the screen, in order, so a test can wait for one or count
    // them.
    void loginFailed(const platform::Error& error) override { failures.push_back(error); }
    void loginDialogRequestClose() override { }
    // Plays an application without a remote-scheduler manager, which the last part of
    // EachErrorOfTheLoginShowsItsReason depends on.
    std::shared_ptr<RSManager> getRemoteScheduleManager() override { return nullptr; }

    std::shared_ptr<LoginEntryInfo> completed;
    std::vector<platform::Error> failures;
};

// The clock is manual but the transport's watchdog runs on real time, so this test waits for an
// actual half second and does not advance the clock.
TEST_F(LoginScreenExchangeTest, AStalledServerEndsInTheTimeOutText)
{
    platform::ScopedManualClock clock;
    auto office = FakeBackOffice::start();
    QVURLConnection::setServerTrust(office->serverTrust());
    qvtest::TempFolder folder("login-stall");
    platform::UserDefaults defaults(folder / "defaults.plist");
    UserSettingsManager::Environment environment;
    environment.userDefaults = &defaults;
    environment.serverAddress = office->serverURL();
    environment.serverPort = std::to_string(office->port());
    UserSettingsManager::resetSharedManagerForTesting(environment);

    // The real exchange, with the transport's watchdog (which runs on real time) cut to half a
    // second for the login, the way a stalled server meets it.
    auto exchange = [](QVNetworkRequestTask& task) -> std::optional<platform::Error> {
        auto request = QVRESTRequest::urlRequestForTask(task);
        // The login request alone takes the shortened route. Other requests, and a task that
        // yields no request, go through the ordinary exchange.
        if (!request || request->url.find("/api/login/auth") == std::string::npos)
            return QVRESTRequest::qvRestProcessTask(task);
        auto connection = QVURLConnection::qvURLConnection();
        connection->setConnectionTimeOut(0.5);
        std::optional<platform::URLResponse> response;
        std::optional<platform::Error> error;
        connection->sendSynchronousRequest(*request, &response, &error);
        // The error is the task's outcome. The response is not passed on, since this login is
        // expected to end without one.
        return error;
    };
    auto cache = NetworkRequestDB::networkRequestDB(
        "LoginScreenStall.db", NetworkRequestDB::defaultTemplatePath("httpRequests.db"), true);
    auto manager = QVContentManager::qvContentManagerWithRequestsManager(
        QVNetworkRequestsManager::qvNetworkRequestManagerForTesting(1, exchange, cache));
    auto source = std::make_shared<FakeReachabilitySource>();
    LoginViewController::Environment screenEnvironment;
    screenEnvironment.reachability
        = [source](const std::string& host) { return platform::Reachability::reachabilityWithSource(source, host); };
    // The screen wants a shared delegate, but the test framework owns the fixture, so the deleter
    // does nothing. The fixture outlives the pointer because both stay within the test.
    std::shared_ptr<LoginScreenExchangeTest> self(this, [](LoginScreenExchangeTest*) {});
    auto screen = LoginViewController::loginViewController(self, manager, screenEnvironment);
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
    window->setRootViewController(screen);
    window->makeKeyAndVisible();

    // Set after the screen is up and before the button is pressed, so the login request goes out
    // and then waits for a reply.
    office->stall(kLoginPath);
    screen->serverAddressField()->setText("127.0.0.1:" + std::to_string(office->port()));
    screen->accountIdField()->setText("subscriber");
    screen->passwordField()->setText("secret");
    // Calls the handler directly; the checks right after it see the progress state, because the
    // failure arrives later through the main loop.
    screen->loginButtonPressed();
    EXPECT_FALSE(screen->authenticatingLabel()->isHidden()) << "the progress shows meanwhile";
    EXPECT_TRUE(screen->loginControlsView()->isHidden());
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !failures.empty(); }));
    // An unreachable host shows the same text as a time-out, so the label cannot tell them apart.
    // The error's domain and code show that it was the watchdog that ended the request.
    EXPECT_TRUE(failures[0].is(platform::kURLConnectionErrorDomain, platform::kURLErrorTimedOut))
        << failures[0].description();
    EXPECT_EQ(screen->errorLabel()->text(), text("LOGIN_STATUS_MSG_TIMEOUT_PROBLEM"));
    EXPECT_FALSE(screen->loginControlsView()->isHidden());
    EXPECT_EQ(completed, nullptr);

    // The held reply is let go first, then the screen and window are closed down, and the drain
    // runs what is still queued while the manager, the defaults and the fixture exist.
    office->releaseStalled();
    screen->uninitializeController();
    window.reset();
    qvtest::drainMainLoop();
    UserSettingsManager::resetSharedManagerForTesting();
    QVURLConnection::setServerTrust(QVURLConnection::defaultServerTrust());
}

TEST_F(LoginScreenExchangeTest, EachErrorOfTheLoginShowsItsReason)
{
    qvtest::TempFolder folder("login-errors");
    platform::UserDefaults defaults(folder / "defaults.plist");
    UserSettingsManager::Environment environment;
    environment.userDefaults = &defaults;
    UserSettingsManager::resetSharedManagerForTesting(environment);
    auto manager = QVContentManager::qvContentManagerWithThreadPoolSize(1);
    std::shared_ptr<LoginScreenExchangeTest> self(this, [](LoginScreenExchangeTest*) {});
    auto screen = LoginViewController::loginViewController(self, manager, {});
    // No window is made in this test; asking for the view is enough to have the labels and
    // controls to check.
    screen->view();
    struct ErrorCase {
        const char* name;
        platform::Error error;
        // Null when the screen is to show no reason for the error.
        const char* status;
    };
    // The code alone does not decide. 401 means refused credentials in both the common and the
    // login domain, while 403 from the back office is told apart by its "code" entry: 0002-1103
    // has a text of its own and 0002-0001 has none.
    const ErrorCase cases[] = {
        { "no connection to the host",
            platform::Error(platform::kURLErrorDomain, platform::kURLErrorCannotConnectToHost),
            "LOGIN_STATUS_MSG_TIMEOUT_PROBLEM" },
        { "the watchdog", platform::Error(platform::kURLConnectionErrorDomain, platform::kURLErrorTimedOut),
            "LOGIN_STATUS_MSG_TIMEOUT_PROBLEM" },
        { "a refusal", platform::Error(kQVRESTCommonErrorDomain, 401), "LOGIN_STATUS_MSG_CREDENTIALS_PROBLEM" },
        { "a refusal after the pause", platform::Error(kQVLoginErrorDomain, 401),
            "LOGIN_STATUS_MSG_CREDENTIALS_PROBLEM" },
        { "a second 412", platform::Error(kQVRESTCommonErrorDomain, 412),
            "LOGIN_STATUS_MSG_SUBSCRIBE_MAX_DEVICES_PROBLEM" },
        { "another customer's device", platform::Error(kQuorvelErrorDomain, 403, { { "code", "0002-1103" } }),
            "LOGIN_STATUS_MSG_DIFFERENT_CUSTOMER_PROBLEM" },
        { "another back-office code", platform::Error(kQuorvelErrorDomain, 403, { { "code", "0002-0001" } }), nullptr },
        { "a reply that cannot be read", platform::Error(kQVParseResponseErrorDomain, 0),
            "LOGIN_STATUS_MSG_CREDENTIALS_PROBLEM" },
    };
    for (const auto& c : cases) {
        screen->loginButtonPressed();  // clears the reasons (and stops at the empty server's alert)
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        // Hands the error over through the callback a login browser uses, so no server is needed
        // to produce it.
        screen->loginBrowserRequestPresentError(*screen->loginBrowser(), c.error);
        EXPECT_EQ(screen->errorLabel()->text(), c.status ? text(c.status) : "") << c.name;
    }
    // One failure per case, eight in all, including the one without a text. The button presses in
    // the loop add none, as they stop at an alert.
    EXPECT_EQ(failures.size(), std::size(cases)) << "the root screen hears of every failure";

    // An account with recordings while the application has no remote-scheduler manager: the step
    // says so instead of waiting for ever.
    auto info = LoginEntryInfo::loginEntryInfo();
    info->setRsServer(std::string("http://127.0.0.1:9/"));
    info->setRsUserName(std::string("rs-subscriber"));
    // Together with the server and user name above, this makes the screen go on to the
    // remote-scheduler step instead of completing the login.
    info->setFeatureRS(true);
    screen->loginButtonPressed();  // a new attempt clears the reasons
    while (auto alert = ui::AlertView::visibleAlert())
        alert->dismissWithClickedButtonIndex(0, false);
    screen->loginBrowserLoginInfoIsUpdated(*screen->loginBrowser(), info);
    ASSERT_FALSE(screen->rsControlsView()->isHidden());
    screen->rsPasswordField()->setText("rs-secret");
    // The delegate returns no manager, so the error must be there as soon as the handler returns;
    // nothing pumps the loop before the checks.
    screen->rsLoginButtonPressed();
    EXPECT_EQ(screen->errorLabel()->text(), text("RS_LOGIN_ERROR_MSG"));
    EXPECT_TRUE(screen->authenticatingLabel()->isHidden()) << "no progress left running";
    EXPECT_FALSE(screen->rsControlsView()->isHidden());
    EXPECT_EQ(completed, nullptr);
    screen->uninitializeController();
    qvtest::drainMainLoop();
    UserSettingsManager::resetSharedManagerForTesting();
}

}  // namespace

/*
 * Runs the application delegate against a fake back office on loopback and checks what start-up,
 * login, logout, pausing, session expiry and playback leave behind. The fixture fills an
 * AppDelegate::Services with scripted parts, launch() builds and activates the delegate from it,
 * and completeLogin() hands it a login obtained through real requests. Time is manual, so timers
 * run when a test advances the clock, whereas requests travel on their own and are awaited by
 * pumping the main loop. Tests therefore advance first, then wait on the number of requests the
 * office has seen, compared with a count taken before the step.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/DeviceReportMonitor.h"
#include "app/KeepAliveTimer.h"
#include "app/LoginCatcherTestSupport.h"
#include "app/RootViewController.h"
#include "browsing/browsers/TVChannelLineupContainerBrowser.h"
#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "browsing/viewmodels/PlaybackNotifications.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVRESTRequest.h"
#include "client/net/QVURLConnection.h"
#include "client/reports/DeviceReportManager.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/theme/QVThemeManager.h"
#include "client/xml/QVXMLReader.h"
#include "platform/Clock.h"
#include "platform/Keychain.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"
#include "scheduler/RSManager.h"
#include "shell/SharedContentPlayer.h"
#include "shell/SharedContentPlayerTestSupport.h"
#include "shell/SharedDetailInfoController.h"
#include "shell/UserSettingsManager.h"
#include "testing/FakeBackOffice.h"
#include "testing/MainLoopPump.h"
#include "testing/TempFolder.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/Window.h"
#include "ui/qt/QtRaceSuppressions.h"
#include "ui/qt/QtShutdownLeaks.h"

using qvtest::FakeBackOffice;
using qvtest::FakeBackOfficeOptions;

namespace {

constexpr const char* kKeepAlivePath = "/orb-ws-client/resources/keepAlive.html";
constexpr const char* kReportPath = "/orb-ws-client/api/user/stats/ins";
constexpr const char* kGlobalInfoPath = "/dataservices/servlet/clientQuery";

// Counts the posts of one notification on the main thread, with the user info of each.
struct PostLog {
    // The handler captures this, so a log has to stay where it was constructed. It sees only what
    // is posted after its construction, which the tests use to leave out the posts of earlier
    // steps.
    explicit PostLog(const std::string& name)
        : token(platform::NotificationCenter::defaultCenter().addObserver(
            name, nullptr, [this](const platform::Notification& n) { posts.push_back(n.userInfo); }))
    {
    }
    std::vector<platform::Value> posts;
    // Declared after posts and so destroyed before it: the list is still there for as long as the
    // token exists.
    platform::ObserverToken token;
};

// The application started against the fake back office on loopback, on the manual clock, with a
// scripted movie player, its own analytics service and a settings store of its own.
class AppDelegateTest : public testing::Test {
protected:
    // Everything has to be in services before launch(), because appDelegate() takes the struct by
    // value and a later change to it would not reach the application. The office comes first,
    // since its trust, address, port and namespace go into the settings below.
    void SetUp() override
    {
        office = FakeBackOffice::start(FakeBackOfficeOptions {});
        QVURLConnection::setServerTrust(office->serverTrust());
        // Fixed values keep the device part of the requests independent of the machine. The source
        // is process-wide, so TearDown clears it again.
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E",
                "00000000000000000000000000000000", "Test tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        // The keychain is not part of the temporary folder. Entries left by an earlier test would
        // break WithoutAutoLogonNoCredentialsAreStored, which expects neither an account nor a
        // password. When a removal fails, the test body is skipped but TearDown still runs, with
        // app null.
        for (const char* account : { "accountID", "password", "rsPassword" })
            ASSERT_TRUE(platform::Keychain::remove("customerInfo", account));
        defaults = std::make_unique<platform::UserDefaults>(folder / "defaults.plist");
        UserSettingsManager::Environment environment;
        // The settings manager gets a raw pointer to a store owned by the fixture, so TearDown has
        // to reset the manager before the fixture is destroyed.
        environment.userDefaults = defaults.get();
        environment.serverAddress = office->serverURL();
        environment.serverPort = std::to_string(office->port());
        UserSettingsManager::resetSharedManagerForTesting(environment);

        logger = QVAnalyticsEventLogger::analyticsEventLogger();
        analytics = QVAnalyticsManager::analyticsManager();
        analytics->setEventLogger(logger);
        movie = ui::ScriptedMoviePlayer::make();
        services.configuration.backOfficeNamespaceURI = office->options().namespaceURI;
        // A fixed number, as 0 would let the device model decide.
        services.contentManagerThreads = 2;
        services.moviePlayer = movie;
        services.deviceReport = DeviceReportManager::deviceReportManagerWithFilePath(reportFile());
        services.analytics = analytics;
        // Keeps just the event type, in order of arrival; a type that is not an integer is
        // recorded as -1. The lambda writes into the fixture, so the application must not outlive
        // it.
        services.logEvent = [this](const platform::Value::Dictionary& event) {
            events.push_back(event.at(QVAEventTypeId).asInteger().value_or(-1));
        };
        services.mseOptions.bindAddress = "127.0.0.1";
        // By socket convention port 0 lets the system choose a free port, so the listener does not
        // depend on a particular one being unused.
        services.configuration.mseListenerPort = 0;
        services.startupTrace = [this](const std::string& step) { steps.push_back(step); };
    }

    // The order matters: the application is paused and released while the office still answers,
    // then the work that worker threads queued for the main thread is run, and only after that
    // does the office go. The remaining lines put process-wide settings back for the next test.
    void TearDown() override
    {
        if (app) app->pauseTheApplication();
        app.reset();
        qvtest::drainMainLoop();
        // The visible alert is process-wide and would be met by the next test. The loop also
        // catches alerts that show up once the one before them is gone, and the second drain runs
        // whatever the dismissals queued.
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        qvtest::drainMainLoop();
        office.reset();
        UserSettingsManager::resetSharedManagerForTesting();
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
        QVURLConnection::setServerTrust(QVURLConnection::defaultServerTrust());
    }

    std::filesystem::path reportFile() const { return folder / "DeviceReports.plist"; }

    // Uses EXPECT because the ASSERT macros need a function that returns void; a failed start is
    // reported but the test goes on.
    std::shared_ptr<AppDelegate> launch()
    {
        app = AppDelegate::appDelegate(services);
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        app->getQVContentManager()->restRequestsManager()->cleanupAllDBRecords();
        app->applicationDidBecomeActive();  // the platform reports the application active at once
        return app;
    }

    // A real login through the login sequence of the fake back office.
    std::shared_ptr<LoginEntryInfo> loginThroughBackOffice()
    {
        // The application is not told of this login. That gives a test the chance to change
        // features or the report interval on the returned object before passing it to
        // completeLogin() or updateFeatureSet(). The result is null when the login failed, so
        // callers check it first.
        auto browser = LoginBrowser::loginBrowser(app->getQVContentManager());
        browser->setThemeManager(app->getQVThemeManager());
        auto catcher = std::make_shared<LoginCatcher>();
        browser->initializeLoginBrowser(
            catcher, office->serverURL(), std::to_string(office->port()), "subscriber", "secret", "uuid-1", "1.0");
        // The first call has nothing to return yet and sets the sequence going; the result reaches
        // the catcher later, while the main loop is pumped.
        EXPECT_EQ(browser->getLoginInfo(), nullptr) << "starts the login";
        EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return catcher->done(); }));
        browser->uninitializeLoginBrowser();
        auto info = catcher->info();
        EXPECT_NE(info, nullptr);
        return info;
    }

    // What the root screen does with a completed login.
    std::shared_ptr<LoginEntryInfo> completeLogin(std::shared_ptr<LoginEntryInfo> info = nullptr)
    {
        // Without an argument a new login is made; a test that prepared its own passes it in.
        // Features are applied before the login is stored, and the logout test keeps the same
        // order with null for both.
        if (!info) info = loginThroughBackOffice();
        if (!info) return nullptr;
        app->updateFeatureSet(info);
        app->setLoginInfo(info);
        return info;
    }

    size_t requestsTo(const std::string& path) const { return office->requestsTo(path).size(); }

    // Advances the clock and waits until the office has seen `count` requests to the path.
    bool advanceUntilRequests(double seconds, const std::string& path, size_t count)
    {
        // Advancing the clock fires the timer, but the request it sends still has to reach the
        // office, hence the wait with its own limit of 10. More requests than asked for also
        // satisfy it, so a test that needs an exact number compares the count afterwards.
        qvtest::advanceMainLoop(clock.clock(), seconds);
        return qvtest::runMainLoopUntil([&] { return requestsTo(path) >= count; }, 10);
    }

    std::string fileText(const std::filesystem::path& path) const
    {
        // A file that does not exist gives an empty string, not a failure, so a comparison of two
        // texts also works before the first store.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Declared first, so it is in place before any other member is made and goes last. The
    // application is declared last and is released first, ahead of the lists, store and folder it
    // uses.
    platform::ScopedManualClock clock;
    qvtest::TempFolder folder { "app" };
    std::unique_ptr<FakeBackOffice> office;
    std::unique_ptr<platform::UserDefaults> defaults;
    std::shared_ptr<QVAnalyticsEventLogger> logger;
    std::shared_ptr<QVAnalyticsManager> analytics;
    std::shared_ptr<ui::ScriptedMoviePlayer> movie;
    AppDelegate::Services services;
    std::vector<std::string> steps;
    std::vector<int64_t> events;
    std::shared_ptr<AppDelegate> app;
};

TEST_F(AppDelegateTest, StartUpMakesEveryServiceOnceInItsOrder)
{
    // Made before launch() so that a post during start-up would be seen too.
    PostLog parental(AppDelegate::kParentalStatusChangedNotification);
    launch();
    // Compares the whole sequence, so a step that is added, dropped or moved fails here. A new
    // step also changes the count of 18 checked after the second launch.
    EXPECT_EQ(steps,
        (std::vector<std::string> { "state", "buildNumber", "rsManager", "themeManager", "contentManager",
            "sessionExpiredObserver", "multiscreenConnectors", "browsers", "playbackState", "player",
            "parentalAndDeviceReport", "playbackMonitor", "featureSet", "networkActivity", "theme", "window",
            "bootEvent", "visible" }));
    EXPECT_EQ(UserSettingsManager::sharedManager()->getBuildNumber(), "1.0");
    auto theme = app->getQVThemeManager();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->themeURI(), AppDelegate::kDefaultThemePath);
    // The main loop is not pumped between launch() and this check, so the default theme has to be
    // usable as soon as start-up returns.
    for (const char* name : { "logo_provider", "bg_main_provider", "progress_provider", "login_logo_provider" })
        EXPECT_NE(theme->getThemeResourceForName(name), nullptr) << name;
    EXPECT_EQ(events, (std::vector<int64_t> { 104 }));

    // All features on before any login; the locked device and no session.
    EXPECT_TRUE(app->featureMSEIsOn() && app->featurePlaybackIsOn() && app->featureRemoteIsOn() && app->featureVODIsOn()
        && app->featureRecommendIsOn() && app->featureEPGIsOn() && app->featureRSIsOn());
    EXPECT_FALSE(app->featureCatchupTVIsOn());
    EXPECT_FALSE(app->isMasterPassAvailable());
    EXPECT_TRUE(app->parentalyLocked());
    EXPECT_EQ(app->getLoginInfo(), nullptr);
    EXPECT_NE(app->getSharedContentPlayer(), nullptr);
    EXPECT_NE(app->getRemoteScheduleManager(), nullptr);
    ASSERT_NE(app->getSharedDetailInfoController(), nullptr);
    EXPECT_EQ(app->getSharedDetailInfoController()->appDelegate(), app);
    // With nothing played yet the content type is -1.
    EXPECT_EQ(app->playingContentType(), -1);

    // The window shows the (empty) root screen.
    ASSERT_NE(app->window(), nullptr);
    EXPECT_TRUE(app->window()->isKeyWindow());
    EXPECT_TRUE(app->window()->isVisible());
    ASSERT_NE(app->rootViewController(), nullptr);
    EXPECT_EQ(app->window()->rootViewController(), app->rootViewController());
    EXPECT_EQ(std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate()), app)
        << "the screens find the application through the application object";

    // The activation right after start-up: no keep-alive, nothing unlocked, no second lock post.
    EXPECT_EQ(app->keepAliveTimer(), nullptr);
    EXPECT_TRUE(parental.posts.empty());

    // A second launch makes nothing anew.
    auto manager = app->getQVContentManager();
    // The repeated call still answers true, but it must keep the same content manager and trace no
    // further step.
    EXPECT_TRUE(app->applicationDidFinishLaunching());
    EXPECT_EQ(app->getQVContentManager(), manager);
    EXPECT_EQ(steps.size(), 18u);
}

TEST_F(AppDelegateTest, GettersOfAFeatureAnswerNothingWhileItIsOff)
{
    launch();
    auto info = loginThroughBackOffice();
    ASSERT_NE(info, nullptr);
    info->setFeaturePlayback(false);
    info->setFeatureMSE(false);
    info->setFeatureRS(false);
    // Only the feature set is applied and setLoginInfo() is not called, which shows that the
    // getters depend on the flags alone and not on a stored login.
    app->updateFeatureSet(info);
    EXPECT_EQ(app->getSharedContentPlayer(), nullptr);
    EXPECT_NE(app->sharedPlayer(), nullptr) << "the player still exists";
    EXPECT_EQ(app->getRemoteScheduleManager(), nullptr);
    EXPECT_FALSE(app->sharedPlayer()->multiScreenIsEnabled());
    // Null means no login, which turns the features on again just as they are right after
    // start-up.
    app->updateFeatureSet(nullptr);
    EXPECT_NE(app->getSharedContentPlayer(), nullptr);
    EXPECT_NE(app->getRemoteScheduleManager(), nullptr);
}

TEST_F(AppDelegateTest, ResumePostsTheLanguageChangeOnlyWhenTheLanguageChanged)
{
    launch();
    PostLog changed(AppDelegate::kApplicationLanguageChangedNotification);
    // One pause followed by one activation, with whatever language is set at that moment.
    auto cycle = [&] {
        app->applicationWillResignActive();
        app->applicationDidBecomeActive();
    };
    cycle();
    EXPECT_EQ(changed.posts.size(), 0u) << "the device language both times";

    app->applicationWillResignActive();
    defaults->setString("applicationLanguage_preference", "de");
    app->applicationDidBecomeActive();
    EXPECT_EQ(changed.posts.size(), 1u);
    // There is no pause in between, so the activation before this one must itself have remembered
    // "de"; otherwise the same change would be announced twice.
    app->applicationDidBecomeActive();
    EXPECT_EQ(changed.posts.size(), 1u) << "a second activation reports the same change once";
    cycle();
    EXPECT_EQ(changed.posts.size(), 1u);

    app->applicationWillResignActive();
    defaults->setString("applicationLanguage_preference", "System_default");
    app->applicationDidBecomeActive();
    EXPECT_EQ(changed.posts.size(), 2u) << "back to the device language";
}

TEST_F(AppDelegateTest, LoginCompletionStoresRePointsConfiguresAndAnnounces)
{
    defaults->setBool("autologon_preference", true);
    // Starts as true so that the false expected below proves that completing the login cleared it.
    defaults->setBool("askForCredentialsNextTime_preference", true);
    launch();
    PostLog completed(AppDelegate::kLoginCompletedNotification);
    auto info = loginThroughBackOffice();
    ASSERT_NE(info, nullptr);
    // Taken after the login but before its completion, so the one extra request expected below can
    // only come from the analytics configuration.
    const size_t globalInfoBefore = requestsTo(kGlobalInfoPath);
    completeLogin(info);

    EXPECT_EQ(app->getLoginInfo(), info);
    EXPECT_EQ(app->getLoginSessionEntry(), info->loginEntry());
    auto settings = UserSettingsManager::sharedManager();
    EXPECT_EQ(settings->accountID(), "subscriber");
    EXPECT_EQ(settings->password(), "secret");
    EXPECT_FALSE(settings->getAskForCredentialsNextTime());
    EXPECT_EQ(settings->currencyCharacter(), "$");
    EXPECT_TRUE(app->isMasterPassAvailable());

    // The device report now counts for this device and customer.
    auto login = info->loginEntry();
    // An ID absent from the login becomes "?", so the comparison fails with a readable value
    // instead of throwing on an empty optional.
    EXPECT_EQ(app->deviceReport()->deviceID(), login->deviceID().value_or("?"));
    EXPECT_EQ(app->deviceReport()->customerID(), login->customerID().value_or("?"));

    // The line-up browser follows the live-TV root of the login.
    auto lineup = app->tvChannelLineUpBrowser();
    EXPECT_EQ(lineup->loginEntry(), login);
    ASSERT_NE(lineup->contentContainerAccessInfo(), nullptr);
    EXPECT_TRUE(lineup->contentContainerAccessInfo()->isEqualToAccessInfo(info->accessInfoObjectFor(kLoginRootLiveTV)));

    // Analytics configured from the configured back office's GetGlobalInfo, synchronously.
    EXPECT_EQ(requestsTo(kGlobalInfoPath), globalInfoBefore + 1);
    EXPECT_EQ(analytics->serverIp(), office->options().analyticsHost);
    EXPECT_EQ(analytics->customerId(), login->customerID().value_or("?"));
    // 104 was logged by start-up and 101 by the login.
    EXPECT_EQ(events, (std::vector<int64_t> { 104, 101 }));

    ASSERT_EQ(completed.posts.size(), 1u);
    const auto* posted = completed.posts[0][AppDelegate::kLoginEntryInfoKey].object();
    ASSERT_NE(posted, nullptr);
    // Compares pointers: observers receive the very object that was passed in, not an equal copy.
    EXPECT_EQ(posted->get<LoginEntryInfo>(), info);

    // The keep-alive every 14400 s, first 14400 s after the login.
    ASSERT_NE(app->keepAliveTimer(), nullptr);
    const size_t before = requestsTo(kKeepAlivePath);
    // Stops at 14399 s, where nothing may have been sent. One more second brings the first request
    // and another 14400 s the second.
    qvtest::advanceMainLoop(clock.clock(), KeepAliveTimer::kInterval - 1);
    EXPECT_EQ(requestsTo(kKeepAlivePath), before);
    EXPECT_TRUE(advanceUntilRequests(1, kKeepAlivePath, before + 1));
    EXPECT_TRUE(advanceUntilRequests(KeepAliveTimer::kInterval, kKeepAlivePath, before + 2));
    EXPECT_EQ(requestsTo(kKeepAlivePath), before + 2);
}

TEST_F(AppDelegateTest, WithoutAutoLogonNoCredentialsAreStored)
{
    defaults->setBool("autologon_preference", false);
    launch();
    completeLogin();
    EXPECT_EQ(UserSettingsManager::sharedManager()->accountID(), std::nullopt);
    EXPECT_EQ(UserSettingsManager::sharedManager()->password(), std::nullopt);
}

TEST_F(AppDelegateTest, AFailedAnalyticsConfigurationDoesNotStopTheLogin)
{
    launch();
    // Only this path fails. The login itself still succeeds, and the login event, the notification
    // and the keep-alive have to follow although analytics stays without a server.
    office->setStatus(kGlobalInfoPath, 500);
    PostLog completed(AppDelegate::kLoginCompletedNotification);
    completeLogin();
    EXPECT_EQ(completed.posts.size(), 1u);
    EXPECT_EQ(analytics->serverIp(), std::nullopt);
    EXPECT_EQ(events, (std::vector<int64_t> { 104, 101 }));
    EXPECT_NE(app->keepAliveTimer(), nullptr);
}

TEST_F(AppDelegateTest, TheAnalyticsRequestBlocksWithoutRunningTheMainLoop)
{
    launch();
    auto info = loginThroughBackOffice();
    ASSERT_NE(info, nullptr);
    // Set after the login so that only the analytics request is slowed. The delay gives the block
    // queued below time to run if the completion pumped the main loop while waiting.
    office->setDelay(kGlobalInfoPath, 0.2);
    bool insideLogin = false;
    // Three outcomes: empty while the block has not run, true if it ran during the completion,
    // false if it ran afterwards. Empty is expected right after the completion and false after the
    // drain.
    std::optional<bool> ranInsideLogin;
    platform::RunLoop::main().perform([&] { ranInsideLogin = insideLogin; });
    const size_t before = requestsTo(kGlobalInfoPath);
    insideLogin = true;
    completeLogin(info);
    insideLogin = false;
    EXPECT_EQ(requestsTo(kGlobalInfoPath), before + 1) << "answered before the login completion returned";
    EXPECT_FALSE(ranInsideLogin.has_value()) << "no main-thread work ran during the synchronous request";
    // Also needed because the queued block refers to local variables and must have run before they
    // go out of scope.
    qvtest::drainMainLoop();
    EXPECT_EQ(ranInsideLogin, false);
}

TEST_F(AppDelegateTest, ResumingTwiceRunsOneKeepAliveTimer)
{
    launch();
    completeLogin();
    const size_t before = requestsTo(kKeepAlivePath);
    // Sets the old and new timers apart. The login's timer is due at 14400 s and the one restarted
    // by the activation at 14500 s. The advance below ends at 14499 s, so a request by then would
    // come from the old timer.
    qvtest::advanceMainLoop(clock.clock(), 100);
    app->applicationDidBecomeActive();
    app->applicationDidBecomeActive();  // activation reported twice, no deactivation between
    // The new timer first fires 14400 s after the activation, alone.
    qvtest::advanceMainLoop(clock.clock(), KeepAliveTimer::kInterval - 1);
    EXPECT_EQ(requestsTo(kKeepAlivePath), before);
    EXPECT_TRUE(advanceUntilRequests(1, kKeepAlivePath, before + 1));
    EXPECT_TRUE(advanceUntilRequests(KeepAliveTimer::kInterval, kKeepAlivePath, before + 2));
    // The condition never holds, so this simply pumps the loop for the full 0.3 to let a stray
    // request arrive; the result is ignored on purpose. Other tests use the same idiom before
    // checking that nothing was sent.
    qvtest::runMainLoopUntil([] { return false; }, 0.3);  // a second timer's request would show up now
    EXPECT_EQ(requestsTo(kKeepAlivePath), before + 2);

    // Pausing stops it.
    app->applicationWillResignActive();
    EXPECT_EQ(app->keepAliveTimer(), nullptr);
    // Two whole intervals, enough for a timer that survived the pause to fire.
    qvtest::advanceMainLoop(clock.clock(), 2 * KeepAliveTimer::kInterval);
    qvtest::runMainLoopUntil([] { return false; }, 0.3);
    EXPECT_EQ(requestsTo(kKeepAlivePath), before + 2);
}

TEST_F(AppDelegateTest, LogoutResetsTheServicesAndAnnouncesWithoutUserInfo)
{
    launch();
    completeLogin();
    // Made after the login, so the single post expected below is the logout's.
    PostLog completed(AppDelegate::kLoginCompletedNotification);
    app->updateFeatureSet(nullptr);
    app->setLoginInfo(nullptr);
    EXPECT_EQ(app->getLoginInfo(), nullptr);
    EXPECT_EQ(app->getLoginSessionEntry(), nullptr);
    EXPECT_EQ(app->keepAliveTimer(), nullptr);
    EXPECT_FALSE(app->isMasterPassAvailable());
    EXPECT_FALSE(app->getQVThemeManager()->isResourceCollected());
    EXPECT_FALSE(app->rsManager()->isRunning());
    EXPECT_EQ(app->tvChannelLineUpBrowser()->loginEntry(), nullptr);
    EXPECT_EQ(app->tvChannelLineUpBrowser()->contentContainerAccessInfo(), nullptr);
    EXPECT_EQ(analytics->serverIp(), std::nullopt);
    ASSERT_EQ(completed.posts.size(), 1u);
    // The missing user info is how an observer tells a logout from a login, which carries the
    // login under kLoginEntryInfoKey.
    EXPECT_TRUE(completed.posts[0].isNull());
    EXPECT_EQ(events, (std::vector<int64_t> { 104, 101 })) << "no login event for a logout";
}

// One row of the expiry table: the cookie the notification carries and whether it must end the
// session. The name only labels failures.
struct ExpiryCase {
    const char* name;
    enum Cookie { Current, Old, Empty, Missing } cookie;
    bool logsOut;
};

class SessionExpiryTest : public AppDelegateTest, public testing::WithParamInterface<ExpiryCase> { };

TEST_P(SessionExpiryTest, OnlyTheCurrentSessionsCookieLogsOut)
{
    const auto& c = GetParam();
    launch();
    auto info = completeLogin();
    ASSERT_NE(info, nullptr);
    PostLog aborted { std::string(kAbortPlaybackNotification) };
    // Stays empty for Missing, so that case posts a dictionary without the cookie key.
    platform::Value::Dictionary userInfo;
    if (c.cookie == ExpiryCase::Current)
        userInfo[kQVSessionExpiredCookie] = platform::Value(*info->loginEntry()->session());
    if (c.cookie == ExpiryCase::Old) userInfo[kQVSessionExpiredCookie] = platform::Value(std::string("JSESSIONID=old"));
    if (c.cookie == ExpiryCase::Empty) {
        // The application holds this same login object, so the change empties its current session
        // as well.
        info->loginEntry()->setSession(std::string());  // even an empty session does not match ""
        userInfo[kQVSessionExpiredCookie] = platform::Value(std::string());
    }
    // The join guarantees that the post is over before the loop is drained. The handler only
    // queues its work for the main thread; if it waited for that work, the join would deadlock, as
    // the main thread is blocked here.
    std::thread([&] {  // the request layer posts on a worker thread
        platform::NotificationCenter::defaultCenter().post(kQVSessionExpired, nullptr, platform::Value(userInfo));
    })
        .join();
    qvtest::drainMainLoop();

    EXPECT_EQ(app->getLoginInfo() == nullptr, c.logsOut) << c.name;
    EXPECT_EQ(aborted.posts.size(), c.logsOut ? 1u : 0u) << c.name;
    EXPECT_EQ(app->sessionExpiredAlertView() != nullptr, c.logsOut) << c.name;
    EXPECT_EQ(app->keepAliveTimer(), nullptr) << c.name << ": the keep-alive stops whatever the cookie";
    EXPECT_FALSE(app->rsManager()->isRunning()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SessionExpiryTest,
    testing::Values(ExpiryCase { "the current session's cookie", ExpiryCase::Current, true },
        ExpiryCase { "an older session's cookie", ExpiryCase::Old, false },
        ExpiryCase { "an empty cookie", ExpiryCase::Empty, false },
        ExpiryCase { "no cookie at all", ExpiryCase::Missing, false }));

TEST_F(AppDelegateTest, TwoForbiddenRepliesLogOutOnceWithOneAlert)
{
    launch();
    completeLogin();
    PostLog completed(AppDelegate::kLoginCompletedNotification);
    // From here on the office refuses the session, so the keep-alive replies themselves set off
    // the expiry instead of a posted notification.
    office->expireSessions();
    const size_t before = requestsTo(kKeepAlivePath);
    // Called directly, so no clock advance of 14400 s is needed. Both requests leave before the
    // first reply can be handled on the main thread, so both carry a cookie that is still current.
    app->keepAliveTimerFired();
    app->keepAliveTimerFired();  // both carry the current cookie
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return requestsTo(kKeepAlivePath) >= before + 2; }));
    ASSERT_TRUE(qvtest::runMainLoopUntil(
        [&] { return app->getQVContentManager()->restRequestsManager() != nullptr && !completed.posts.empty(); }));
    qvtest::runMainLoopUntil([] { return false; }, 0.5);  // the second 403's hop arrives too

    EXPECT_EQ(app->getLoginInfo(), nullptr);
    // By the second hop the login is already gone, and a cookie never matches an absent login, so
    // nothing is ended or announced again.
    EXPECT_EQ(completed.posts.size(), 1u) << "one logout";
    ASSERT_NE(app->sessionExpiredAlertView(), nullptr);
    EXPECT_EQ(ui::AlertView::visibleAlert(), app->sessionExpiredAlertView());
    EXPECT_EQ(ui::AlertView::queuedAlertCount(), 0u) << "one alert";

    // Dismissing it asks the root screen for the login screen and forgets the alert.
    app->sessionExpiredAlertView()->dismissWithClickedButtonIndex(0, false);
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(app->sessionExpiredAlertView(), nullptr);
}

// The playback monitor with a login whose device report is selected, and a content in the player.
class DeviceReportMonitorTest : public AppDelegateTest {
protected:
    std::shared_ptr<LoginEntryInfo> loginAndPlay(double reportInterval)
    {
        launch();
        auto info = loginThroughBackOffice();
        if (!info) return nullptr;
        // Has to be on the login before completeLogin() hands it over.
        info->setDeviceReportTimeInterval(reportInterval);
        completeLogin(info);
        // Through the hub, with the asset as its own (unrestricted) parental data: the parental
        // monitor stops anything else.
        auto asset = qvtest::playable(1, "asset-1", std::string("http://127.0.0.1:9/asset.m3u8"));
        asset->setAccessInfo(AccessInfo::accessInfoWithContentID(
            std::string("as-1"), std::nullopt, std::string("/api/content/asset/1"), std::nullopt, std::nullopt));
        app->playContent(asset, asset, asset, "PLAY_FROM_UI");
        return info;
    }
    // Runs the monitor n times (5 s apart).
    void runMonitor(int times)
    {
        // Goes in steps of one interval because the monitor arms its next run anew each time; a
        // single long jump could give fewer runs than the time suggests.
        for (int i = 0; i < times; ++i)
            qvtest::advanceMainLoop(clock.clock(), DeviceReportMonitor::kInterval);
    }
};

TEST_F(DeviceReportMonitorTest, ReportsAtTheLoginsIntervalAndCountsPlayTime)
{
    ASSERT_NE(loginAndPlay(300), nullptr);
    ASSERT_TRUE(app->sharedPlayer()->isPlayerAttachedToConntent());
    // The baselines are taken once playback has started, so the checks below measure only what the
    // monitor adds.
    const int64_t counterAfterStart = app->deviceReport()->currentSessionCounter();
    const int64_t timeBefore = app->deviceReport()->currentSessionTime();
    const std::string storedAtLogin = fileText(reportFile());
    const size_t reportsBefore = requestsTo(kReportPath);

    // The play time grows by the 5 s interval on each run, and this first run also sends a report.
    runMonitor(1);
    EXPECT_EQ(app->deviceReport()->currentSessionTime(), timeBefore + 5);
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return requestsTo(kReportPath) == reportsBefore + 1; }))
        << "the first report goes on the first run after playback starts";
    // 60 runs in all give 300 s of play time, but the first report went out at 5 s, so only 295 s
    // have passed since then and no second one is due.
    runMonitor(59);  // up to 295 s after the first report
    EXPECT_EQ(app->deviceReport()->currentSessionTime(), timeBefore + 300);
    qvtest::runMainLoopUntil([] { return false; }, 0.3);
    EXPECT_EQ(requestsTo(kReportPath), reportsBefore + 1);
    // Run 61, at 305 s, is exactly 300 s after the first report.
    runMonitor(1);  // 300 s after the first
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return requestsTo(kReportPath) == reportsBefore + 2; }));
    EXPECT_EQ(fileText(reportFile()), storedAtLogin) << "fewer than 600 s between reports: the monitor stores nothing";
    EXPECT_EQ(app->deviceReport()->currentSessionCounter(), counterAfterStart) << "one start, counted once";

    const auto last = office->requestsTo(kReportPath).back();
    // The second report must carry the play time including its own run: 61 runs of 5 s are 305 s.
    EXPECT_NE(last.body.find(std::to_string(timeBefore + 305)), std::string::npos) << last.body;
}

TEST_F(DeviceReportMonitorTest, ANullIntervalNeverReportsAndStoresEveryRun)
{
    ASSERT_NE(loginAndPlay(0), nullptr);
    const size_t reportsBefore = requestsTo(kReportPath);
    std::string stored = fileText(reportFile());
    // Each run is compared with the text of the run before, not with the first one, so a single
    // store followed by none would fail.
    for (int i = 0; i < 3; ++i) {
        runMonitor(1);
        const std::string now = fileText(reportFile());
        EXPECT_NE(now, stored) << "run " << i << " stores the grown play time";
        stored = now;
    }
    qvtest::runMainLoopUntil([] { return false; }, 0.3);
    EXPECT_EQ(requestsTo(kReportPath), reportsBefore);
}

TEST_F(DeviceReportMonitorTest, DataOfAnotherDeviceOrCustomerIsNeitherCountedNorSent)
{
    ASSERT_NE(loginAndPlay(300), nullptr);
    // Replaces the IDs that the login gave the report, so they no longer match the current login
    // although the content is still playing.
    app->deviceReport()->startupWithCounter(0, 0, "other-device", "other-customer");
    const int64_t timeBefore = app->deviceReport()->currentSessionTime();
    const size_t reportsBefore = requestsTo(kReportPath);
    runMonitor(3);
    qvtest::runMainLoopUntil([] { return false; }, 0.3);
    // Three runs would have added 15 s if the data had been taken as the current customer's.
    EXPECT_EQ(app->deviceReport()->currentSessionTime(), timeBefore);
    EXPECT_EQ(requestsTo(kReportPath), reportsBefore);
}

TEST_F(DeviceReportMonitorTest, LoggedOutTheMonitorOnlyReArmsItself)
{
    launch();
    const int64_t timeBefore = app->deviceReport()->currentSessionTime();
    runMonitor(4);
    EXPECT_EQ(app->deviceReport()->currentSessionTime(), timeBefore);
    // A fire date of at least 0 is taken as a sign that a timer is waiting on the main loop.
    EXPECT_GE(platform::RunLoop::main().nextFireDate(), 0) << "the next run is armed";
}

}  // namespace

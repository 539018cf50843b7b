/*
 * Checks the embedded demo end to end: the real application is built against an operator running
 * in the same process, and the login screen is used as a user would. The fixture starts the demo
 * first, since the trust, settings and services that follow are derived from what it publishes.
 * Each test then either inspects those settings directly or calls launch() and works through the
 * view controllers. Much of the state involved belongs to the process (environment, keychain,
 * shared settings, server trust), so set-up and teardown handle it explicitly and in a fixed
 * order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AppDelegate.h"
#include "app/EmbeddedDemo.h"
#include "app/LoginViewController.h"
#include "app/RootViewController.h"
#include "client/analytics/QVAnalyticsEventLogger.h"
#include "client/analytics/QVAnalyticsManager.h"
#include "client/net/QVURLConnection.h"
#include "client/reports/DeviceReportManager.h"
#include "client/xml/QVXMLReader.h"
#include "demo/DemoCertificates.h"
#include "demo/DemoOperator.h"
#include "multiscreen/MSEConnector.h"
#include "platform/Clock.h"
#include "platform/Keychain.h"
#include "platform/Reachability.h"
#include "platform/UserDefaults.h"
#include "scheduler/RSManager.h"
#include "shell/UserSettingsManager.h"
#include "testing/MainLoopPump.h"
#include "testing/ScopedEnv.h"
#include "testing/TempFolder.h"
#include "ui/AlertView.h"
#include "ui/Button.h"
#include "ui/ScriptedMoviePlayer.h"
#include "ui/TextField.h"
#include "ui/Window.h"

namespace {

// Every host answers reachable: the check is not under test here.
class ReachableSource : public platform::ReachabilityStatusSource {
public:
    platform::NetworkStatus status(const std::string&) override { return platform::NetworkStatus::ReachableViaWiFi; }
};

// The application as the program builds it when nothing names a back office: the demo operator
// started inside the process, the settings read from the environment it set.
class EmbeddedDemoTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Credentials left in the keychain by an earlier run would be offered in place of the demo
        // account, or fill the password field that one test expects to be empty.
        for (const char* account : { "accountID", "password", "rsPassword" })
            ASSERT_TRUE(platform::Keychain::remove("customerInfo", account));
        std::string why;
        demo = EmbeddedDemo::start(why);
        ASSERT_NE(demo, nullptr) << why;
        // Has to follow start(): the default trust is taken again here so that it picks up the
        // anchor and subject the demo has just put in the environment.
        QVURLConnection::setServerTrust(QVURLConnection::defaultServerTrust());
        UserSettingsManager::Environment environment;
        environment.userDefaults = defaults.get();
        // Replaces the shared manager with one on this test's own defaults file, so the user's
        // stored settings neither influence the test nor get changed by it.
        UserSettingsManager::resetSharedManagerForTesting(environment);

        // Runs before launch(), which hands these services to the application.
        demo->configure(services);
        services.contentManagerThreads = 2;
        services.moviePlayer = ui::ScriptedMoviePlayer::make();
        services.deviceReport = DeviceReportManager::deviceReportManagerWithFilePath(folder / "DeviceReports.plist");
        services.analytics = QVAnalyticsManager::analyticsManager();
        services.analytics->setEventLogger(QVAnalyticsEventLogger::analyticsEventLogger());
        // Swallows analytics events, so nothing is passed on from here.
        services.logEvent = [](const platform::Value::Dictionary&) { };
        services.reachability = [](const std::string& host) {
            return platform::Reachability::reachabilityWithSource(std::make_shared<ReachableSource>(), host);
        };
    }

    // Takes things down in reverse order of use: the application stops while the demo can still
    // answer it, the main loop is drained of work already queued, and only then does the demo go.
    void TearDown() override
    {
        if (app) app->pauseTheApplication();
        app.reset();
        qvtest::drainMainLoop();
        // Loops because another alert may become visible once one is dismissed; the second drain
        // then runs whatever the dismissals queued.
        while (auto alert = ui::AlertView::visibleAlert())
            alert->dismissWithClickedButtonIndex(0, false);
        qvtest::drainMainLoop();
        demo.reset();
        // The manager was given a raw pointer to defaults, a member that is destroyed after
        // TearDown, so it must be let go here.
        UserSettingsManager::resetSharedManagerForTesting();
        QVXMLReader::setBackOfficeNamespaceURI("");
        QVURLConnection::setServerTrust(QVURLConnection::defaultServerTrust());
    }

    // Goes through the start-up calls in the order of a real launch and keeps the two controllers
    // the tests read. Anything the login screen should find stored has to be saved before this
    // call.
    void launch()
    {
        app = AppDelegate::appDelegate(services);
        ASSERT_TRUE(app->applicationDidFinishLaunching());
        root = app->rootViewController();
        login = root->loginViewController();
        app->applicationDidBecomeActive();
    }

    platform::ScopedManualClock clock;
    qvtest::TempFolder folder { "embedded-demo" };
    // These four guards cover the variables that start() overwrites. As members they are built
    // before SetUp and destroyed after TearDown, so they enclose the demo's whole life.
    qvtest::ScopedEnv address { "QV_BACKOFFICE_ADDRESS", nullptr };
    qvtest::ScopedEnv port { "QV_BACKOFFICE_PORT", nullptr };
    qvtest::ScopedEnv anchor { "QV_SERVER_ANCHOR", nullptr };
    qvtest::ScopedEnv subject { "QV_SERVER_SUBJECT", nullptr };
    // Must stay declared after folder, since members are initialised in declaration order and this
    // one uses its path.
    std::unique_ptr<platform::UserDefaults> defaults = std::make_unique<platform::UserDefaults>(folder / "defaults.plist");
    std::unique_ptr<EmbeddedDemo> demo;
    AppDelegate::Services services;
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<RootViewController> root;
    std::shared_ptr<LoginViewController> login;
};

TEST_F(EmbeddedDemoTest, PointsTheSettingsAtTheDemoOnLoopbackThroughItsAnchor)
{
    EXPECT_TRUE(EmbeddedDemo::backOfficeConfigured()) << "once started, the demo is the configured back office";
    auto settings = UserSettingsManager::sharedManager();
    EXPECT_EQ(settings->getServerAddress(), "https://127.0.0.1");
    EXPECT_EQ(settings->getServerPort(), std::to_string(demo->demoOperator().serverPort()));
    const auto trust = QVURLConnection::serverTrust();
    EXPECT_EQ(trust.anchorPath, demo->demoOperator().anchorCertificatePath());
    EXPECT_EQ(trust.expectedSubject, demo::DemoCertificates::kServerSubject);
    EXPECT_EQ(demo->demoOperator().setTopBoxAddress().rfind("127.", 0), 0u);
    EXPECT_EQ(services.configuration.mseListenerPort, demo->demoOperator().setTopBoxPort());
    EXPECT_EQ(services.mseOptions.bindAddress, "127.0.0.1");
    // The provider returns an optional, so an empty result fails this comparison as well.
    EXPECT_EQ(services.mseOptions.broadcastAddress(), demo->demoOperator().setTopBoxAddress())
        << "discovery goes to the box, not to a subnet";
}

TEST_F(EmbeddedDemoTest, LoginScreenOffersTheDemoAndOneClickLogsInWithRecordingsAndTheBox)
{
    launch();
    ASSERT_TRUE(root->isLoginDialogPresented());
    EXPECT_EQ(login->serverAddressField()->text(), demo->serverText());
    EXPECT_EQ(login->accountIdField()->text(), demo->demoOperator().account().accountId);
    EXPECT_EQ(login->passwordField()->text(), demo->demoOperator().account().password);

    auto window = app->window();
    // Converts the button's centre to window coordinates and taps there, so the touch takes the
    // window's route to the button instead of calling its action directly.
    window->tap(login->loginButton()->convertRectTo(login->loginButton()->bounds(), window.get()).center());
    // The answers come from the demo's own threads, so the main loop has to keep running until the
    // dialog closes.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !root->isLoginDialogPresented(); }))
        << "the remote-scheduler step passes by itself with the demo's password";
    ASSERT_NE(app->getLoginInfo(), nullptr);
    std::vector<std::string> titles;
    for (const auto& controller : root->viewControllers())
        titles.push_back(controller->title());
    // Compares the whole list, so an extra, missing or reordered tab fails.
    EXPECT_EQ(titles, (std::vector<std::string> { "Live TV", "On Demand", "Recordings", "Search" }));
    ASSERT_NE(app->getRemoteScheduleManager(), nullptr);
    EXPECT_TRUE(app->getRemoteScheduleManager()->sessionId().has_value()) << "signed in to the remote scheduler";

    ASSERT_NE(app->mseConnector(), nullptr);
    // Discovery is asynchronous too; the wait ends as soon as exactly one device is listed.
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return app->mseConnector()->mseDevices().size() == 1; }))
        << "discovery finds the demo's box on loopback";
}

TEST_F(EmbeddedDemoTest, StoredCredentialsOfTheUserComeBeforeTheDemoAccount)
{
    // The stored server is the demo's own, so the differing login name alone shows which source
    // won.
    UserSettingsManager::sharedManager()->setLastUsedServer(demo->serverText());
    UserSettingsManager::sharedManager()->setLastUsedLoginName("someone");
    launch();
    ASSERT_TRUE(root->isLoginDialogPresented());
    EXPECT_EQ(login->accountIdField()->text(), "someone");
    // The demo's password must not be paired with another user's name, and SetUp removed any
    // stored one.
    EXPECT_EQ(login->passwordField()->text(), "");
}

}  // namespace

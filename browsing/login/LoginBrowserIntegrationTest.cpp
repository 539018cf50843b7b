/*
 * Runs complete logins over HTTPS on loopback against a scripted back office and checks both what
 * the login browser reports and which requests the office received. The fixture starts the office,
 * builds a content manager and a login browser on top of it, and a test then scripts accounts or
 * faults before it starts a login. Outcomes arrive on worker threads, so the recorder stores them
 * under a lock and the test thread waits on its condition variable. The theme source and the
 * line-up collector have fakes that can hold a login at a known step. Server trust, XML namespace
 * and device values are static settings, set for each office and put back in TearDown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "browsing/login/LoginBrowser.h"
#include "browsing/login/LoginBrowserDelegate.h"
#include "browsing/login/LoginBrowserThemeSource.h"
#include "browsing/login/LoginEntryInfo.h"
#include "browsing/viewmodels/AccessInfo.h"
#include "client/cache/NetworkRequestDB.h"
#include "client/model/QVContentEntryLogin.h"
#include "client/net/QVNetworkRequestTask.h"
#include "client/net/QVRESTRequest.h"
#include "client/net/QVURLConnection.h"
#include "client/requests/QVContentManager.h"
#include "client/requests/QVNetworkRequestsManager.h"
#include "client/requests/QVNetworkTaskCreator.h"
#include "client/theme/QVThemeManager.h"
#include "client/xml/QVXMLReader.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "testing/FakeBackOffice.h"

using qvtest::FakeAccount;
using qvtest::FakeBackOffice;
using qvtest::FakeBackOfficeOptions;

namespace {

// Request paths recorded by the office carry this prefix, while the catalogue's URIs do not, so it
// is put in front wherever the two are compared or a fault is placed.
constexpr const char* kRoot = "/orb-ws-client";

// The login screen's side: records the outcomes the login browser reports.
class LoginRecorder : public LoginBrowserDelegate {
public:
    // One reported outcome. The two callbacks fill either info or error, never both, so a test
    // tells success from failure by looking at error.
    struct Outcome {
        std::shared_ptr<LoginEntryInfo> info;
        std::optional<platform::Error> error;
        // Read from the platform clock at the moment of the report, so under a manual clock it
        // shows how much simulated time the login took.
        double clockTime = 0;
    };

    void loginBrowserLoginInfoIsUpdated(LoginBrowser&, std::shared_ptr<LoginEntryInfo> info) override
    {
        record({ std::move(info), std::nullopt, platform::Clock::current().now() });
    }
    void loginBrowserRequestPresentError(LoginBrowser&, const platform::Error& error) override
    {
        record({ nullptr, error, platform::Clock::current().now() });
    }

    // Counts every outcome since the recorder was made, not only new ones: after one login, the
    // next must be awaited with a count of 2. The limit is real time, so it still expires under a
    // manual clock. Tests also call it with a short limit and expect false, to show that no
    // further outcome comes.
    bool waitFor(size_t count, double realSeconds = 20)
    {
        std::unique_lock guard(lock_);
        return changed_.wait_for(
            guard, std::chrono::duration<double>(realSeconds), [&] { return outcomes_.size() >= count; });
    }
    // Answers a copy, so a test can index it without the lock while a worker may still be adding
    // an outcome.
    std::vector<Outcome> outcomes()
    {
        std::lock_guard guard(lock_);
        return outcomes_;
    }

private:
    // Both callbacks end here, on whichever thread reported. The outcome is stored before the
    // notification, so a waiter that wakes finds it counted.
    void record(Outcome outcome)
    {
        std::lock_guard guard(lock_);
        outcomes_.push_back(std::move(outcome));
        changed_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Outcome> outcomes_;
};

// A theme manager that records what it is asked and can hold the download until released.
class RecordingThemeSource : public LoginBrowserThemeSource {
public:
    struct Call {
        std::string server, path, version;
        std::optional<std::string> cookie;
    };

    bool isResourceCollected() const override { return false; }
    // The paths the tests expect differ from this one only in the third segment: a theme version
    // of 7.2 gives /download/theme/7.2/iOS/iPad_Theme.tar, and a localization id of fr gives
    // /download/theme/fr/iOS/iPad_Theme.tar.
    std::string themeURI() const override { return "/download/theme/default/iOS/iPad_Theme.tar"; }
    bool collectAllResourcesFrom(const std::string& server, const std::string& themePath,
        const std::string& themeVersion, const std::optional<std::string>& cookie) override
    {
        std::unique_lock guard(lock_);
        // Recorded before the wait below, so waitForCall can answer true while the download is
        // still being held.
        calls_.push_back({ server, themePath, themeVersion, cookie });
        changed_.notify_all();
        // Blocks the calling worker for as long as the source is held and returns at once
        // otherwise. Waiting gives up the mutex, which is what lets release and calls run
        // meanwhile.
        changed_.wait(guard, [&] { return !holding_; });
        return false;  // the login never looks at it
    }

    // Must be called before the login reaches its theme step, since a call that has already passed
    // the wait is not stopped. Nobody is notified because no waiter waits for holding to begin.
    void hold()
    {
        std::lock_guard guard(lock_);
        holding_ = true;
    }
    // Lets a held download return and leaves later ones unheld. Calling it when nothing is held
    // does no harm, which TearDown relies on.
    void release()
    {
        std::lock_guard guard(lock_);
        holding_ = false;
        changed_.notify_all();
    }
    // Looks at all the calls since the source was made, so it can only be used to wait for the
    // first one.
    bool waitForCall(double realSeconds = 20)
    {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::duration<double>(realSeconds), [&] { return !calls_.empty(); });
    }
    std::vector<Call> calls()
    {
        std::lock_guard guard(lock_);
        return calls_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<Call> calls_;
    bool holding_ = false;
};

// A line-up collector the test finishes by hand.
class HeldLineupCollector : public LoginBrowserLineupCollector {
public:
    // Only stores the line-up and the callback. The login stays in its collecting step until the
    // test calls finish.
    void startCollecting(
        std::shared_ptr<AccessInfo> lineup, std::shared_ptr<QVContentEntryLogin>, Finished finished) override
    {
        std::lock_guard guard(lock_);
        lineup_ = std::move(lineup);
        finished_ = std::move(finished);
        changed_.notify_all();
    }
    // Drops the callback, so a finish that comes after the browser has stopped the collector
    // reports nothing.
    void stopCollecting() override
    {
        std::lock_guard guard(lock_);
        finished_ = nullptr;
    }
    // True only while a callback is stored: after finish or stopCollecting it waits for the next
    // start.
    bool waitForStart(double realSeconds = 20)
    {
        std::unique_lock guard(lock_);
        return changed_.wait_for(
            guard, std::chrono::duration<double>(realSeconds), [&] { return finished_ != nullptr; });
    }
    void finish(bool collected)
    {
        Finished finished;
        {
            std::lock_guard guard(lock_);
            // Taking the callback out under the lock makes it run at most once per start: a second
            // finish finds it empty.
            std::swap(finished, finished_);
        }
        // Called with the lock released, because the callback enters the browser, which may call
        // stopCollecting on this collector; the mutex is not recursive and would deadlock.
        if (finished) finished(*this, collected);
    }
    // Still answers the last line-up after finish or stopCollecting, since those clear only the
    // callback.
    std::shared_ptr<AccessInfo> lineup()
    {
        std::lock_guard guard(lock_);
        return lineup_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::shared_ptr<AccessInfo> lineup_;
    Finished finished_;
};

// The account most tests start from and then alter. The values set here reappear in the first
// test's expectations, such as the playback counter 7 and time 420, so a change here must be made
// there too. What is not set keeps the FakeAccount default.
FakeAccount premiumAccount()
{
    FakeAccount account;
    account.rsEndPoint = "http://127.0.0.1:9/rs";
    account.blockUnrated = true;
    account.violence = true;
    account.playbackCounter = 7;
    account.playbackTime = 420;
    account.subAccounts = { { "kid", "kid-login", "kid-pass", "0000" } };
    return account;
}

// The whole login over HTTPS on loopback against the scripted back office.
class LoginBrowserIntegrationTest : public testing::Test {
protected:
    void SetUp() override
    {
        FakeBackOfficeOptions options;
        options.accounts = { premiumAccount() };
        startOffice(options);
    }

    // Replaces the whole setup. The browser and its manager go before the old office, so neither
    // outlives the server it talks to, and the static settings are then taken from the new office
    // before a manager is built.
    void startOffice(FakeBackOfficeOptions options)
    {
        browser.reset();
        manager.reset();
        office = FakeBackOffice::start(std::move(options));
        // The connection has to accept the certificate of this very office, so the trust is taken
        // from the running instance and must be set again for each one.
        QVURLConnection::setServerTrust(office->serverTrust());
        QVXMLReader::setBackOfficeNamespaceURI(office->options().namespaceURI);
        // Fixed device values, so what the login sends about the device does not depend on the
        // machine running the tests.
        QVNetworkTaskCreator::setDeviceValuesSource([] {
            return QVNetworkTaskCreator::DeviceBodyValues { "127.0.0.1", "0A0B04050E0E",
                "00000000000000000000000000000000", "Test tablet", "tablet", "Apple", "Linux", "iPad", "6.1" };
        });
        useManager(QVContentManager::qvContentManagerWithThreadPoolSize(2));
    }

    // Puts a fresh browser on the given manager. Tests that need their own exchange or a held
    // line-up call it again after SetUp. The parameter is a copy, so passing the fixture's own
    // manager is fine.
    void useManager(std::shared_ptr<QVContentManager> newManager)
    {
        browser.reset();
        manager = std::move(newManager);
        // Clears the manager's stored request records, so nothing left by an earlier test can
        // influence the requests counted in this one.
        manager->restRequestsManager()->cleanupAllDBRecords();
        // The held collector is looked at only here, so a test must set heldLineup before it calls
        // useManager; setting it later leaves the browser with the default collector.
        if (heldLineup)
            browser = LoginBrowser::loginBrowser(manager, [held = heldLineup](std::shared_ptr<QVContentManager>) {
                // Each call of the factory answers the same collector, so the pointer the test
                // holds is the one the browser is waiting on.
                return std::static_pointer_cast<LoginBrowserLineupCollector>(held);
            });
        else
            browser = LoginBrowser::loginBrowser(manager);
        browser->setThemeManager(theme);
    }

    void TearDown() override
    {
        // Comes first because a test that stops at a failed ASSERT may leave a worker blocked in
        // the held theme download.
        theme->release();
        browser.reset();
        manager.reset();
        office.reset();
        // These settings are static and would otherwise reach into the next test with the values
        // of an office that is gone.
        QVNetworkTaskCreator::setDeviceValuesSource({});
        QVXMLReader::setBackOfficeNamespaceURI("");
        QVURLConnection::setServerTrust(QVURLConnection::defaultServerTrust());
    }

    // Follows the order the login screen uses: uninitialize, initialize, getLoginInfo. The browser
    // keeps its delegate only weakly, so a recorder passed as the last argument must be kept alive
    // by the test itself.
    void start(const std::string& account = "subscriber", const std::string& password = "secret",
        const std::shared_ptr<LoginRecorder>& to = nullptr)
    {
        browser->uninitializeLoginBrowser();
        browser->initializeLoginBrowser(to ? to : recorder, "https://127.0.0.1", std::to_string(office->port()),
            account, password, "uuid-tablet-1", "1.0.7");
        EXPECT_EQ(browser->getLoginInfo(), nullptr) << "the outcome comes through the delegate";
    }

    // Logs in and answers the login entry info, failing the test on an error.
    std::shared_ptr<LoginEntryInfo> login(const std::string& account = "subscriber")
    {
        // The recorder gathers outcomes over the whole test. For a second login this is 1, so the
        // wait is for 2 outcomes and the result is read at index 1.
        const size_t before = recorder->outcomes().size();
        start(account);
        EXPECT_TRUE(recorder->waitFor(before + 1));
        auto outcomes = recorder->outcomes();
        // The expectation above does not end the function, so a login that never reported must be
        // caught here before the vector is indexed.
        if (outcomes.size() <= before) return nullptr;
        // The streamed text is evaluated only when the expectation fails, so the error is
        // dereferenced only when there is one.
        EXPECT_FALSE(outcomes[before].error) << outcomes[before].error->domain << " " << outcomes[before].error->code;
        return outcomes[before].info;
    }

    // Reads the first outcome of the recorder, so it fits only the first login of a test.
    platform::Error loginError(const std::string& account = "subscriber", const std::string& password = "secret")
    {
        start(account, password);
        EXPECT_TRUE(recorder->waitFor(1));
        auto outcomes = recorder->outcomes();
        if (outcomes.empty() || !outcomes[0].error) {
            ADD_FAILURE() << "the login did not fail";
            // ADD_FAILURE marks the test as failed but lets it run on, hence the empty error for
            // the caller to compare.
            return {};
        }
        return *outcomes[0].error;
    }

    // Counts since the office started, across all logins of the test. Tests with several logins
    // take the number before the later one and compare.
    size_t requestCount(const std::string& call) const { return office->requestsTo(kRoot + call).size(); }
    // The path goes on after customerByMac/ with a part that varies, so requests are matched by
    // prefix: rfind from position 0 answers 0 only when the path starts with it.
    size_t customerRequests() const
    {
        size_t count = 0;
        for (const auto& request : office->requests())
            count += request.path.rfind(std::string(kRoot) + "/api/userdata/customerByMac/", 0) == 0;
        return count;
    }

    // Answers a set, so comparisons do not depend on the order in which the info lists its root
    // objects.
    static std::set<std::string> keysOf(const LoginEntryInfo& info)
    {
        std::set<std::string> keys;
        for (const auto& [key, value] : info.rootAccessInfoObjects())
            keys.insert(key);
        return keys;
    }

    std::unique_ptr<FakeBackOffice> office;
    std::shared_ptr<QVContentManager> manager;
    std::shared_ptr<LoginBrowser> browser;
    std::shared_ptr<LoginRecorder> recorder = std::make_shared<LoginRecorder>();
    std::shared_ptr<RecordingThemeSource> theme = std::make_shared<RecordingThemeSource>();
    // Null unless a test wants to finish the line-up itself; read by useManager.
    std::shared_ptr<HeldLineupCollector> heldLineup;
};

TEST_F(LoginBrowserIntegrationTest, ANormalLoginYieldsEveryRootFeatureAndTheFollowData)
{
    auto info = login();
    ASSERT_TRUE(info);

    const auto& catalogue = office->catalogue();
    // The later tests show which keys go together: without live TV 0 and 130 are missing, with a
    // failed on-demand probe 1 and 129 are, and a package of only the catalog and playback loses
    // 128 as well as the live-TV pair.
    EXPECT_EQ(keysOf(*info), (std::set<std::string> { "0", "1", "128", "129", "130" }));
    auto live = info->accessInfoObjectFor(kLoginRootLiveTV);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->getURI(), catalogue.liveRoot().getURI);
    EXPECT_EQ(live->browseURI(), catalogue.liveRoot().browseURI);
    auto onDemand = info->accessInfoObjectFor(kLoginRootOnDemand);
    ASSERT_TRUE(onDemand);
    EXPECT_EQ(onDemand->getURI(), catalogue.onDemandRoot().getURI);
    EXPECT_EQ(onDemand->browseURI(), catalogue.onDemandRoot().browseURI);
    EXPECT_EQ(info->accessInfoObjectFor(kLoginRootOnDemandSearch)->browseURI(), "/api/search/vod");
    // Search and recommendations are entered by browsing alone, so they have a browse URI but no
    // get URI, unlike the two roots above.
    EXPECT_EQ(info->accessInfoObjectFor(kLoginRootOnDemandSearch)->getURI(), std::nullopt);
    EXPECT_EQ(info->accessInfoObjectFor(kLoginRootLiveTVSearch)->browseURI(), "/api/search/tv");
    EXPECT_EQ(info->accessInfoObjectFor(kLoginRootRecommendations)->browseURI(), "/api/recommendations/vod");
    EXPECT_EQ(info->accessInfoObjectFor(kLoginRootRecommendations)->getURI(), std::nullopt);

    EXPECT_TRUE(info->featureVOD());
    EXPECT_TRUE(info->featureEPG());
    EXPECT_TRUE(info->featurePlayback());
    EXPECT_TRUE(info->featureRS());
    EXPECT_TRUE(info->featureMSE());
    EXPECT_TRUE(info->featureRecommed());
    EXPECT_TRUE(info->featureSoftRemote());
    // The follow data holds this threshold in minutes and the info gives it in seconds: 5 becomes
    // 300.
    EXPECT_EQ(info->recommendationsTimeThreshold(), 5 * 60.0);

    EXPECT_EQ(info->serverVersion(), "5.6.1");
    EXPECT_TRUE(info->isServerVersion56andAbove());
    EXPECT_EQ(info->currencyCharacter(), "$");
    EXPECT_EQ(info->movieRating(), "PG-13");
    EXPECT_EQ(info->programRating(), "TV-14");
    EXPECT_EQ(info->channelTvRating(), "TV-14");
    EXPECT_EQ(info->movieRatingId(), 3);
    EXPECT_EQ(info->tvRatingId(), 4);
    EXPECT_TRUE(info->blockUnrated());
    EXPECT_TRUE(info->violenceRating());
    EXPECT_FALSE(info->sexRating());
    EXPECT_FALSE(info->parentalControlDefault());
    EXPECT_EQ(info->rsUserName(), "rs-subscriber");
    EXPECT_EQ(info->rsServer(), "http://127.0.0.1:9/rs");
    EXPECT_EQ(info->rsPassword(), std::nullopt) << "the login screen sets it, never the login";
    EXPECT_TRUE(info->mscsConfigured());
    EXPECT_EQ(info->playbackCounter(), 7);
    EXPECT_EQ(info->playbackTime(), 420);
    EXPECT_EQ(info->deviceReportTimeInterval(), 300.0);

    auto accounts = info->customerAccountsList();
    // The subscriber comes first, followed by the one sub-account from premiumAccount.
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].accountID, "subscriber");
    EXPECT_EQ(accounts[0].accountType, "primaryAccount");
    EXPECT_EQ(accounts[1].accountID, "kid");
    EXPECT_EQ(info->primaryAccountPass(), "secret");

    auto session = info->loginEntry();
    ASSERT_TRUE(session);
    auto sessions = office->liveSessions();
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(session->session(), "JSESSIONID=" + sessions[0]) << "the first \";\"-separated part of Set-Cookie";
    EXPECT_EQ(session->customerID(), "cust-0001");
    ASSERT_TRUE(session->deviceID());
    EXPECT_EQ(session->deviceID()->rfind("dev-", 0), 0u);

    EXPECT_EQ(requestCount("/api/login/auth"), 1u);
    EXPECT_EQ(requestCount("/api/login/follow"), 1u);
    EXPECT_EQ(office->subscribeCount(), 0);
    EXPECT_EQ(requestCount("/api/content/list"), 1u);
    EXPECT_EQ(customerRequests(), 1u);
    EXPECT_EQ(requestCount(catalogue.onDemandRoot().browseURI), 1u) << "one on-demand probe";
    EXPECT_EQ(requestCount(catalogue.liveRoot().browseURI), 3u) << "the probe, the channel page, the empty page";

    // Once done, asking again answers an equal info at once and sends nothing.
    const size_t sent = office->requests().size();
    // With the login finished, getLoginInfo builds a new object from the stored state, so the
    // pointers differ while the contents match.
    auto again = browser->getLoginInfo();
    ASSERT_TRUE(again);
    EXPECT_NE(again, info);
    EXPECT_EQ(keysOf(*again), keysOf(*info));
    EXPECT_EQ(again->featureEPG(), info->featureEPG());
    EXPECT_EQ(again->loginEntry(), info->loginEntry());
    EXPECT_EQ(again->customerAccountsList(), info->customerAccountsList());
    EXPECT_EQ(office->requests().size(), sent);
    EXPECT_EQ(recorder->outcomes().size(), 1u) << "exactly one outcome per login";
}

TEST_F(LoginBrowserIntegrationTest, AThemeNamedByTheFollowIsFetchedFromTheWebServiceWithTheSessionCookie)
{
    FakeAccount themed = premiumAccount();
    themed.accountId = "themed";
    themed.themeVersion = "7.2";
    FakeAccount localized = premiumAccount();
    // This account names no theme version of its own but a localization, which leads to the second
    // form of the theme request checked below.
    localized.accountId = "localized";
    localized.localizationId = "fr";
    office->addAccount(themed);
    office->addAccount(localized);

    auto info = login("themed");
    ASSERT_TRUE(info);
    auto calls = theme->calls();
    ASSERT_EQ(calls.size(), 1u);
    // With a theme version the request goes to the web service, so the server carries the port and
    // the service root.
    EXPECT_EQ(calls[0].server, "https://127.0.0.1:" + std::to_string(office->port()) + "/orb-ws-client");
    EXPECT_EQ(calls[0].path, "/download/theme/7.2/iOS/iPad_Theme.tar");
    EXPECT_EQ(calls[0].version, "7.2");
    EXPECT_EQ(calls[0].cookie, info->loginEntry()->session());
    // Two absent cookies would also compare equal above, so this makes sure there was one.
    ASSERT_TRUE(calls[0].cookie);

    ASSERT_TRUE(login("localized"));
    calls = theme->calls();
    // Calls add up over both logins, so the second login's request is at index 1.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].server, "https://127.0.0.1") << "the default theme: the server alone";
    EXPECT_EQ(calls[1].path, "/download/theme/fr/iOS/iPad_Theme.tar");
    EXPECT_EQ(calls[1].version, "");
}

TEST_F(LoginBrowserIntegrationTest, AnUnsubscribedDeviceSubscribesOnceAndTheRepeatedFollowCompletes)
{
    // The first follow is answered with 412, the subscribe registers the device and the repeated
    // follow succeeds, which makes one subscribe and two follow requests.
    office->setDeviceNotSubscribed(true);
    auto info = login();
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->featureEPG());
    EXPECT_EQ(office->subscribeCount(), 1);
    EXPECT_EQ(requestCount("/api/login/follow"), 2u);
}

TEST_F(LoginBrowserIntegrationTest, ASecond412AfterTheSubscribeIsReportedWithItsStatus)
{
    office->setDeviceNotSubscribed(true);
    // The subscribe is answered but the device stays unknown, so the repeated follow meets 412
    // again and has to end the login.
    office->setSubscribeRegistersDevice(false);
    EXPECT_EQ(loginError(), platform::Error("QVRESTCommonErrorDomain", 412));
    EXPECT_EQ(office->subscribeCount(), 1) << "one subscribe per login";
    EXPECT_EQ(requestCount("/api/content/list"), 0u);
    EXPECT_EQ(browser->getLoginInfo(), nullptr) << "stopped: nothing is started";
}

TEST_F(LoginBrowserIntegrationTest, AFollowRefusedWithTheErrorElementIsReportedInItsOwnDomain)
{
    // Refuses one follow with both a status and an error element. The status 403 becomes the
    // error's code, while the element's own code, 0002-1103, is carried in userInfo.
    office->addFault({ std::string(kRoot) + "/api/login/follow", 1, 403,
        "<QuorvelError><code>0002-1103</code><message>no</message></QuorvelError>" });
    auto error = loginError();
    EXPECT_EQ(error.domain, "QuorvelErrorDomain");
    EXPECT_EQ(error.code, 403);
    EXPECT_EQ(error.userInfo["code"], platform::Value("0002-1103"));
    EXPECT_EQ(office->subscribeCount(), 0);
}

TEST_F(LoginBrowserIntegrationTest, Only412OfTheBackOfficeDomainAsksForASubscribe)
{
    // An exchange whose 412 comes in another domain: no request to subscribe, reported as it came.
    auto cache = NetworkRequestDB::networkRequestDB(
        "LoginBrowserOtherDomain.db", NetworkRequestDB::defaultTemplatePath("httpRequests.db"), true);
    // Performs the real request and changes only the domain of a 412, so the code alone is the
    // same as in the subscribe tests. That no subscribe follows shows that the browser looks at
    // the domain too.
    auto exchange = [](QVNetworkRequestTask& task) -> std::optional<platform::Error> {
        auto error = QVRESTRequest::qvRestProcessTask(task);
        if (error && error->code == 412) return platform::Error("NSURLErrorDomain", 412);
        return error;
    };
    // Must come before the login starts, since it replaces the browser that SetUp made.
    useManager(QVContentManager::qvContentManagerWithRequestsManager(
        QVNetworkRequestsManager::qvNetworkRequestManagerForTesting(1, exchange, cache)));
    office->setDeviceNotSubscribed(true);
    EXPECT_EQ(loginError(), platform::Error("NSURLErrorDomain", 412));
    EXPECT_EQ(office->subscribeCount(), 0);
}

TEST_F(LoginBrowserIntegrationTest, ARefusedLoginFailsWithTheStatusAndNoPause)
{
    platform::ScopedManualClock clock;  // never advanced: a pause would hold the report for ever
    office->setLoginRefused(true);
    const double start = clock->now();
    // The wait inside loginError runs in real time, so a login pausing on the stopped manual clock
    // would show as a missing outcome after 20 seconds.
    EXPECT_EQ(loginError("subscriber", "wrong"), platform::Error("QVRESTCommonErrorDomain", 401));
    EXPECT_EQ(recorder->outcomes()[0].clockTime, start);
    EXPECT_EQ(requestCount("/api/login/follow"), 0u);
    EXPECT_EQ(browser->loginEntry(), nullptr) << "back to idle";
}

TEST_F(LoginBrowserIntegrationTest, ALoginEndingWithoutErrorButARefusalFailsInTheLoginDomainAfterTwoSeconds)
{
    // An exchange that gives the refusal only as a status, the way the login-domain error arises.
    auto cache = NetworkRequestDB::networkRequestDB(
        "LoginBrowserLoginDomain.db", NetworkRequestDB::defaultTemplatePath("httpRequests.db"), true);
    // The login request is really sent, but its error is swallowed, so the login counts as
    // completed while its reply still carries the refusal. Other request types keep their errors.
    auto exchange = [](QVNetworkRequestTask& task) -> std::optional<platform::Error> {
        auto error = QVRESTRequest::qvRestProcessTask(task);
        if (task.userDataValue(kQVUserDataRequestType).stringOr() == kQVRequestTypeLogin) return std::nullopt;
        return error;
    };
    useManager(QVContentManager::qvContentManagerWithRequestsManager(
        QVNetworkRequestsManager::qvNetworkRequestManagerForTesting(1, exchange, cache)));
    office->setLoginRefused(true);

    platform::ScopedManualClock clock;
    const double began = clock->now();
    start();
    // The test cannot see when the worker begins its pause, so the clock moves in small steps
    // until the outcome arrives. A pause of 2 seconds needs eight steps of 0.25, each after 0.05
    // seconds of real waiting, so about 0.4 real seconds.
    while (!recorder->waitFor(1, 0.05))
        clock->advance(0.25);
    auto outcome = recorder->outcomes()[0];
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(*outcome.error, platform::Error("QVLoginErrorDomain", 401));
    // At least, not exactly, 2 seconds: the clock may have moved before the pause began, and it
    // moves in steps of 0.25.
    EXPECT_GE(outcome.clockTime, began + 2.0);
    EXPECT_EQ(requestCount("/api/login/follow"), 0u);
}

TEST_F(LoginBrowserIntegrationTest, AMenuWithoutLiveTVStillEndsTheLoginAndNoEarlierProbeResultCarriesOver)
{
    FakeAccount noLive = premiumAccount();
    noLive.accountId = "nolive";
    noLive.menuHasLiveTV = false;  // the package still allows the guide
    office->addAccount(noLive);

    auto first = login();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->featureEPG());
    // Sets up the point of the test: the state is true before the second login, so a result left
    // uncleared would switch the guide on for an account whose menu has no live TV.
    EXPECT_TRUE(browser->liveTVIsValid());

    const size_t lineupRequests = requestCount(office->catalogue().liveRoot().browseURI);
    // Capturing starts after the first login, so the text searched below belongs to the second
    // one.
    testing::internal::CaptureStderr();
    auto second = login("nolive");
    const std::string log = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(second) << "the login finishes without a line-up to wait for";
    EXPECT_NE(log.find("Invalid Feature Set from Server - we have EPG defined but Channel Lineup is empty - will "
                       "disable the EPG Feature"),
        std::string::npos);
    EXPECT_EQ(log.find("secret"), std::string::npos) << "no password in the log";
    EXPECT_EQ(log.find(first->loginEntry()->session().value_or("-")), std::string::npos) << "no cookie in the log";
    EXPECT_FALSE(second->featureEPG()) << "the earlier login's live-TV probe does not count";
    EXPECT_FALSE(browser->liveTVIsValid());
    EXPECT_EQ(keysOf(*second), (std::set<std::string> { "1", "128", "129" }));
    EXPECT_TRUE(second->featureVOD());
    // An unchanged count shows that the second login neither probed live TV nor collected a
    // line-up.
    EXPECT_EQ(requestCount(office->catalogue().liveRoot().browseURI), lineupRequests);
    EXPECT_EQ(second->loginEntry()->customerID(), "cust-0001");
    // Both logins belong to the same customer, yet each has a login entry of its own.
    EXPECT_NE(second->loginEntry(), first->loginEntry());
}

TEST_F(LoginBrowserIntegrationTest, TwoLoginsInARowFollowTheirOwnPackages)
{
    FakeAccount vodOnly = premiumAccount();
    vodOnly.accountId = "vodonly";
    vodOnly.password = "pw-vodonly-77";
    // Just below 5.6.0, the version from which customer information is asked for, so this login
    // must send no such request and end with an empty accounts list.
    vodOnly.serverVersion = "5.5.9";
    // The account still has the rs end point from premiumAccount, but with an empty user name the
    // info gives neither a name nor a server.
    vodOnly.rsUserName = "";
    vodOnly.packages = { { "Films", { "VOD Catalog", "Video playback" } } };
    vodOnly.activePackage = "Films";
    office->addAccount(vodOnly);

    ASSERT_TRUE(login());
    // Taken after the first login, which did ask for customer information and the line-up, so that
    // the second login's share can be told apart.
    const size_t customersBefore = customerRequests();
    const size_t lineupRequests = requestCount(office->catalogue().liveRoot().browseURI);

    browser->uninitializeLoginBrowser();
    browser->initializeLoginBrowser(recorder, "https://127.0.0.1", std::to_string(office->port()), "vodonly",
        "pw-vodonly-77", "uuid-tablet-1", "1.0.7");
    testing::internal::CaptureStderr();
    EXPECT_EQ(browser->getLoginInfo(), nullptr);
    ASSERT_TRUE(recorder->waitFor(2));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("EPG"), std::string::npos) << "a package without the guide is no invalid feature set";
    EXPECT_EQ(log.find("pw-vodonly-77"), std::string::npos) << "no password in the log";
    auto outcome = recorder->outcomes()[1];
    ASSERT_FALSE(outcome.error);
    auto info = outcome.info;
    EXPECT_EQ(keysOf(*info), (std::set<std::string> { "1", "129" }));
    EXPECT_TRUE(info->featureVOD());
    EXPECT_TRUE(info->featurePlayback());
    EXPECT_FALSE(info->featureEPG() || info->featureRS() || info->featureMSE() || info->featureRecommed()
        || info->featureSoftRemote());
    EXPECT_EQ(info->rsUserName(), std::nullopt);
    EXPECT_EQ(info->rsServer(), std::nullopt);
    EXPECT_EQ(info->recommendationsTimeThreshold(), LoginEntryInfo::kNoRecommendationsThreshold);
    EXPECT_EQ(info->serverVersion(), "5.5.9");
    EXPECT_TRUE(info->customerAccountsList().empty()) << "no customer information before 5.6.0";
    EXPECT_EQ(info->primaryAccountPass(), std::nullopt);
    EXPECT_EQ(customerRequests(), customersBefore);
    EXPECT_EQ(requestCount(office->catalogue().liveRoot().browseURI), lineupRequests) << "no live-TV probe";
}

TEST_F(LoginBrowserIntegrationTest, AMalformedRootMenuGivesWhatCouldBeReadAndOneOutcome)
{
    // The reply reader repairs what it can: the menu cut in the middle keeps its first item whole.
    office->setMalformed(std::string(kRoot) + "/api/content/list", 1);
    auto info = login();
    ASSERT_TRUE(info);
    // Live TV is the menu item that survives the cut. On demand is lost with the rest, so its root
    // and its search are both missing below.
    EXPECT_TRUE(info->featureEPG());
    EXPECT_FALSE(info->featureVOD());
    EXPECT_EQ(info->accessInfoObjectFor(kLoginRootOnDemand), nullptr);
    EXPECT_EQ(info->accessInfoObjectFor(kLoginRootOnDemandSearch), nullptr);
    // False is the wanted answer: no second outcome arrives within 0.2 seconds.
    EXPECT_FALSE(recorder->waitFor(2, 0.2));
}

TEST_F(LoginBrowserIntegrationTest, AFollowReplyWithoutADeviceEndsAtTheRootMenuWithoutProbes)
{
    // An unreadable follow reply is an empty one: no device id, so no probe is run and the root
    // menu ends the login; what only the probes can prove stays off.
    office->addFault({ std::string(kRoot) + "/api/login/follow", 1, 200, "not xml at all" });
    auto info = login();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->loginEntry()->deviceID(), std::nullopt);
    // The version given when the follow reply names none. It lies below 5.6.0, which fits the
    // absence of a customer request checked at the end.
    EXPECT_EQ(info->serverVersion(), "0.0.0");
    EXPECT_FALSE(info->featureEPG());
    EXPECT_FALSE(info->featureVOD());
    // The menu was requested and answered, but without a probe neither root is proven, so nothing
    // is offered from it.
    EXPECT_TRUE(info->rootAccessInfoObjects().empty());
    EXPECT_EQ(requestCount("/api/content/list"), 1u);
    EXPECT_EQ(requestCount(office->catalogue().liveRoot().browseURI), 0u);
    EXPECT_EQ(requestCount(office->catalogue().onDemandRoot().browseURI), 0u);
    EXPECT_EQ(customerRequests(), 0u);
}

TEST_F(LoginBrowserIntegrationTest, AnEmptyOnDemandRootOrAFailedProbeSwitchesTheFeatureOff)
{
    // One 500 for the on-demand browse request makes the probe fail, while the live-TV side runs
    // on normally.
    office->setStatus(std::string(kRoot) + office->catalogue().onDemandRoot().browseURI, 500, 1);
    auto info = login();
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->featureVOD());
    EXPECT_TRUE(info->featureEPG()) << "the line-up was still collected and reported once";
    EXPECT_EQ(keysOf(*info), (std::set<std::string> { "0", "128", "130" }));
    EXPECT_FALSE(recorder->waitFor(2, 0.2));
}

TEST_F(LoginBrowserIntegrationTest, UninitialisingDoesNotWaitForTheThemeAndTheOldLoginReportsNothing)
{
    FakeAccount themed = premiumAccount();
    themed.accountId = "themed";
    themed.themeVersion = "7.2";
    office->addAccount(themed);
    // Held before the login starts, so the follow step is certain to stop in the download.
    theme->hold();
    start("themed");
    ASSERT_TRUE(theme->waitForCall());
    EXPECT_EQ(browser->getLoginInfo(), nullptr) << "a login under way";
    EXPECT_EQ(requestCount("/api/login/auth"), 1u) << "asking again starts nothing";

    // Run on another thread so that a call that blocks can be noticed: the test waits up to 10
    // seconds for it while the theme is still held.
    auto done = std::async(std::launch::async, [&] { browser->uninitializeLoginBrowser(); });
    const bool returned = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Released before the result is checked. If the call did depend on the download, the wait
    // below, and the future's destructor, would otherwise never return.
    theme->release();
    EXPECT_TRUE(returned) << "the theme download holds no lock the owner needs";
    done.wait();

    // The stalled login comes back after a new one started: only the new one reports.
    auto fresh = std::make_shared<LoginRecorder>();
    // A separate recorder, so a report can be traced to its login: the old login could only reach
    // the first recorder, which must stay empty.
    start("subscriber", "secret", fresh);
    ASSERT_TRUE(fresh->waitFor(1));
    EXPECT_FALSE(fresh->outcomes()[0].error);
    EXPECT_FALSE(fresh->waitFor(2, 0.3));
    EXPECT_TRUE(recorder->outcomes().empty()) << "the ended login reports nothing";
    // The single request is the new login's own. The old one had reached the theme step and would
    // have added a second had it gone on.
    EXPECT_EQ(customerRequests(), 1u) << "the ended login sent nothing after its theme";
}

TEST_F(LoginBrowserIntegrationTest, ALineupErrorCountsAsCollectedAndTheProbeResultStands)
{
    heldLineup = std::make_shared<HeldLineupCollector>();
    // Same manager, new browser: the one made in SetUp already has the default line-up collector.
    useManager(manager);
    start();
    ASSERT_TRUE(heldLineup->waitForStart());
    ASSERT_TRUE(heldLineup->lineup());
    EXPECT_EQ(heldLineup->lineup()->getURI(), office->catalogue().liveRoot().getURI);
    EXPECT_EQ(heldLineup->lineup()->browseURI(), office->catalogue().liveRoot().browseURI);
    EXPECT_FALSE(recorder->waitFor(1, 0.3)) << "the login waits for the line-up";
    // Tells the browser that collecting failed. The callback runs on this thread, outside the
    // collector's lock.
    heldLineup->finish(false);
    ASSERT_TRUE(recorder->waitFor(1));
    auto outcome = recorder->outcomes()[0];
    ASSERT_TRUE(outcome.info) << "the line-up's error is not reported";
    // The guide stays on because the live-TV probe had found channels; the failed collection only
    // ends the wait.
    EXPECT_TRUE(outcome.info->featureEPG());
    EXPECT_TRUE(outcome.info->accessInfoObjectFor(kLoginRootLiveTV));
}

TEST_F(LoginBrowserIntegrationTest, AFailedOnDemandProbeWhileTheLineupIsCollectedReportsOnceAfterIt)
{
    heldLineup = std::make_shared<HeldLineupCollector>();
    useManager(manager);
    office->setStatus(std::string(kRoot) + office->catalogue().onDemandRoot().browseURI, 500, 1);
    start();
    ASSERT_TRUE(heldLineup->waitForStart());
    // Makes sure the on-demand probe has reached the office, so the short wait after it covers the
    // time in which its failure comes back.
    ASSERT_TRUE(office->waitForRequests(6));  // login, follow, customer, menu, both probes
    EXPECT_FALSE(recorder->waitFor(1, 0.3));
    heldLineup->finish(true);
    heldLineup->finish(true);  // a second report of the same collector changes nothing
    ASSERT_TRUE(recorder->waitFor(1));
    EXPECT_FALSE(recorder->waitFor(2, 0.3));
    auto info = recorder->outcomes()[0].info;
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->featureEPG());
    EXPECT_FALSE(info->featureVOD());
}

TEST_F(LoginBrowserIntegrationTest, TheThemeManagerFetchesTheOperatorsThemeDuringTheFollow)
{
    FakeAccount themed = premiumAccount();
    themed.accountId = "themed";
    themed.themeVersion = "7.2";
    office->addAccount(themed);
    auto caches = platform::Files::cachesDirectory();
    ASSERT_TRUE(caches);
    std::filesystem::remove_all(*caches / "LoginTheme");  // a theme of an earlier run would be current
    auto themeManager
        = QVThemeManager::qvThemeManager("/download/theme/default/iOS/iPad_Theme.tar", *caches / "LoginTheme");
    // Replaces the recording source given by useManager, so this login downloads the theme from
    // the office for real.
    browser->setThemeManager(themeManager);

    ASSERT_TRUE(login("themed"));
    EXPECT_TRUE(themeManager->isThemeExists("7.2"));
    auto downloads = office->requestsTo(std::string(kRoot) + "/download/theme/7.2/iOS/iPad_Theme.tar");
    // One download only, sent with the session cookie of this login.
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].header("Cookie"), browser->loginEntry()->session().value_or("-"));
}

}  // namespace

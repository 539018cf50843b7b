/*
 * Checks that calls made on a worker thread reach a screen's target on the main thread, in order,
 * and not at all once the bridge is disconnected or dropped or its target is gone. The tests
 * follow one pattern: make calls on a std::thread, join it, then drain the main loop by hand and
 * look at what the target recorded. Because the main loop does not run between the join and the
 * drain, a test can inspect, cancel or orphan queued calls at a known point. Recording targets
 * play the login, container and parental-control screens.
 */
#include "shell/MainThreadBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browsing/browsers/QVContentContainerBrowser.h"
#include "browsing/login/LoginBrowser.h"
#include "browsing/parental/ParentalStatus.h"
#include "platform/MainThread.h"
#include "shell/LoginBrowserMainThreadBridge.h"
#include "shell/ParentalControlMainThreadBridge.h"
#include "shell/QVContentContainerBrowserMainThreadBridge.h"
#include "testing/MainLoopPump.h"

namespace {

// A login screen's side: what arrived, on which thread, and whether the browser was still there.
class RecordingLoginTarget : public LoginBrowserDelegate {
public:
    void loginBrowserLoginInfoIsUpdated(LoginBrowser& browser, std::shared_ptr<LoginEntryInfo>) override
    {
        record(browser, "info");
    }
    void loginBrowserRequestPresentError(LoginBrowser& browser, const platform::Error& error) override
    {
        record(browser, "error " + std::to_string(error.code));
    }

    // Has no lock: deliveries are expected on the main thread, which is also where the tests read
    // it.
    std::vector<std::string> calls;
    bool allOnMainThread = true;
    bool browserAlive = true;

private:
    void record(LoginBrowser& browser, std::string what)
    {
        // Both flags are sticky: one call on the wrong thread, or one without a live owner of the
        // browser, leaves them false for the rest of the test.
        allOnMainThread = allOnMainThread && platform::isMainThread();
        browserAlive = browserAlive && !browser.weak_from_this().expired();
        calls.push_back(std::move(what));
    }
};

struct LoginBridgeFixture : testing::Test {
    // Runs whatever earlier tests left on the shared main loop, so that a later drain delivers
    // just this test's calls.
    void SetUp() override { qvtest::drainMainLoop(); }

    std::shared_ptr<RecordingLoginTarget> target = std::make_shared<RecordingLoginTarget>();
    std::shared_ptr<LoginBrowserMainThreadBridge> bridge = std::make_shared<LoginBrowserMainThreadBridge>(target);
    // Has to be owned by a shared_ptr: forward() drops a call when the browser's weak_from_this()
    // cannot be locked.
    std::shared_ptr<LoginBrowser> browser = LoginBrowser::loginBrowser(nullptr);
};

TEST_F(LoginBridgeFixture, WorkerCallsArriveOnTheMainThreadInTheirOrderWithoutTheWorkerWaiting)
{
    // The three calls return without being delivered, so the join cannot deadlock even though the
    // main thread, which must deliver them, is the one waiting in it.
    std::thread worker([&] {
        bridge->loginBrowserRequestPresentError(*browser, platform::Error("d", 1));
        bridge->loginBrowserLoginInfoIsUpdated(*browser, nullptr);
        bridge->loginBrowserRequestPresentError(*browser, platform::Error("d", 2));
    });
    worker.join();  // returns although the main thread has run nothing yet
    EXPECT_TRUE(target->calls.empty());

    // A call made on the main thread waits its turn behind the queued ones.
    bridge->loginBrowserRequestPresentError(*browser, platform::Error("d", 3));
    EXPECT_TRUE(target->calls.empty());

    qvtest::drainMainLoop();
    EXPECT_EQ(target->calls, (std::vector<std::string> { "error 1", "info", "error 2", "error 3" }));
    EXPECT_TRUE(target->allOnMainThread);
}

TEST_F(LoginBridgeFixture, TheBrowserStaysAliveUntilItsCallIsDelivered)
{
    std::weak_ptr<LoginBrowser> weak = browser;
    // The worker's own copy, held, goes away with the thread, so after browser.reset() the queued
    // call is the sole owner.
    std::thread worker([&, held = browser] { bridge->loginBrowserLoginInfoIsUpdated(*held, nullptr); });
    worker.join();
    browser.reset();
    EXPECT_FALSE(weak.expired());

    qvtest::drainMainLoop();
    EXPECT_EQ(target->calls, std::vector<std::string> { "info" });
    EXPECT_TRUE(target->browserAlive);
    EXPECT_TRUE(weak.expired());
}

TEST_F(LoginBridgeFixture, ALetGoBrowserReachesTheScreenNoMore)
{
    std::weak_ptr<LoginBrowser> weak = browser;
    // One call is queued before the screen lets the browser go, one arrives after (a worker that was
    // still inside the browser).
    std::shared_ptr<LoginBrowser> inFlight = browser;
    std::thread early([&] { bridge->loginBrowserLoginInfoIsUpdated(*inFlight, nullptr); });
    early.join();

    // Cancels the queued first call, found by the address of the bridge's state, and so frees that
    // closure's hold on the browser.
    bridge->disconnect();
    browser.reset();

    // inFlight still owns the browser here, so it is the cleared connected flag that refuses this
    // call and not a failed weak_from_this().
    std::thread late([&] { bridge->loginBrowserRequestPresentError(*inFlight, platform::Error("d", 9)); });
    late.join();
    // With the last outside owner gone, weak can expire only if neither call left a closure
    // behind.
    inFlight.reset();

    qvtest::drainMainLoop();
    EXPECT_TRUE(target->calls.empty());
    EXPECT_FALSE(bridge->isConnected());
    EXPECT_TRUE(weak.expired()) << "a dropped call still holds the browser";
}

TEST_F(LoginBridgeFixture, ABridgeDroppedOrATargetGoneDeliversNothing)
{
    std::thread worker([&] { bridge->loginBrowserLoginInfoIsUpdated(*browser, nullptr); });
    worker.join();
    // The destructor disconnects, so the call queued above is cancelled although target and
    // browser both live on.
    bridge.reset();
    qvtest::drainMainLoop();
    EXPECT_TRUE(target->calls.empty());

    auto other = std::make_shared<LoginBrowserMainThreadBridge>(target);
    other->loginBrowserLoginInfoIsUpdated(*browser, nullptr);
    // This bridge stays connected; the queued call finds the target gone when it locks the weak
    // pointer, and skips delivery.
    target.reset();
    qvtest::drainMainLoop();  // nothing to call, nothing breaks
}

TEST_F(LoginBridgeFixture, AnAdmissionCheckRefusesOnTheCallingThread)
{
    std::atomic<bool> interested { false };
    std::atomic<bool> askedOnWorker { false };
    auto gated = std::make_shared<LoginBrowserMainThreadBridge>(target, [&] {
        askedOnWorker = askedOnWorker || !platform::isMainThread();
        return interested.load();
    });
    std::thread refused([&] { gated->loginBrowserRequestPresentError(*browser, platform::Error("d", 1)); });
    refused.join();
    interested = true;  // the screen's mode changes after the call was refused
    std::thread admitted([&] { gated->loginBrowserRequestPresentError(*browser, platform::Error("d", 2)); });
    admitted.join();

    qvtest::drainMainLoop();
    EXPECT_TRUE(askedOnWorker);
    // Error 1 is missing for good: admission was decided when the call was made, and the later
    // change of mode does not bring it back.
    EXPECT_EQ(target->calls, std::vector<std::string> { "error 2" });
}

// A screen of container browsers; `Buyer` also hears of purchases.
class ContainerTarget : public QVContentContainerBrowserDelegate {
public:
    void contentContainerInfoIsUpdated(
        QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserInfo>) override
    {
        calls.push_back("info");
    }
    void contentContainerEntryIsUpdated(
        QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserEntryInfo>) override
    {
        calls.push_back("entry");
    }
    void contentContainerRequestPresentError(QVContentContainerBrowser&, const platform::Error&) override
    {
        calls.push_back("error");
    }
    // Keeps the number of positions, not their values: { 4, 5 } is recorded as "added 2".
    void contentContainerNewEntriesAreAdded(QVContentContainerBrowser&, const std::vector<int32_t>& positions) override
    {
        calls.push_back("added " + std::to_string(positions.size()));
    }
    std::vector<std::string> calls;
};

// Implements both interfaces, which is what lets it receive purchase results; a plain
// ContainerTarget has no method to take them.
class Buyer : public ContainerTarget, public QVContentContainerPurchaseDelegate {
public:
    void containerPurchaseCompleated(QVContentContainerBrowser&, std::shared_ptr<ContentContainerBrowserInfo>,
        const std::optional<platform::Error>& error) override
    {
        calls.push_back(error ? "purchase failed" : "purchased");
    }
};

TEST(ContainerBridge, EveryReportIsForwardedAndAPurchaseOnlyToATargetThatBuys)
{
    qvtest::drainMainLoop();
    auto browser = QVContentContainerBrowser::qvContentContainerBrowser(nullptr);
    auto buyer = std::make_shared<Buyer>();
    auto browsing = std::make_shared<ContainerTarget>();
    auto toBuyer = std::make_shared<QVContentContainerBrowserMainThreadBridge>(buyer);
    auto toBrowsing = std::make_shared<QVContentContainerBrowserMainThreadBridge>(browsing);
    std::thread worker([&] {
        for (auto* bridge : { toBuyer.get(), toBrowsing.get() }) {
            bridge->contentContainerNewEntriesAreAdded(*browser, { 4, 5 });
            bridge->contentContainerInfoIsUpdated(*browser, nullptr);
            bridge->contentContainerEntryIsUpdated(*browser, nullptr);
            bridge->containerPurchaseCompleated(*browser, nullptr, platform::Error("QVPurchaseContentErrorDomain", 0));
            bridge->containerPurchaseCompleated(*browser, nullptr, std::nullopt);
            bridge->contentContainerRequestPresentError(*browser, platform::Error("d", 1));
        }
    });
    worker.join();
    qvtest::drainMainLoop();
    EXPECT_EQ(buyer->calls,
        (std::vector<std::string> { "added 2", "info", "entry", "purchase failed", "purchased", "error" }));
    // Six calls leave four entries: the two purchase reports vanish without disturbing the order
    // of the rest.
    EXPECT_EQ(browsing->calls, (std::vector<std::string> { "added 2", "info", "entry", "error" }));
}

class ParentalTarget : public ParentalControlDelegate {
public:
    // Differs from the bridge's fallback of true, so an unlocked result proves that the target was
    // asked.
    bool mustApplyParentalRestrictions() override { return false; }
    platform::Date dateToUseForParentalCheck() override { return { 100 }; }
    platform::Date epgStartupDate() override { return { 50 }; }
    void parentalStatusChangedFor(
        std::shared_ptr<BrowserViewModel>, std::shared_ptr<BrowserViewModel>, const ParentalStatus& status) override
    {
        statuses.push_back(status.contentIsNotRestricted);
        onMainThread = onMainThread && platform::isMainThread();
    }
    void parentalStatusValidateFailedForContentWithAccessInfo(
        std::shared_ptr<AccessInfo>, const platform::Error&) override
    {
        ++failures;
    }
    std::shared_ptr<BrowserViewModel> getCurrentPlayableContentSubjectToParentalMonitor() override { return nullptr; }

    std::vector<bool> statuses;
    int failures = 0;
    bool onMainThread = true;
};

TEST(ParentalBridge, QuestionsAreAnsweredAtOnceReportsOnTheMainThreadAndADisconnectedBridgeKeepsTheLock)
{
    qvtest::drainMainLoop();
    auto target = std::make_shared<ParentalTarget>();
    auto bridge = std::make_shared<ParentalControlMainThreadBridge>(target);
    bool unlocked = false;
    std::thread worker([&] {
        // Answered on the worker itself, without a queued call; the join below makes the write to
        // this plain bool visible to the main thread.
        unlocked = !bridge->mustApplyParentalRestrictions();
        ParentalStatus status;
        status.contentIsNotRestricted = true;
        bridge->parentalStatusChangedFor(nullptr, nullptr, status);
        bridge->parentalStatusValidateFailedForContentWithAccessInfo(nullptr, platform::Error("d", 1));
    });
    worker.join();
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(bridge->dateToUseForParentalCheck(), platform::Date { 100 });
    EXPECT_EQ(bridge->epgStartupDate(), platform::Date { 50 });
    qvtest::drainMainLoop();
    EXPECT_EQ(target->statuses, std::vector<bool> { true });
    EXPECT_EQ(target->failures, 1);
    EXPECT_TRUE(target->onMainThread);

    bridge->disconnect();
    // The target is still alive, so the answer turns from false to true purely because the bridge
    // is disconnected.
    EXPECT_TRUE(bridge->mustApplyParentalRestrictions());
    EXPECT_EQ(bridge->getCurrentPlayableContentSubjectToParentalMonitor(), nullptr);
    bridge->parentalStatusChangedFor(nullptr, nullptr, ParentalStatus {});
    qvtest::drainMainLoop();
    // Still the one status from before: the report made after disconnect() was refused and not
    // queued.
    EXPECT_EQ(target->statuses.size(), 1u);
}

}  // namespace

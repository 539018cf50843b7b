#include "shell/MainThreadBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browsing/login/LoginBrowser.h"
#include "platform/MainThread.h"
#include "shell/LoginBrowserMainThreadBridge.h"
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

    std::vector<std::string> calls;
    bool allOnMainThread = true;
    bool browserAlive = true;

private:
    void record(LoginBrowser& browser, std::string what)
    {
        allOnMainThread = allOnMainThread && platform::isMainThread();
        browserAlive = browserAlive && !browser.weak_from_this().expired();
        calls.push_back(std::move(what));
    }
};

struct LoginBridgeFixture : testing::Test {
    void SetUp() override { qvtest::drainMainLoop(); }

    std::shared_ptr<RecordingLoginTarget> target = std::make_shared<RecordingLoginTarget>();
    std::shared_ptr<LoginBrowserMainThreadBridge> bridge = std::make_shared<LoginBrowserMainThreadBridge>(target);
    std::shared_ptr<LoginBrowser> browser = LoginBrowser::loginBrowser(nullptr);
};

TEST_F(LoginBridgeFixture, WorkerCallsArriveOnTheMainThreadInTheirOrderWithoutTheWorkerWaiting)
{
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

    bridge->disconnect();
    browser.reset();

    std::thread late([&] { bridge->loginBrowserRequestPresentError(*inFlight, platform::Error("d", 9)); });
    late.join();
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
    bridge.reset();
    qvtest::drainMainLoop();
    EXPECT_TRUE(target->calls.empty());

    auto other = std::make_shared<LoginBrowserMainThreadBridge>(target);
    other->loginBrowserLoginInfoIsUpdated(*browser, nullptr);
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
    EXPECT_EQ(target->calls, std::vector<std::string> { "error 2" });
}

}  // namespace

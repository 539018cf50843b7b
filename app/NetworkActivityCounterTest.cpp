/*
 * Checks the activity counter from worker threads, with the indicator replaced by a log or a call
 * count. The indicator changes are queued for the main thread, so each test joins its threads
 * first and then drains the main loop before looking at them.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "app/NetworkActivityCounter.h"
#include "client/net/QVRESTRequest.h"
#include "platform/NotificationCenter.h"
#include "testing/MainLoopPump.h"

namespace {

// Keeps the changes in order. Before the first one the indicator counts as hidden.
struct IndicatorLog {
    std::vector<bool> changes;
    bool visible() const { return !changes.empty() && changes.back(); }
};

TEST(NetworkActivity, IndicatorOnWithTheFirstBeginAndOffOnlyAfterTheLastEnd)
{
    IndicatorLog log;
    auto counter
        = NetworkActivityCounter::networkActivityCounter([&](bool visible) { log.changes.push_back(visible); });
    std::thread([&] {
        counter->networkActivityStarted();
        counter->networkActivityStarted();
    }).join();
    qvtest::drainMainLoop();
    EXPECT_TRUE(log.visible());
    std::thread([&] { counter->networkActivityStopped(); }).join();
    qvtest::drainMainLoop();
    EXPECT_TRUE(log.visible()) << "one request is still in flight";
    std::thread([&] { counter->networkActivityStopped(); }).join();
    qvtest::drainMainLoop();
    EXPECT_FALSE(log.visible());
    // Two starts and two stops give exactly two changes, because the steps 1 to 2 and 2 to 1 are
    // silent.
    EXPECT_EQ(log.changes, (std::vector<bool> { true, false }));
}

TEST(NetworkActivity, TwoPostingThreadsCountEveryRequest)
{
    IndicatorLog log;
    auto counter
        = NetworkActivityCounter::networkActivityCounter([&](bool visible) { log.changes.push_back(visible); });
    // The request layer's notifications, posted from two worker threads at once.
    auto begin = platform::NotificationCenter::defaultCenter().addObserver(
        kQVNetworkActivityBegin, nullptr, [&](const platform::Notification&) { counter->networkActivityStarted(); });
    auto end = platform::NotificationCenter::defaultCenter().addObserver(
        kQVNetworkActivityEnd, nullptr, [&](const platform::Notification&) { counter->networkActivityStopped(); });
    // Each worker posts as many ends as begins. With the one request held open below, the count
    // stays at 1 or more and must come back to exactly 1, and a single lost update would show.
    constexpr int kRequests = 5000;
    auto worker = [] {
        for (int i = 0; i < kRequests; ++i) {
            platform::NotificationCenter::defaultCenter().post(kQVNetworkActivityBegin);
            platform::NotificationCenter::defaultCenter().post(kQVNetworkActivityEnd);
        }
    };
    counter->networkActivityStarted();  // one request stays in flight throughout
    std::thread a(worker), b(worker);
    a.join();
    b.join();
    EXPECT_EQ(counter->count(), 1);
    qvtest::drainMainLoop();
    EXPECT_TRUE(log.visible());
    counter->networkActivityStopped();
    qvtest::drainMainLoop();
    EXPECT_EQ(counter->count(), 0);
    EXPECT_FALSE(log.visible());
}

TEST(NetworkActivity, AQueuedIndicatorChangeForACounterThatWentAwayDoesNothing)
{
    int calls = 0;
    auto counter = NetworkActivityCounter::networkActivityCounter([&](bool) { ++calls; });
    std::thread([&] { counter->networkActivityStarted(); }).join();
    // Drops the last owner while the change is still queued. The queued call holds the counter
    // weakly, finds it gone and leaves the indicator alone.
    counter.reset();
    qvtest::drainMainLoop();
    EXPECT_EQ(calls, 0);
}

}  // namespace

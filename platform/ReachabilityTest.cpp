/*
 * Drives a monitor with a fake source and a manual clock, so the notifier polls only when a test
 * advances time. Each test first reads the status directly to set the baseline, then starts the
 * notifier, changes the fake's answer and pumps the main loop. The fixture's observer collects
 * what is posted.
 */
#include "platform/Reachability.h"

#include <atomic>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/MainThread.h"
#include "platform/NotificationCenter.h"
#include "testing/MainLoopPump.h"

using platform::NetworkStatus;
using platform::Reachability;

namespace {

class FakeSource : public platform::ReachabilityStatusSource {
public:
    NetworkStatus status(const std::string& host) override
    {
        ++asked;
        lastHost = host;
        return current.load();
    }
    // Atomic because the test thread writes it while a background evaluation may read it.
    std::atomic<NetworkStatus> current { NetworkStatus::NotReachable };
    std::atomic<int> asked { 0 };
    std::string lastHost;
};

class ReachabilityTest : public testing::Test {
protected:
    void SetUp() override
    {
        token_ = platform::NotificationCenter::defaultCenter().addObserver(
            platform::kReachabilityChangedNotification, nullptr, [this](const platform::Notification& n) {
                senders_.push_back(n.sender);
                onMain_ = onMain_ && platform::isMainThread();
            });
    }

    // One poll of the notifier, and the background evaluation it starts.
    void pollOnce()
    {
        // Taken before the clock moves; otherwise an evaluation that finished quickly would
        // already be counted and the wait below would miss it.
        int before = source_->asked.load();
        qvtest::advanceMainLoop(clock_.clock(), Reachability::kPollInterval);
        qvtest::runMainLoopUntil([&] { return source_->asked.load() > before; });
        qvtest::runMainLoopUntil([] { return false; }, 0.05);  // lets a change reach the main thread
    }

    platform::ScopedManualClock clock_;
    std::shared_ptr<FakeSource> source_ = std::make_shared<FakeSource>();
    std::vector<const void*> senders_;
    bool onMain_ = true;
    platform::ObserverToken token_;
};

TEST_F(ReachabilityTest, ChangesArePostedOnTheMainThreadWithTheMonitorAsSender)
{
    auto monitor = Reachability::reachabilityWithSource(source_, "backoffice.invalid");
    // Without this read the first poll would only set the baseline.
    EXPECT_EQ(monitor->currentReachabilityStatus(), NetworkStatus::NotReachable);
    EXPECT_EQ(source_->lastHost, "backoffice.invalid");
    ASSERT_TRUE(monitor->startNotifier());

    pollOnce();
    EXPECT_TRUE(senders_.empty()) << "no change, no notification";

    source_->current = NetworkStatus::ReachableViaWiFi;
    pollOnce();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return !senders_.empty(); }));
    EXPECT_EQ(senders_.size(), 1u);
    EXPECT_EQ(senders_[0], monitor.get());
    EXPECT_TRUE(onMain_);

    // update() stored Wi-Fi as the last status, so moving to cellular is a second change and makes
    // a second notification.
    source_->current = NetworkStatus::ReachableViaWWAN;
    pollOnce();
    EXPECT_TRUE(qvtest::runMainLoopUntil([&] { return senders_.size() == 2; }));
}

TEST_F(ReachabilityTest, StoppedNotifierPostsNothing)
{
    auto monitor = Reachability::reachabilityWithSource(source_, "");
    monitor->currentReachabilityStatus();
    monitor->startNotifier();
    monitor->stopNotifier();

    source_->current = NetworkStatus::ReachableViaWiFi;
    // Covers three poll intervals, 3 * 2.0 = 6 seconds, in which a live timer would have fired.
    qvtest::advanceMainLoop(clock_.clock(), 3 * Reachability::kPollInterval);
    qvtest::runMainLoopUntil([] { return false; }, 0.05);
    EXPECT_TRUE(senders_.empty());
    // The one request is the direct read above; no poll reached the source.
    EXPECT_EQ(source_->asked.load(), 1);
}

}  // namespace

/*
 * Drives the run loop of the main thread under a manual clock, and worker run loops on real
 * threads, and checks which sources ran, when and in what order. Most cases share one pattern:
 * schedule sources that append to a member or a local, move the clock or call runMode with the
 * current time so it never waits, then compare what was recorded. The main loop outlives each
 * test, so the fixture drains it afterwards and repeating timers are invalidated. The threaded
 * cases synchronise through atomics and join their thread before the locals it refers to go away.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "testing/MainLoopPump.h"

using namespace platform;

namespace {

// The scheduled lambdas hold references to the fixture or to locals of the test body. TearDown
// runs while the members still exist, so a leftover perform that is due can still append to ran_
// and read the manual clock. A leftover that refers to a local of the body has no such protection
// and must be cancelled in the test.
class RunLoopTest : public testing::Test {
protected:
    void TearDown() override { qvtest::drainMainLoop(); }
    ScopedManualClock clock_;
    RunLoop& loop_ = RunLoop::main();
    std::vector<std::string> ran_;
};

// The four performs are due at the same instant, so only their scheduling order separates them.
// One runMode call runs everything due in its mode: the pool pass takes just its own perform, and
// the default pass then takes the other three, with the common one in its place between the two
// default ones.
TEST_F(RunLoopTest, PerformsRunOnlyInTheirModesAndInOrder)
{
    const std::string pool = "kQVNetworkRequestManagerExtraRunLoopMode";
    loop_.perform([&] { ran_.push_back("default-1"); });
    loop_.perform([&] { ran_.push_back("pool"); }, 0, { pool });
    loop_.perform([&] { ran_.push_back("common"); }, 0, { kRunLoopCommonModes });
    loop_.perform([&] { ran_.push_back("default-2"); });

    EXPECT_TRUE(loop_.runMode(pool, clock_->now()));
    EXPECT_EQ(ran_, (std::vector<std::string> { "pool" }));
    EXPECT_FALSE(loop_.runMode(pool, clock_->now())) << "nothing left in the pool mode";

    EXPECT_TRUE(loop_.runMode(kDefaultRunLoopMode, clock_->now()));
    EXPECT_EQ(ran_, (std::vector<std::string> { "pool", "default-1", "common", "default-2" }));
    EXPECT_FALSE(loop_.runMode(kDefaultRunLoopMode, clock_->now()));
}

// A common-modes source is absent from a mode that is not marked common. The refused pass must
// also leave it queued, because the tracking pass expects to run it afterwards.
TEST_F(RunLoopTest, CommonModesRunInTheTrackingModeButNotInPrivateModes)
{
    loop_.perform([&] { ran_.push_back("common"); }, 0, { kRunLoopCommonModes });
    EXPECT_FALSE(loop_.runMode("QVURLConnectionLoopMode", clock_->now()));
    EXPECT_TRUE(loop_.runMode(kTrackingRunLoopMode, clock_->now()));
    EXPECT_EQ(ran_.size(), 1u);
}

TEST_F(RunLoopTest, DelayedPerformsWaitForTheClock)
{
    // Scheduled in the opposite order to the due times, so the result shows that due time comes
    // before scheduling order. The clock then goes to 4.9, 5 and 10 seconds: nothing, "early",
    // "late".
    loop_.perform([&] { ran_.push_back("late"); }, 10);
    loop_.perform([&] { ran_.push_back("early"); }, 5);
    EXPECT_FALSE(loop_.runMode(kDefaultRunLoopMode, clock_->now()));

    qvtest::advanceMainLoop(clock_.clock(), 4.9);
    EXPECT_TRUE(ran_.empty());
    qvtest::advanceMainLoop(clock_.clock(), 0.1);
    EXPECT_EQ(ran_, (std::vector<std::string> { "early" }));
    qvtest::advanceMainLoop(clock_.clock(), 5);
    EXPECT_EQ(ran_, (std::vector<std::string> { "early", "late" }));
}

TEST_F(RunLoopTest, CancellingByTargetAndTag)
{
    // Only the addresses of these two serve as targets; their values are never read.
    int a = 0, b = 0;
    loop_.perform([&] { ran_.push_back("a-refresh"); }, 1, { kDefaultRunLoopMode }, &a, "refresh");
    loop_.perform([&] { ran_.push_back("a-other"); }, 1, { kDefaultRunLoopMode }, &a, "other");
    loop_.perform([&] { ran_.push_back("b-refresh"); }, 1, { kDefaultRunLoopMode }, &b, "refresh");
    // This perform has no target, so the id is what singles it out.
    auto id = loop_.perform([&] { ran_.push_back("by-id"); }, 1);

    loop_.cancelPerforms(&a, "refresh");
    loop_.cancel(id);
    qvtest::advanceMainLoop(clock_.clock(), 1);
    EXPECT_EQ(ran_, (std::vector<std::string> { "a-other", "b-refresh" }));

    // Different tags on one target: the overload without a tag must remove both, so the count
    // stays at the two entries recorded earlier.
    loop_.perform([&] { ran_.push_back("a-again"); }, 1, { kDefaultRunLoopMode }, &a, "x");
    loop_.perform([&] { ran_.push_back("a-again-2"); }, 1, { kDefaultRunLoopMode }, &a, "y");
    loop_.cancelPerforms(&a);
    qvtest::advanceMainLoop(clock_.clock(), 2);
    EXPECT_EQ(ran_.size(), 2u);
}

TEST_F(RunLoopTest, APerformCancelledByAnEarlierOneOfTheSamePassDoesNotRun)
{
    // Declared before the first lambda, which captures it by reference: the id is assigned only
    // after that lambda is queued, but before the loop is drained, so the cancel sees the real id.
    // Both performs are already due when the pass begins, hence a pass has to notice cancellations
    // made while it runs.
    RunLoop::PerformId second = 0;
    loop_.perform([&] {
        ran_.push_back("first");
        loop_.cancel(second);
    });
    second = loop_.perform([&] { ran_.push_back("second"); });
    qvtest::drainMainLoop();
    EXPECT_EQ(ran_, (std::vector<std::string> { "first" }));
}

TEST_F(RunLoopTest, TimersFireOneIntervalAfterSchedulingAndRepeatUntilInvalidated)
{
    std::vector<double> fires;
    const double start = clock_->now();
    auto repeating = loop_.scheduleTimer(300, true, [&](Timer&) { fires.push_back(clock_->now() - start); });
    int once = 0;
    auto oneShot = loop_.scheduleTimer(30, false, [&](Timer&) { ++once; });
    EXPECT_TRUE(repeating->isValid());
    EXPECT_DOUBLE_EQ(repeating->fireDate(), start + 300);

    // 299 seconds is past the one-shot timer's 30 but one short of the repeating timer's 300. The
    // next 601 bring the total to 900, and the recorded times have to be exactly 300, 600 and 900,
    // so the loop must get to run at each due time on the way rather than only at the end.
    qvtest::advanceMainLoop(clock_.clock(), 299);
    EXPECT_TRUE(fires.empty());
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(oneShot->isValid()) << "a one-shot timer is spent after it fired";

    qvtest::advanceMainLoop(clock_.clock(), 601);
    EXPECT_EQ(fires, (std::vector<double> { 300, 600, 900 }));

    // Without this, the following 3000 seconds would add ten more fires, and the timer would stay
    // in the shared main loop with a reference to the local vector.
    repeating->invalidate();
    EXPECT_FALSE(repeating->isValid());
    qvtest::advanceMainLoop(clock_.clock(), 3000);
    EXPECT_EQ(fires.size(), 3u);
}

TEST_F(RunLoopTest, ATimerCanInvalidateItselfWhileFiring)
{
    int fired = 0;
    // Ten seconds would allow ten fires; invalidating from inside the second one must stop the
    // loop from rescheduling the timer after the callback returns.
    auto timer = loop_.scheduleTimer(1, true, [&](Timer& t) {
        if (++fired == 2) t.invalidate();
    });
    qvtest::advanceMainLoop(clock_.clock(), 10);
    EXPECT_EQ(fired, 2);
}

TEST_F(RunLoopTest, ALateRunLoopSkipsMissedRepeatsInsteadOfBursting)
{
    int fired = 0;
    auto timer = loop_.scheduleTimer(10, true, [&](Timer&) { ++fired; });
    // Moves the clock in one jump without running the loop, so the fires due at 10, 20, 30, 40 and
    // 50 are missed together. One late fire happens at 55, and the next stays on the original grid
    // at 60, which is 5 seconds away.
    clock_->advance(55);
    qvtest::drainMainLoop();
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(timer->fireDate() - clock_->now(), 5);
    timer->invalidate();
}

TEST_F(RunLoopTest, APerformThatReschedulesItselfRunsOncePerPass)
{
    int count = 0;
    std::function<void()> again = [&] {
        ++count;
        loop_.perform(again);
    };
    loop_.perform(again);
    // The perform added during a pass has to wait for the next pass; if it joined the current one,
    // runMode would never return.
    EXPECT_TRUE(loop_.runMode(kDefaultRunLoopMode, clock_->now()));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(loop_.runMode(kDefaultRunLoopMode, clock_->now()));
    EXPECT_EQ(count, 2);
    // The last perform is still queued, with the default null target. It has to go before the body
    // ends, because it refers to the local function and counter.
    loop_.cancelPerforms(nullptr);
}

TEST(RunLoopThreadTest, AWorkerLoopWaitsForWorkFromAnotherThreadAndStops)
{
    std::shared_ptr<RunLoop> workerLoop;
    std::atomic<bool> ready { false };
    std::atomic<int> ran { 0 };
    // The loop pointer is written before ready is set, so the main thread may read it once it sees
    // ready. Holding a shared pointer lets the main thread use the loop without depending on the
    // worker's lifetime.
    auto worker = Thread::start("worker", [&](Thread&) {
        workerLoop = RunLoop::currentShared();
        ready = true;
        RunLoop::current().run();
    });
    while (!ready.load())
        std::this_thread::yield();
    std::atomic<bool> onWorker { false };
    workerLoop->perform([&] {
        onWorker = Thread::currentName() == "worker";
        // Incremented last, so once the main thread sees a non-zero count the thread-name result
        // is already stored.
        ++ran;
    });
    while (ran.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(onWorker.load());
    workerLoop->stop();
    worker->join();
    EXPECT_TRUE(worker->isFinished());
}

TEST(RunLoopThreadTest, RunModeWithAFutureDeadlineWakesForAPerformFromAnotherThread)
{
    // System clock: the loop waits in real time, and a perform from another thread ends the wait.
    auto& loop = RunLoop::main();
    std::atomic<bool> ran { false };
    std::thread other([&] { loop.perform([&] { ran = true; }); });
    // The 30 seconds only bound a failing run; normally the perform ends the wait early. The loop
    // repeats because runMode may return for some other source before this one has run.
    const double deadline = Clock::current().now() + 30;
    while (!ran.load() && Clock::current().now() < deadline)
        loop.runMode(kDefaultRunLoopMode, deadline);
    other.join();
    EXPECT_TRUE(ran.load());
}

TEST(RunLoopThreadTest, AdvancingTheManualClockWakesAWaitingWorkerTimer)
{
    ScopedManualClock clock;
    std::shared_ptr<RunLoop> workerLoop;
    std::atomic<bool> ready { false };
    std::atomic<int> fired { 0 };
    auto worker = Thread::start("timer worker", [&](Thread&) {
        // Scheduled before ready is set, so the first due time is 60 seconds from the clock's
        // start. If the clock moved first, the timer would be due later than the test expects.
        auto timer = RunLoop::current().scheduleTimer(60, true, [&](Timer&) { ++fired; });
        workerLoop = RunLoop::currentShared();
        ready = true;
        RunLoop::current().run();
        timer->invalidate();
    });
    while (!ready.load())
        std::this_thread::yield();
    clock->advance(60);
    // Each fire is awaited before the next advance. Two advances in a row could reach the worker
    // as one late pass, which fires once and skips the missed repeat.
    while (fired.load() < 1)
        std::this_thread::yield();
    clock->advance(60);
    while (fired.load() < 2)
        std::this_thread::yield();
    workerLoop->stop();
    worker->join();
    EXPECT_EQ(fired.load(), 2);
}

}  // namespace

/*
 * Checks how work reaches the main thread and how named threads start, stop and report themselves.
 * The test body runs on the main thread, so queued work runs only while the test pumps the main
 * loop. That makes the order of pumping and joining matter in the tests that use a worker.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/MainThread.h"
#include "platform/RunLoop.h"
#include "platform/Thread.h"
#include "testing/MainLoopPump.h"

using namespace platform;

namespace {

TEST(MainThreadTest, RunsInlineOnTheMainThread)
{
    ASSERT_TRUE(isMainThread());
    bool ran = false;
    // Wait::No would allow queuing, yet the flag must be set on return, without the loop having
    // been pumped.
    onMainThread([&] { ran = true; }, Wait::No);
    EXPECT_TRUE(ran) << "no hop through the run loop when already on the main thread";
    onMainThread([&] { ran = false; }, Wait::Yes);
    EXPECT_FALSE(ran);
}

TEST(MainThreadTest, WorkFromAWorkerRunsOnTheMainThreadInOrder)
{
    std::mutex lock;
    std::vector<int> order;
    std::atomic<bool> offMain { true };
    std::thread worker([&] {
        offMain = !isMainThread();
        for (int i = 0; i < 50; ++i) {
            // The index is captured by value because the loop has moved on by the time the work
            // runs. Work on the wrong thread records -1 and fails the order check.
            onMainThread([&, i] {
                std::lock_guard guard(lock);
                order.push_back(isMainThread() ? i : -1);
            });
        }
    });
    // Joining before pumping is fine here, since the worker only queues its 50 items and does not
    // wait for them.
    worker.join();
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] {
        std::lock_guard guard(lock);
        return order.size() == 50;
    }));
    EXPECT_TRUE(offMain.load());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[i], i);
}

TEST(MainThreadTest, AWaitingWorkerBlocksUntilTheMainThreadRanTheWork)
{
    std::atomic<bool> workerResumed { false };
    int value = 0;  // written on the main thread, read by the worker after the wait
    int seenByWorker = -1;
    std::thread worker([&] {
        onMainThread([&] { value = 42; }, Wait::Yes);
        seenByWorker = value;
        workerResumed = true;
    });
    // Pumping has to come before the join: the worker is blocked until the main loop runs its
    // work, so joining first would deadlock.
    ASSERT_TRUE(qvtest::runMainLoopUntil([&] { return workerResumed.load(); }));
    worker.join();
    EXPECT_EQ(seenByWorker, 42);
}

TEST(MainThreadTest, NamedThreadsReportTheirNames)
{
    std::string name;
    auto t = Thread::start("MSE Commands", [&](Thread&) { name = Thread::currentName(); });
    // The join makes the name written by the other thread ready to read.
    t->join();
    EXPECT_EQ(name, "MSE Commands");
    EXPECT_EQ(Thread::currentName(), "main");
}

TEST(MainThreadTest, DestroyingAThreadCancelsAndJoinsIt)
{
    std::atomic<bool> sawCancel { false };
    {
        auto t = Thread::start("cancellable", [&](Thread& self) {
            // The loop ends only on cancellation, so a destructor that joined without cancelling
            // would hang at the end of this scope.
            while (!self.isCancelled())
                std::this_thread::yield();
            sawCancel = true;
        });
    }
    EXPECT_TRUE(sawCancel.load());
}

}  // namespace

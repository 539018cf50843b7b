#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/ConditionLock.h"

using namespace platform;

namespace {

// A producer/consumer queue of the shape the request pool uses: condition 1 while work is pending.
TEST(ConditionLockTest, ConsumersTakeEveryItemExactlyOnce)
{
    ConditionLock lock(0);
    std::vector<int> queue;
    std::vector<int> taken(4000, 0);
    std::atomic<int> consumed { 0 };
    std::atomic<int> stopped { 0 };
    const int producers = 4, perProducer = 1000;

    std::vector<std::thread> consumers;
    for (int c = 0; c < 3; ++c) {
        consumers.emplace_back([&] {
            for (;;) {
                lock.lockWhenCondition(1);
                int item = -1;
                if (!queue.empty()) {
                    item = queue.back();
                    queue.pop_back();
                }
                lock.unlockWithCondition(queue.empty() ? 0 : 1);
                if (item < 0) {
                    ++stopped;  // a wake-up without an item: stop
                    return;
                }
                ++taken[item];
                ++consumed;
            }
        });
    }
    std::vector<std::thread> producing;
    for (int p = 0; p < producers; ++p) {
        producing.emplace_back([&, p] {
            for (int i = 0; i < perProducer; ++i) {
                lock.lock();
                queue.push_back(p * perProducer + i);
                lock.unlockWithCondition(1);
            }
        });
    }
    for (auto& t : producing)
        t.join();
    while (consumed.load() < producers * perProducer)
        std::this_thread::yield();
    // Wake-ups can merge (a second one may come before a consumer took the first), so keep waking
    // until every consumer has stopped, as the request pool does.
    while (stopped.load() < int(consumers.size())) {
        lock.lock();
        lock.unlockWithCondition(1);
        std::this_thread::yield();
    }
    for (auto& t : consumers)
        t.join();
    for (int n : taken)
        EXPECT_EQ(n, 1);
}

TEST(ConditionLockTest, TryLockFailsWhileHeld)
{
    ConditionLock lock;
    ASSERT_TRUE(lock.tryLock());
    std::atomic<bool> got { true };
    std::thread([&] { got = lock.tryLock(); }).join();
    EXPECT_FALSE(got.load());
    lock.unlock();
    EXPECT_TRUE(lock.tryLock());
    lock.unlock();
}

}  // namespace

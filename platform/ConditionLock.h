#pragma once

#include <condition_variable>
#include <mutex>

namespace platform {

using RecursiveMutex = std::recursive_mutex;

// A lock with an integer condition: lock() takes it whatever the condition, lockWhenCondition(c)
// waits until the condition is c, unlockWithCondition(c) sets it and wakes the waiters.
class ConditionLock {
public:
    explicit ConditionLock(int condition = 0)
        : condition_(condition)
    {
    }

    void lock();
    bool tryLock();
    void lockWhenCondition(int condition);
    void unlock();
    void unlockWithCondition(int condition);
    int condition() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;  // guarded by mutex_
    int condition_;  // guarded by mutex_
};

}  // namespace platform

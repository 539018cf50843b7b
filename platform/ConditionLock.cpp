/*
 * Keeps the lock as a flag, held_, beside its condition number; the mutex is taken only briefly to
 * read or change them, so it is free while a caller owns the lock.
 */
#include "platform/ConditionLock.h"

namespace platform {

void ConditionLock::lock()
{
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [this] { return !held_; });
    held_ = true;
}

bool ConditionLock::tryLock()
{
    std::lock_guard guard(mutex_);
    if (held_) return false;
    held_ = true;
    return true;
}

void ConditionLock::lockWhenCondition(int condition)
{
    std::unique_lock guard(mutex_);
    changed_.wait(guard, [this, condition] { return !held_ && condition_ == condition; });
    held_ = true;
}

void ConditionLock::unlock()
{
    {
        std::lock_guard guard(mutex_);
        held_ = false;
    }
    // Wakes every waiter, since one woken alone might be waiting for a different condition.
    changed_.notify_all();
}

void ConditionLock::unlockWithCondition(int condition)
{
    {
        std::lock_guard guard(mutex_);
        held_ = false;
        condition_ = condition;
    }
    changed_.notify_all();
}

int ConditionLock::condition() const
{
    std::lock_guard guard(mutex_);
    return condition_;
}

}  // namespace platform

/*
 * Counts starts and stops on the calling thread and goes to the main thread only for the steps
 * from 0 to 1 and from 1 to 0. Steps such as 1 to 2 or 2 to 1 queue nothing.
 */
#include "app/NetworkActivityCounter.h"

#include "platform/MainThread.h"

std::shared_ptr<NetworkActivityCounter> NetworkActivityCounter::networkActivityCounter(Indicator indicator)
{
    return std::shared_ptr<NetworkActivityCounter>(new NetworkActivityCounter(std::move(indicator)));
}

NetworkActivityCounter::NetworkActivityCounter(Indicator indicator)
    : indicator_(std::move(indicator))
{
}

void NetworkActivityCounter::networkActivityStarted()
{
    int32_t now;
    {
        std::lock_guard guard(lock_);
        // The new value is copied under the lock, so the test after it judges this call's own step
        // even if another thread has moved the counter since.
        now = ++networkActivityCounter_;
    }
    if (now == 1) indicate(now);
}

void NetworkActivityCounter::networkActivityStopped()
{
    int32_t now;
    {
        std::lock_guard guard(lock_);
        now = --networkActivityCounter_;
    }
    if (now == 0) indicate(now);
}

int32_t NetworkActivityCounter::count() const
{
    std::lock_guard guard(lock_);
    return networkActivityCounter_;
}

void NetworkActivityCounter::manageActivityIndicator(int32_t count)
{
    if (indicator_) indicator_(count == 1);
}

void NetworkActivityCounter::indicate(int32_t count)
{
    platform::onMainThread(
        [weak = weak_from_this(), count] {
            if (auto self = weak.lock()) self->manageActivityIndicator(count);
        },
        platform::Wait::No);
}

/*
 * Runs a callback from one repeating main-loop timer, replacing it on a new schedule and
 * invalidating it on stop or destruction.
 */
#include "app/KeepAliveTimer.h"

#include "platform/RunLoop.h"

KeepAliveTimer::KeepAliveTimer(std::function<void()> fired)
    : fired_(std::make_shared<std::function<void()>>(std::move(fired)))
{
}

KeepAliveTimer::~KeepAliveTimer()
{
    stop();
}

void KeepAliveTimer::schedule()
{
    stop();
    timer_ = platform::RunLoop::main().scheduleTimer(
        kInterval, true, [weak = std::weak_ptr<std::function<void()>>(fired_)](platform::Timer&) {
            if (auto fired = weak.lock(); fired && *fired) (*fired)();
        });
}

void KeepAliveTimer::stop()
{
    // Null before the first schedule() and after a stop().
    if (timer_) timer_->invalidate();
    timer_.reset();
}

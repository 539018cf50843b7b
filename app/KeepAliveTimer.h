#pragma once

#include <functional>
#include <memory>

namespace platform {
class Timer;
}

// The session keep-alive: one repeating timer of 14400 s on the main run loop. Scheduling stops
// the timer there is first, so two never run side by side, whatever calls schedule() twice (a
// window can report activation twice without a deactivation). Main thread.
class KeepAliveTimer {
public:
    static constexpr double kInterval = 14400;

    explicit KeepAliveTimer(std::function<void()> fired);
    ~KeepAliveTimer();
    KeepAliveTimer(const KeepAliveTimer&) = delete;
    KeepAliveTimer& operator=(const KeepAliveTimer&) = delete;

    // A new timer first firing one interval from now.
    void schedule();
    void stop();
    // The running timer, or nothing.
    std::shared_ptr<platform::Timer> timer() const { return timer_; }

private:
    // Held weakly by the timer: once this object is gone the timer calls nothing.
    const std::shared_ptr<std::function<void()>> fired_;
    std::shared_ptr<platform::Timer> timer_;
};

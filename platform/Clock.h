#pragma once

#include <memory>
#include <mutex>

namespace platform {

// The time every timer, delayed perform, pause and period of the system reads. Production uses the
// system clock; tests install a manual clock and advance it, so a 14400 s keep-alive fires at once.
class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since 1970-01-01 00:00 UTC.
    virtual double now() const = 0;
    // True for a clock that only moves when told to (run loops then wait for it to be advanced).
    virtual bool isManual() const { return false; }

    // The clock in force for the whole process. The reference stays valid for the life of the process,
    // also after another clock is installed.
    static Clock& current();
    static std::shared_ptr<Clock> currentShared();
    // Installs a clock (nothing: the system clock again). Run loops wake up to re-read it.
    static void setCurrent(std::shared_ptr<Clock> clock);
};

class SystemClock : public Clock {
public:
    double now() const override;
};

// A clock for tests: stands still until advanced. Advancing wakes every run loop so that waiting
// threads look at their timers again.
class ManualClock : public Clock {
public:
    explicit ManualClock(double start = 1'767'225'600.0);  // 2026-01-01 00:00 UTC
    double now() const override;
    bool isManual() const override { return true; }
    void advance(double seconds);
    void set(double secondsSince1970);

private:
    mutable std::mutex lock_;
    double now_;  // guarded by lock_
};

// Installs a manual clock for the lifetime of the object (tests), restoring the system clock after.
class ScopedManualClock {
public:
    explicit ScopedManualClock(double start = 1'767'225'600.0);
    ~ScopedManualClock();
    ManualClock& clock() { return *clock_; }
    ManualClock* operator->() { return clock_.get(); }

private:
    std::shared_ptr<ManualClock> clock_;
};

}  // namespace platform

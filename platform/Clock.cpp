#include "platform/Clock.h"

#include <chrono>
#include <vector>

#include "platform/RunLoop.h"

namespace platform {

namespace {
std::mutex gClockLock;
std::shared_ptr<Clock>& installedClock()
{
    // Never destroyed: threads that outlive main() may still read the clock.
    static auto* clock = new std::shared_ptr<Clock>(std::make_shared<SystemClock>());
    return *clock;
}
}  // namespace

double SystemClock::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

Clock& Clock::current()
{
    return *currentShared();
}

std::shared_ptr<Clock> Clock::currentShared()
{
    std::lock_guard guard(gClockLock);
    return installedClock();
}

void Clock::setCurrent(std::shared_ptr<Clock> clock)
{
    {
        std::lock_guard guard(gClockLock);
        // Clocks once installed stay alive: a thread that read Clock::current() just before the
        // switch may still hold a reference to the old one.
        static auto* retired = new std::vector<std::shared_ptr<Clock>>;
        retired->push_back(installedClock());
        installedClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
    }
    RunLoop::wakeAll();
}

ManualClock::ManualClock(double start)
    : now_(start)
{
}

double ManualClock::now() const
{
    std::lock_guard guard(lock_);
    return now_;
}

void ManualClock::advance(double seconds)
{
    {
        std::lock_guard guard(lock_);
        now_ += seconds;
    }
    RunLoop::wakeAll();
}

void ManualClock::set(double secondsSince1970)
{
    {
        std::lock_guard guard(lock_);
        now_ = secondsSince1970;
    }
    RunLoop::wakeAll();
}

ScopedManualClock::ScopedManualClock(double start)
    : clock_(std::make_shared<ManualClock>(start))
{
    Clock::setCurrent(clock_);
}

ScopedManualClock::~ScopedManualClock()
{
    Clock::setCurrent(nullptr);
}

}  // namespace platform

/*
 * Drives the main run loop from a test, either along a manual clock or against real time.
 */
#include "testing/MainLoopPump.h"

#include <chrono>
#include <thread>

#include "platform/RunLoop.h"

namespace qvtest {

using platform::kDefaultRunLoopMode;
using platform::RunLoop;

void drainMainLoop()
{
    auto& loop = RunLoop::main();
    while (loop.runMode(kDefaultRunLoopMode, 0)) { }
}

void advanceMainLoop(platform::ManualClock& clock, double seconds)
{
    const double target = clock.now() + seconds;
    drainMainLoop();
    for (;;) {
        // Asked again on each pass, since a timer that ran may have set another. From 10,
        // advancing 5 with timers at 12 and 14 sets the clock to 12, 14, then 15.
        double next = RunLoop::main().nextFireDate(kDefaultRunLoopMode);
        if (next < 0 || next > target) break;
        // An overdue timer must not move the clock backwards.
        if (next > clock.now()) clock.set(next);
        drainMainLoop();
    }
    clock.set(target);
    drainMainLoop();
}

bool runMainLoopUntil(const std::function<bool()>& done, double realSeconds)
{
    auto& loop = RunLoop::main();
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        if (!loop.runMode(kDefaultRunLoopMode, 0)) std::this_thread::yield();
    }
    return true;
}

}  // namespace qvtest

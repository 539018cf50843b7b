#pragma once

#include <functional>

#include "platform/Clock.h"

namespace qvtest {

// Advances the manual clock by `seconds`, stopping at every due time of the main run loop on the
// way and running what is due there, so timers fire in order and at their own times. Call it on the
// main thread.
void advanceMainLoop(platform::ManualClock& clock, double seconds);

// Runs what is due on the main run loop now (with the clock as it stands), until nothing is left.
void drainMainLoop();

// Runs the main run loop until `done` answers true, waiting for work that other threads hand to the
// main thread, for at most `realSeconds` of real time. Returns whether `done` became true. This waits
// for threads, not for timers: timers are reached by advancing the manual clock.
bool runMainLoopUntil(const std::function<bool()>& done, double realSeconds = 30);

}  // namespace qvtest

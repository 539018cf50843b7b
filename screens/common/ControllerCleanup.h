#pragma once

// Lets go of what a screen holds before it is dropped: stops observing, invalidates its timers,
// releases its browsers and closes its popovers. Safe to call more than once. Main thread.
class ControllerCleanup {
public:
    virtual ~ControllerCleanup() = default;
    virtual void uninitializeController() = 0;
};

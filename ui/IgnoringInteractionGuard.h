#pragma once

namespace ui {

// One count of the application's "ignore interaction" guard: begun when made, ended once, by end()
// or at the latest when the guard goes away, so no path leaves the application deaf to touches.
// Main thread.
class IgnoringInteractionGuard {
public:
    IgnoringInteractionGuard();
    ~IgnoringInteractionGuard() { end(); }
    IgnoringInteractionGuard(const IgnoringInteractionGuard&) = delete;
    IgnoringInteractionGuard& operator=(const IgnoringInteractionGuard&) = delete;

    // Ends this count; later calls do nothing.
    void end();
    bool isActive() const { return active_; }

private:
    bool active_ = true;
};

}  // namespace ui

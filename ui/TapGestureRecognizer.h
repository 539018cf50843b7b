#pragma once

#include "ui/GestureRecognizer.h"

namespace ui {

// Recognises a number of taps in one place: each press released within 10 points of where it
// began, the next press following within 0.35 s. A double-tap recogniser fails 0.35 s after a
// single tap, which is when a single-tap recogniser that waits for it fires.
class TapGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kMaximumTapInterval = 0.35;
    static constexpr double kAllowableMovement = 10;

    using GestureRecognizer::GestureRecognizer;

    int numberOfTapsRequired() const { return tapsRequired_; }
    void setNumberOfTapsRequired(int taps) { tapsRequired_ = taps < 1 ? 1 : taps; }

    // Recognises at once, as if the taps had happened at the point (window coordinates).
    void trigger(Point locationInWindow = {});

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void reset() override;

private:
    int tapsRequired_ = 1;
    int taps_ = 0;
    Point start_;
};

}  // namespace ui

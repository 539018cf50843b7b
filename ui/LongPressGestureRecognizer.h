#pragma once

#include "ui/GestureRecognizer.h"

namespace ui {

// A press held still (within 10 points) for the minimum duration begins the gesture; moving
// changes it and releasing ends it.
class LongPressGestureRecognizer : public GestureRecognizer {
public:
    using GestureRecognizer::GestureRecognizer;

    double minimumPressDuration() const { return minimumDuration_; }
    void setMinimumPressDuration(double seconds) { minimumDuration_ = seconds; }

    void trigger(State state, Point locationInWindow = {});

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

private:
    double minimumDuration_ = 0.5;
    Point start_;
};

}  // namespace ui

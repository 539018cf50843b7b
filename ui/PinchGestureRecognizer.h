#pragma once

#include "ui/GestureRecognizer.h"

namespace ui {

// A continuous pinch: the scale grows above 1 as the fingers spread and falls below 1 as they
// close. With a mouse, turning the wheel with Control held pinches (each notch scales by 1.1);
// the gesture ends 0.3 s after the last notch.
class PinchGestureRecognizer : public GestureRecognizer {
public:
    static constexpr double kWheelEndDelay = 0.3;

    using GestureRecognizer::GestureRecognizer;

    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    double velocity() const { return velocity_; }

    // Moves the gesture to `state` with `scale`, as fingers would (tests).
    void trigger(State state, double scale, Point locationInWindow = {});
    // One wheel step: multiplies the scale by `factor`, beginning the gesture when needed.
    void wheelPinch(double factor, Point locationInWindow);

    void reset() override;

private:
    double scale_ = 1;
    double velocity_ = 0;
};

}  // namespace ui

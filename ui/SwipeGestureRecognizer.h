#pragma once

#include "ui/GestureRecognizer.h"

namespace ui {

// Recognises a quick stroke in one of its permitted directions: at least 50 points along the
// direction, at most half of that across it, within 0.5 s of the press.
class SwipeGestureRecognizer : public GestureRecognizer {
public:
    enum Direction : unsigned { Right = 1 << 0, Left = 1 << 1, Up = 1 << 2, Down = 1 << 3 };
    static constexpr double kMinimumDistance = 50;
    static constexpr double kMaximumDuration = 0.5;

    using GestureRecognizer::GestureRecognizer;

    unsigned direction() const { return direction_; }
    void setDirection(unsigned direction) { direction_ = direction; }
    // The direction the last recognised stroke went.
    unsigned recognizedDirection() const { return recognized_; }

    // Recognises at once a stroke in `direction` (one of the permitted ones).
    void trigger(unsigned direction, Point locationInWindow = {});

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;

private:
    void evaluate(const Touch& touch, bool final);
    unsigned direction_ = Right;
    unsigned recognized_ = 0;
    Point start_;
    double startTime_ = 0;
};

}  // namespace ui

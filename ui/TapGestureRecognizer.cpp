/*
 * Counts presses released near where they began and ends the gesture when the required number is
 * reached. A press records the start point, moves and releases are measured against it, and a
 * release that is not the last starts a timer that fails the gesture. While the recogniser waits
 * for another to fail, touches are ignored.
 */
#include "ui/TapGestureRecognizer.h"

#include <cmath>

namespace ui {

static double distance(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

void TapGestureRecognizer::trigger(Point locationInWindow)
{
    reset();
    setLocation(locationInWindow);
    setState(State::Ended);
}

void TapGestureRecognizer::touchesBegan(const Touch& touch)
{
    if (isWaitingForFailure()) return;
    GestureRecognizer::touchesBegan(touch);
    // Stops the timer of the previous tap, which could otherwise fail the gesture during this
    // press.
    cancelTimers();
    // The next press may land up to 4 * 10 = 40 points from the last one, though each press may
    // itself drift only 10.
    if (taps_ > 0 && distance(touch.locationInWindow, start_) > 4 * kAllowableMovement) {
        setState(State::Failed);
        return;
    }
    if (taps_ == 0) setLocation(touch.locationInWindow);
    start_ = touch.locationInWindow;
}

void TapGestureRecognizer::touchesMoved(const Touch& touch)
{
    if (state() != State::Possible || isWaitingForFailure()) return;
    if (distance(touch.locationInWindow, start_) > kAllowableMovement) setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touch& touch)
{
    if (state() != State::Possible || isWaitingForFailure()) return;
    if (distance(touch.locationInWindow, start_) > kAllowableMovement) {
        setState(State::Failed);
        return;
    }
    if (++taps_ >= tapsRequired_) {
        setState(State::Ended);
        return;
    }
    after(kMaximumTapInterval, [this] {
        if (state() == State::Possible) setState(State::Failed);
    });
}

void TapGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    taps_ = 0;
}

}  // namespace ui

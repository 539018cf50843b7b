/*
 * Watches one touch from its press and decides whether it is a quick, fairly straight stroke in a
 * permitted direction. The press stores the starting point and time; moves and the release are
 * measured against them in evaluate, which ends, fails or leaves the recognizer waiting. A stroke
 * can also be set off directly through trigger, without any touch.
 */
#include "ui/SwipeGestureRecognizer.h"

#include <cmath>

namespace ui {

void SwipeGestureRecognizer::trigger(unsigned direction, Point locationInWindow)
{
    reset();
    // Set before the state changes, so code that runs on the change already reads this direction.
    recognized_ = direction;
    setLocation(locationInWindow);
    setState(State::Ended);
}

void SwipeGestureRecognizer::touchesBegan(const Touch& touch)
{
    GestureRecognizer::touchesBegan(touch);
    start_ = touch.locationInWindow;
    startTime_ = touch.timestamp;
}

void SwipeGestureRecognizer::touchesMoved(const Touch& touch)
{
    evaluate(touch, false);
}

void SwipeGestureRecognizer::touchesEnded(const Touch& touch)
{
    evaluate(touch, true);
}

void SwipeGestureRecognizer::evaluate(const Touch& touch, bool final)
{
    // Once decided, later moves of the same touch change nothing.
    if (state() != State::Possible) return;
    if (touch.timestamp - startTime_ > kMaximumDuration) {
        setState(State::Failed);
        return;
    }
    double dx = touch.locationInWindow.x - start_.x;
    double dy = touch.locationInWindow.y - start_.y;
    struct Candidate {
        Direction direction;
        double along;
        double across;
    };
    const Candidate candidates[] = { { Right, dx, dy }, { Left, -dx, dy }, { Up, -dy, dx }, { Down, dy, dx } };
    for (const auto& c : candidates) {
        if (!(direction_ & c.direction)) continue;
        // For Right, a move of 60 across and 20 down passes, as 20 is at most 30; with 40 down it
        // doesn't, but stays possible until the release. No two directions can fit at once, so
        // their order has no effect.
        if (c.along >= kMinimumDistance && std::fabs(c.across) <= c.along / 2) {
            recognized_ = c.direction;
            setState(State::Ended);
            return;
        }
    }
    // A stroke that has clearly gone another way, or a release short of the distance, fails.
    double length = std::hypot(dx, dy);
    bool goingOurWay = false;
    for (const auto& c : candidates)
        if ((direction_ & c.direction) && c.along > 0 && std::fabs(c.across) <= c.along) goingOurWay = true;
    // The 20 points let a small wobble at the start pass before the direction is judged.
    if (final || (length > 20 && !goingOurWay)) setState(State::Failed);
}

}  // namespace ui

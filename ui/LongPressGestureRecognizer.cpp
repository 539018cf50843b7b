/*
 * Follows one press through its states: touch-down schedules a delayed check that turns Possible
 * into Began, after which moves report Changed and the release reports Ended.
 */
#include "ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace ui {

void LongPressGestureRecognizer::trigger(State state, Point locationInWindow)
{
    if (state == State::Began) reset();
    setLocation(locationInWindow);
    setState(state);
}

void LongPressGestureRecognizer::touchesBegan(const Touch& touch)
{
    GestureRecognizer::touchesBegan(touch);
    start_ = touch.locationInWindow;
    // The press may have failed or been released before the delay is over, so the callback acts
    // only on a gesture still Possible.
    after(minimumDuration_, [this] {
        if (state() == State::Possible) setState(State::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch)
{
    if (state() == State::Possible) {
        // Measured from touch-down: an offset of (6, 8) is exactly 10 and still holds.
        if (std::hypot(touch.locationInWindow.x - start_.x, touch.locationInWindow.y - start_.y) > 10)
            setState(State::Failed);
        return;
    }
    if (state() == State::Began || state() == State::Changed) {
        setLocation(touch.locationInWindow);
        setState(State::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const Touch& touch)
{
    if (state() == State::Began || state() == State::Changed) {
        setLocation(touch.locationInWindow);
        setState(State::Ended);
    } else if (state() == State::Possible) {
        setState(State::Failed);
    }
}

}  // namespace ui

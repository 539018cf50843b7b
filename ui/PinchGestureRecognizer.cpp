/*
 * Turns wheel steps or direct calls into the states of one continuous gesture, gathering the scale
 * as it goes.
 */
#include "ui/PinchGestureRecognizer.h"

namespace ui {

void PinchGestureRecognizer::trigger(State state, double scale, Point locationInWindow)
{
    if (state == State::Began) reset();
    scale_ = scale;
    setLocation(locationInWindow);
    setState(state);
}

void PinchGestureRecognizer::wheelPinch(double factor, Point locationInWindow)
{
    if (!isEnabled()) return;
    // Stops the end scheduled by the previous step, so the gesture ends only after a full pause.
    cancelTimers();
    setLocation(locationInWindow);
    if (state() == State::Began || state() == State::Changed) {
        // Factors multiply: two steps of 1.1 give 1.21.
        scale_ *= factor;
        setState(State::Changed);
    } else {
        reset();
        scale_ = factor;
        setState(State::Began);
    }
    after(kWheelEndDelay, [this] { setState(State::Ended); });
}

void PinchGestureRecognizer::reset()
{
    GestureRecognizer::reset();
    scale_ = 1;
    velocity_ = 0;
}

}  // namespace ui

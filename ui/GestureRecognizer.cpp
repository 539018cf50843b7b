/*
 * Moves a recogniser through its states as touches and timers come in, and lets one recogniser
 * hold back until another has failed. setState is the gate: it stores the state, calls the targets
 * and then tells the waiters, whose dependencyResolved may call setState in turn. The links
 * between recognisers are weak on both sides, so neither owns the other. setState and fire use
 * shared_from_this, so the object must already be owned by a shared_ptr when they run.
 */
#include "ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/RunLoop.h"

namespace ui {

GestureRecognizer::GestureRecognizer(Action action)
{
    if (action) targets_.push_back({ nullptr, std::move(action) });
}

GestureRecognizer::~GestureRecognizer()
{
    cancelTimers();
}

void GestureRecognizer::addTarget(const void* target, Action action)
{
    targets_.push_back({ target, std::move(action) });
}

void GestureRecognizer::removeTarget(const void* target)
{
    // The action passed to the constructor is stored under null, so removeTarget(nullptr) drops it
    // too.
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [&](auto& t) { return t.target == target; }), targets_.end());
}

void GestureRecognizer::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!enabled) {
        // The actions hear Cancelled before reset puts the state back to Possible.
        if (state_ == State::Began || state_ == State::Changed) setState(State::Cancelled);
        reset();
    }
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other)
{
    // A recogniser waiting for itself would find itself still Possible and hold back its own
    // Ended.
    if (!other || other.get() == this) return;
    mustFail_.push_back(other);
    other->waiters_.push_back(weak_from_this());
}

Point GestureRecognizer::locationInView(const View* view) const
{
    if (!view) return location_;
    return view->convertPointFrom(location_, nullptr);
}

void GestureRecognizer::touchesBegan(const Touch& touch)
{
    if (isFinished()) reset();
    location_ = touch.locationInWindow;
}

void GestureRecognizer::touchesCancelled(const Touch&)
{
    if (state_ == State::Began || state_ == State::Changed)
        setState(State::Cancelled);
    else if (state_ == State::Possible)
        setState(State::Failed);
}

void GestureRecognizer::reset()
{
    cancelTimers();
    state_ = State::Possible;
    waitingForFailure_ = false;
}

void GestureRecognizer::setState(State state)
{
    if (state == State::Ended && state_ == State::Possible) {
        for (auto& weak : mustFail_) {
            auto other = weak.lock();
            // An expired, disabled or viewless recogniser does not hold the Ended back.
            if (other && other->isEnabled() && other->state() == State::Possible && other->view()) {
                waitingForFailure_ = true;  // decided when the other one fails or recognises
                return;
            }
            if (other && (other->state() == State::Ended || other->state() == State::Began)) {
                state = State::Failed;
                break;
            }
        }
    }
    // Stored before fire, since the actions read state().
    state_ = state;
    auto self = shared_from_this();
    if (state == State::Began || state == State::Changed || state == State::Ended || state == State::Cancelled) fire();
    if (state == State::Failed || state == State::Ended || state == State::Began) {
        for (auto& weak : std::vector(waiters_))
            if (auto waiter = weak.lock()) waiter->dependencyResolved(state == State::Failed);
    }
    if (isFinished()) cancelTimers();
}

void GestureRecognizer::dependencyResolved(bool otherFailed)
{
    if (!waitingForFailure_) return;
    if (!otherFailed) {
        waitingForFailure_ = false;
        state_ = State::Failed;
        return;
    }
    for (auto& weak : mustFail_) {
        auto other = weak.lock();
        // With two recognisers required, the first failure returns here while the second is still
        // Possible.
        if (other && other->isEnabled() && other->state() == State::Possible && other->view()) return;
    }
    waitingForFailure_ = false;
    setState(State::Ended);
}

void GestureRecognizer::fire()
{
    auto self = shared_from_this();
    // Looping over a copy lets an action add or remove targets without invalidating the iteration.
    for (auto& t : std::vector(targets_))
        if (t.action) t.action(*this);
}

void GestureRecognizer::after(double delay, std::function<void()> work)
{
    // A weak pointer keeps the pending work from extending the recogniser's life; the lock then
    // holds it alive while the work runs.
    std::weak_ptr<GestureRecognizer> weak = weak_from_this();
    platform::RunLoop::main().perform(
        [weak, work = std::move(work)] {
            if (auto self = weak.lock()) work();
        },
        delay, { platform::kRunLoopCommonModes }, this, "gesture");
}

void GestureRecognizer::cancelTimers()
{
    platform::RunLoop::main().cancelPerforms(this, "gesture");
}

}  // namespace ui

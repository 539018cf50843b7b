#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/View.h"

namespace ui {

// Turns the touches of a view (and of its subviews) into a gesture and calls its actions.
// The window feeds it the touches before the view sees them; a recogniser that recognises with
// `cancelsTouchesInView` makes the window cancel the touch in the view. A recogniser made to
// wait for another one's failure recognises only once the other has failed (and fails when the
// other recognises). Main thread; timers run on the main run loop and the platform clock.
class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
public:
    enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
    static constexpr State Recognized = State::Ended;
    using Action = std::function<void(GestureRecognizer&)>;

    explicit GestureRecognizer(Action action = {});
    virtual ~GestureRecognizer();

    void addTarget(const void* target, Action action);
    void removeTarget(const void* target);

    State state() const { return state_; }
    View* view() const { return view_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool cancelsTouchesInView() const { return cancelsTouchesInView_; }
    void setCancelsTouchesInView(bool cancels) { cancelsTouchesInView_ = cancels; }
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

    // Where the gesture is (its first touch) in the coordinates of a view (null: the window).
    Point locationInView(const View* view) const;

    // Fed by the window.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch) { }
    virtual void touchesEnded(const Touch& touch) { }
    virtual void touchesCancelled(const Touch& touch);
    // Back to Possible after a finished gesture (the window calls it when a new touch begins).
    virtual void reset();
    bool isWaitingForFailure() const { return waitingForFailure_; }
    bool isFinished() const { return state_ == State::Ended || state_ == State::Cancelled || state_ == State::Failed; }

protected:
    // Moves to the state and calls the actions for Began, Changed, Ended and Cancelled; an Ended
    // that waits for another recogniser's failure is held back until that is decided.
    void setState(State state);
    void setLocation(Point locationInWindow) { location_ = locationInWindow; }
    // Runs `work` after `delay` seconds on the main run loop unless cancelled or reset first.
    void after(double delay, std::function<void()> work);
    void cancelTimers();

private:
    friend class View;
    void setView(View* view) { view_ = view; }
    void dependencyResolved(bool otherFailed);
    void fire();

    struct Target {
        const void* target;
        Action action;
    };
    std::vector<Target> targets_;
    View* view_ = nullptr;
    State state_ = State::Possible;
    bool enabled_ = true;
    bool cancelsTouchesInView_ = true;
    bool waitingForFailure_ = false;
    Point location_;
    std::vector<std::weak_ptr<GestureRecognizer>> mustFail_;  // recognisers this one waits for
    std::vector<std::weak_ptr<GestureRecognizer>> waiters_;  // recognisers that wait for this one
};

}  // namespace ui

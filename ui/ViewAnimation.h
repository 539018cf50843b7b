#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "graphics/Rect.h"

namespace ui {

class View;
using graphics::Rect;

// A group of view property changes that move over a duration: frame, bounds, centre, transform,
// alpha and background colour set inside `changes` take their new model values at once and are
// presented moving from where they were. The completion runs on the main run loop when the
// duration (after the delay) has passed on the platform clock, so a test advances the manual clock
// to see it; it is told `false` when every animated view dropped its animations first.
class ViewAnimation : public std::enable_shared_from_this<ViewAnimation> {
public:
    enum class Curve { EaseInOut, EaseIn, EaseOut, Linear };
    using Completion = std::function<void(bool finished)>;

    static void animate(double duration, const std::function<void()>& changes, Completion completion = {},
        double delay = 0, Curve curve = Curve::EaseInOut);
    // Runs `changes` with no animation even inside an animation block.
    static void performWithoutAnimation(const std::function<void()>& changes);

    // The group whose changes are being recorded now, or nothing.
    static ViewAnimation* current();
    // How many groups have not completed yet (a window host repaints while there are some).
    static size_t runningCount();
    // Damages, for every view a running group moves, where it was drawn at the last call and where
    // it is now: a frame calls this before it draws (Window::takeDamageForFrame).
    static void damageRunning();

    // 0 before the start, 1 at and after the end, eased in between.
    double progress() const;
    bool isFinished() const { return finished_; }

    void addView(std::weak_ptr<View> view);
    void viewDropped(View* view);

    ViewAnimation(double start, double duration, Curve curve, Completion completion);

private:
    void finish(bool finished);

    double start_;
    double duration_;
    Curve curve_;
    Completion completion_;
    struct Moving {
        std::weak_ptr<View> view;
        std::weak_ptr<View> window;  // the window `drawn` is in
        Rect drawn;  // where the view was last damaged for a frame, in its window; null: nowhere
    };
    void damage(Moving& moving);
    std::vector<Moving> views_;
    uint64_t performId_ = 0;
    bool finished_ = false;
};

}  // namespace ui

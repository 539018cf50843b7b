/*
 * Groups view changes under one timing and tells a callback when that time is up. animate() puts a
 * group in the running set, makes it the top of the recording stack while the changes run, and
 * schedules finish() on the main run loop. While a group runs, damageRunning() marks the place
 * each of its views left and the place it is now. A group ends through finish(), either when its
 * time has passed or early, when viewDropped() finds no view left.
 */
#include "ui/ViewAnimation.h"

#include <algorithm>
#include <set>

#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "ui/View.h"
#include "ui/Window.h"

namespace ui {

namespace {
// A stack, so a nested animate() records into its own group and the outer one resumes afterwards.
std::vector<ViewAnimation*> recording;  // main thread only
bool suppressed = false;
std::set<std::shared_ptr<ViewAnimation>>& runningSet()
{
    static std::set<std::shared_ptr<ViewAnimation>> set;
    return set;
}
}  // namespace

ViewAnimation::ViewAnimation(double start, double duration, Curve curve, Completion completion)
    : start_(start)
    , duration_(duration)
    , curve_(curve)
    , completion_(std::move(completion))
{
}

void ViewAnimation::animate(
    double duration, const std::function<void()>& changes, Completion completion, double delay, Curve curve)
{
    double now = platform::Clock::current().now();
    auto animation = std::make_shared<ViewAnimation>(
        now + std::max(0.0, delay), std::max(0.0, duration), curve, std::move(completion));
    runningSet().insert(animation);
    // With no duration, or under performWithoutAnimation(), the changes are not recorded, yet the
    // group still runs its course: duration 0 with delay 0.5 applies them now and completes 0.5 s
    // later.
    if (duration > 0 && !suppressed) {
        recording.push_back(animation.get());
        if (changes) changes();
        recording.pop_back();
    } else {
        performWithoutAnimation(changes);
    }
    std::weak_ptr<ViewAnimation> weak = animation;
    animation->performId_ = platform::RunLoop::main().perform(
        [weak] {
            if (auto a = weak.lock()) a->finish(true);
        },
        std::max(0.0, delay) + std::max(0.0, duration), { platform::kRunLoopCommonModes }, animation.get());
}

void ViewAnimation::performWithoutAnimation(const std::function<void()>& changes)
{
    // An empty stack makes current() null, and the flag stops a nested animate() from recording.
    // Both old values come back, so these calls can nest.
    auto saved = recording;
    recording.clear();
    bool wasSuppressed = suppressed;
    suppressed = true;
    if (changes) changes();
    suppressed = wasSuppressed;
    recording = saved;
}

ViewAnimation* ViewAnimation::current()
{
    return recording.empty() ? nullptr : recording.back();
}

size_t ViewAnimation::runningCount()
{
    return runningSet().size();
}

double ViewAnimation::progress() const
{
    // Besides ending the motion, this keeps a zero duration out of the division below.
    if (finished_ || duration_ <= 0) return 1;
    double t = (platform::Clock::current().now() - start_) / duration_;
    // During the delay t is negative and becomes 0. With start 10, duration 0.4 and now 10.1, t is
    // 0.25: EaseIn gives 0.0625, EaseOut 0.4375, EaseInOut 0.15625.
    t = std::clamp(t, 0.0, 1.0);
    switch (curve_) {
    case Curve::Linear:
        return t;
    case Curve::EaseIn:
        return t * t;
    case Curve::EaseOut:
        return t * (2 - t);
    case Curve::EaseInOut:
        break;
    }
    return t * t * (3 - 2 * t);
}

void ViewAnimation::damageRunning()
{
    // The copy shares ownership of the groups, so the loop does not depend on the set staying
    // unchanged.
    for (auto& animation : std::vector(runningSet().begin(), runningSet().end()))
        for (auto& moving : animation->views_)
            animation->damage(moving);
}

void ViewAnimation::damage(Moving& moving)
{
    auto view = moving.view.lock();
    if (view) view->invalidateExtent();  // its presentation moved since the extent was kept
    Rect now = view ? view->visualRectInWindow() : Rect::null();
    if (auto old = moving.window.lock(); old && !moving.drawn.isNull())
        static_cast<Window*>(old.get())->addDamageAsDrawn(moving.drawn);
    moving.drawn = now;
    moving.window.reset();
    // A lost view also gives a null rectangle, so past this line `view` is set. The window stays
    // reset, and the next call has no old place to damage.
    if (now.isNull()) return;
    Window* window = view->window();
    moving.window = window->weak_from_this();
    window->addDamage(now);
}

void ViewAnimation::addView(std::weak_ptr<View> view)
{
    auto locked = view.lock();
    // A view keeps its first entry, and with it the `drawn` place still to be repaired.
    for (auto& v : views_)
        if (v.view.lock() == locked) return;
    Moving moving { std::move(view), {}, Rect::null() };
    // Where it is drawn before its values change is damaged now, where it is: a frame keeps the
    // places it drew (Moving::drawn), and this one was not drawn by a frame yet.
    if (locked) {
        if (Rect before = locked->visualRectInWindow(); !before.isNull()) locked->window()->addDamage(before);
    }
    views_.push_back(std::move(moving));
}

// The view's last drawn place is damaged before its entry goes, since the entry is what remembers
// it.
void ViewAnimation::viewDropped(View* view)
{
    for (auto& moving : views_)
        if (auto v = moving.view.lock(); v.get() == view) damage(moving);
    views_.erase(std::remove_if(views_.begin(), views_.end(),
                     [&](auto& moving) {
                         auto v = moving.view.lock();
                         return !v || v.get() == view;
                     }),
        views_.end());
    if (!views_.empty() || finished_) return;
    // The end-of-duration call gives way to one with no delay, so the completion hears `false`
    // from the run loop and not inside this call.
    platform::RunLoop::main().cancel(performId_);
    std::weak_ptr<ViewAnimation> weak = weak_from_this();
    performId_ = platform::RunLoop::main().perform(
        [weak] {
            if (auto a = weak.lock()) a->finish(false);
        },
        0, { platform::kRunLoopCommonModes });
}

void ViewAnimation::finish(bool finished)
{
    if (finished_) return;
    finished_ = true;
    // The set may hold the last lasting reference, and the members are still needed below.
    auto keep = shared_from_this();
    runningSet().erase(keep);
    for (auto& moving : views_) {
        if (auto v = moving.view.lock()) {
            auto& list = v->animations_;
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](auto& r) { return r.animation == keep; }), list.end());
        }
        damage(moving);  // from where it was last drawn to where it rests
    }
    // The completion comes last: by then the group has left the set and its views, so
    // runningCount() no longer includes it.
    views_.clear();
    if (auto completion = std::move(completion_)) completion(finished);
}

}  // namespace ui

/*
 * Turns touches, judged by the first in each list, into event bits and runs the stored actions
 * whose mask matches. The touch methods update tracking, the inside flag and the highlight before
 * they send events, so an action sees the new state. Touch handling and sending call
 * shared_from_this, so a shared_ptr must own the control by then.
 */
#include "ui/Control.h"

#include <algorithm>

namespace ui {

Control::Control(Rect frame)
    : View(frame)
{
}

void Control::addTarget(const void* target, unsigned events, Action action)
{
    // An empty std::function would throw when called, and an entry with no event bits could never
    // run.
    if (!action || !events) return;
    targets_.push_back({ target, events, std::move(action) });
}

void Control::removeTarget(const void* target, unsigned events)
{
    // Clearing bits keeps an entry that still has other events: mask 0x41 less 0x01 stays as 0x40.
    // A null target matches every entry added with null.
    for (auto& t : targets_)
        if (t.target == target) t.events &= ~events;
    targets_.erase(
        std::remove_if(targets_.begin(), targets_.end(), [](auto& t) { return t.events == 0; }), targets_.end());
}

void Control::sendActionsForControlEvents(unsigned events)
{
    // An action may release the last other reference to the control or change its targets. This
    // reference and the copied list outlast the loop, so an entry removed meanwhile still runs
    // this once and an added one waits for the next event.
    auto keep = shared_from_this();
    for (auto& t : std::vector(targets_))
        if (t.events & events) t.action(*this);
}

bool Control::hasActions(unsigned events) const
{
    return std::any_of(targets_.begin(), targets_.end(), [&](auto& t) { return t.events & events; });
}

void Control::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) highlighted_ = false;
    setNeedsDisplay();
}

void Control::setSelected(bool selected)
{
    if (selected_ == selected) return;
    selected_ = selected;
    setNeedsDisplay();
}

void Control::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    setNeedsDisplay();
}

unsigned Control::state() const
{
    unsigned s = ControlStateNormal;
    if (highlighted_) s |= ControlStateHighlighted;
    if (!enabled_) s |= ControlStateDisabled;
    if (selected_) s |= ControlStateSelected;
    return s;
}

View* Control::hitTest(Point point)
{
    View* hit = View::hitTest(point);
    // A disabled control swallows nothing: the touch goes to what lies behind it.
    if (hit == this && !enabled_) return nullptr;
    return hit;
}

bool Control::isNear(Point point) const
{
    // Negative insets grow the rect: a 100 x 40 control accepts x from -70 to 170 and y from -70
    // to 110.
    return bounds().insetBy(-kTouchSlop, -kTouchSlop).contains(point);
}

void Control::touchesBegan(const std::vector<Touch>& touches)
{
    if (!enabled_ || touches.empty()) return;
    auto keep = shared_from_this();
    Point p = touches.front().locationInView(this);
    tracking_ = beginTracking(p);
    touchInside_ = true;
    setHighlighted(true);
    unsigned events = ControlEventTouchDown;
    // Both bits go out in one call, so an action registered for both runs once.
    if (touches.front().tapCount > 1) events |= ControlEventTouchDownRepeat;
    sendActionsForControlEvents(events);
}

void Control::touchesMoved(const std::vector<Touch>& touches)
{
    if (!enabled_ || touches.empty()) return;
    auto keep = shared_from_this();
    Point p = touches.front().locationInView(this);
    bool inside = isNear(p);
    if (tracking_) tracking_ = continueTracking(p);
    unsigned events = inside ? ControlEventTouchDragInside : ControlEventTouchDragOutside;
    if (inside != touchInside_) events |= inside ? ControlEventTouchDragEnter : ControlEventTouchDragExit;
    touchInside_ = inside;
    setHighlighted(inside);
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const std::vector<Touch>& touches)
{
    if (touches.empty()) return;
    auto keep = shared_from_this();
    Point p = touches.front().locationInView(this);
    bool inside = isNear(p);
    if (tracking_) endTracking(p);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    // A control disabled in mid-touch still ends its tracking above and only withholds the event.
    if (!enabled_) return;
    sendActionsForControlEvents(inside ? ControlEventTouchUpInside : ControlEventTouchUpOutside);
}

void Control::touchesCancelled(const std::vector<Touch>& touches)
{
    auto keep = shared_from_this();
    if (tracking_) cancelTracking();
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEventTouchCancel);
}

}  // namespace ui

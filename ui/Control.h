#pragma once

#include <functional>
#include <vector>

#include "ui/View.h"

namespace ui {

// Events a control sends to its targets.
enum ControlEvents : unsigned {
    ControlEventTouchDown = 1 << 0,
    ControlEventTouchDownRepeat = 1 << 1,
    ControlEventTouchDragInside = 1 << 2,
    ControlEventTouchDragOutside = 1 << 3,
    ControlEventTouchDragEnter = 1 << 4,
    ControlEventTouchDragExit = 1 << 5,
    ControlEventTouchUpInside = 1 << 6,
    ControlEventTouchUpOutside = 1 << 7,
    ControlEventTouchCancel = 1 << 8,
    ControlEventValueChanged = 1 << 12,
    ControlEventEditingDidBegin = 1 << 16,
    ControlEventEditingChanged = 1 << 17,
    ControlEventEditingDidEnd = 1 << 18,
    ControlEventEditingDidEndOnExit = 1 << 19,
    ControlEventAllTouchEvents = 0x0FFF,
    ControlEventAllEditingEvents = 0xF0000,
    ControlEventAllEvents = 0xFFFFFFFF,
};

// The states a control's look depends on, as a bit set (normal is 0).
enum ControlState : unsigned {
    ControlStateNormal = 0,
    ControlStateHighlighted = 1 << 0,
    ControlStateDisabled = 1 << 1,
    ControlStateSelected = 1 << 2,
};

// A view that turns touches into events for its targets (target-action): a press sends touch
// down and highlights it; releasing inside sends touch up inside, outside touch up outside.
// A disabled control takes no touches. Actions run in the order they were added.
class Control : public View {
public:
    using Action = std::function<void(Control& sender)>;

    explicit Control(Rect frame = {});

    // `target` is an identity for removeTarget (may be null); the action runs for any of `events`.
    void addTarget(const void* target, unsigned events, Action action);
    // Removes the actions of the target for the events (all events: every action of the target).
    void removeTarget(const void* target, unsigned events = ControlEventAllEvents);
    void sendActionsForControlEvents(unsigned events);
    bool hasActions(unsigned events) const;

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    unsigned state() const;
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }

    View* hitTest(Point point) override;
    void touchesBegan(const std::vector<Touch>& touches) override;
    void touchesMoved(const std::vector<Touch>& touches) override;
    void touchesEnded(const std::vector<Touch>& touches) override;
    void touchesCancelled(const std::vector<Touch>& touches) override;

protected:
    // Tracking hooks (points in the control's coordinates); return false to stop tracking.
    virtual bool beginTracking(Point point) { return true; }
    virtual bool continueTracking(Point point) { return true; }
    virtual void endTracking(Point point) { }
    virtual void cancelTracking() { }
    // Touches that end this far outside the bounds still count as inside.
    static constexpr double kTouchSlop = 70;

private:
    struct Target {
        const void* target;
        unsigned events;
        Action action;
    };
    bool isNear(Point point) const;
    std::vector<Target> targets_;
    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
};

}  // namespace ui

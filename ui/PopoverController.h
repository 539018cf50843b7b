#pragma once

#include <memory>
#include <vector>

#include "ui/PopoverControllerDelegate.h"
#include "ui/View.h"

namespace ui {

class ViewController;

enum PopoverArrowDirection : unsigned {
    PopoverArrowDirectionUp = 1 << 0,  // the popover hangs below the rectangle
    PopoverArrowDirectionDown = 1 << 1,  // ... stands above it
    PopoverArrowDirectionLeft = 1 << 2,  // ... is right of it
    PopoverArrowDirectionRight = 1 << 3,  // ... is left of it
    PopoverArrowDirectionAny = 0xF,
    PopoverArrowDirectionUnknown = 0xFFFFFFFF,
};

// Shows a content controller in a floating panel next to a rectangle of a view, above
// everything else in that view's window. A tap anywhere outside the panel (except on the pass-
// through views) asks the delegate and, when it agrees, dismisses the popover and then tells it;
// dismissing in code tells the delegate nothing. The content appears and disappears with the
// popover. The panel takes the popover's content size, else the content's size for popovers, and
// is placed on the first permitted side (up, down, left, right) where it fits the window.
// The owner keeps the popover controller alive. Main thread.
class PopoverController : public std::enable_shared_from_this<PopoverController> {
public:
    static constexpr double kArrowLength = 13;
    static constexpr double kBorder = 8;
    static constexpr double kScreenMargin = 10;

    explicit PopoverController(std::shared_ptr<ViewController> content);
    ~PopoverController();

    std::shared_ptr<ViewController> contentViewController() const { return content_; }
    void setContentViewController(std::shared_ptr<ViewController> content, bool animated = false);
    Size popoverContentSize() const;
    void setPopoverContentSize(Size size, bool animated = false);

    std::weak_ptr<PopoverControllerDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<PopoverControllerDelegate> delegate) { delegate_ = std::move(delegate); }
    void setPassthroughViews(std::vector<std::weak_ptr<View>> views) { passthrough_ = std::move(views); }

    void presentPopoverFromRect(const Rect& rect, View* inView, unsigned permittedArrowDirections, bool animated);
    void dismissPopoverAnimated(bool animated);
    bool isPopoverVisible() const { return visible_; }
    unsigned popoverArrowDirection() const { return arrow_; }
    // The panel's frame in window coordinates (the content plus the border) while visible.
    Rect popoverFrame() const { return frame_; }

    // A tap outside the panel (the window's overlay calls it; tests may too).
    void tapOutside();

private:
    void place();
    void removeViews();

    std::shared_ptr<ViewController> content_;
    Size contentSize_;
    std::weak_ptr<PopoverControllerDelegate> delegate_;
    std::vector<std::weak_ptr<View>> passthrough_;
    bool visible_ = false;
    unsigned arrow_ = PopoverArrowDirectionUnknown;
    unsigned permitted_ = PopoverArrowDirectionAny;
    Rect anchorInWindow_;
    Rect windowBounds_;
    Rect frame_;
    std::shared_ptr<View> backdrop_;
    std::shared_ptr<View> panel_;
};

}  // namespace ui

/*
 * Presents a controller's view in a bordered panel beside an anchor rectangle and takes it away
 * again. Presenting records the anchor and window bounds, puts a backdrop over the window with the
 * panel inside it, and calls place to choose a side and frame. Later changes of size or content
 * reuse the recorded anchor through place. A touch on the backdrop goes to tapOutside, which asks
 * the delegate before dismissing.
 */
#include "ui/PopoverController.h"

#include <algorithm>

#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/ViewAnimation.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace ui {

namespace {
// Covers the window behind a popover and reports taps that land on it.
class PopoverBackdrop : public View {
public:
    PopoverBackdrop(Rect frame, std::weak_ptr<PopoverController> popover, std::vector<std::weak_ptr<View>> passthrough)
        : View(frame)
        , popover_(std::move(popover))
        , passthrough_(std::move(passthrough))
    {
    }
    // Returning null over a passthrough view lets the touch go on to what lies behind the
    // backdrop, so those views keep working while the popover is up. The point is converted into
    // each view's own coordinates first, and views that no longer exist are skipped.
    View* hitTest(Point point) override
    {
        for (auto& weak : passthrough_) {
            auto view = weak.lock();
            if (view && view->pointInside(view->convertPointFrom(point, this))) return nullptr;
        }
        return View::hitTest(point);
    }
    void touchesBegan(const std::vector<Touch>&) override
    {
        if (auto popover = popover_.lock()) popover->tapOutside();
    }
    void touchesMoved(const std::vector<Touch>&) override { }
    void touchesEnded(const std::vector<Touch>&) override { }
    void touchesCancelled(const std::vector<Touch>&) override { }

private:
    std::weak_ptr<PopoverController> popover_;
    std::vector<std::weak_ptr<View>> passthrough_;
};
// The panel keeps the touches of its content to itself (they never reach the backdrop).
class PopoverPanel : public View {
public:
    using View::View;
    void touchesBegan(const std::vector<Touch>&) override { }
    void touchesMoved(const std::vector<Touch>&) override { }
    void touchesEnded(const std::vector<Touch>&) override { }
    void touchesCancelled(const std::vector<Touch>&) override { }
};
}  // namespace

PopoverController::PopoverController(std::shared_ptr<ViewController> content)
    : content_(std::move(content))
{
}

PopoverController::~PopoverController()
{
    removeViews();
}

// The first usable size wins: the one set explicitly, then that of a navigation controller's top
// controller, then the content's own, then 320 by 480. The navigation bar's height is added to the
// second, so a top controller asking for 300 by 200 gets 300 by 244. A size counts only when both
// sides are above 0.
Size PopoverController::popoverContentSize() const
{
    if (contentSize_.width > 0 && contentSize_.height > 0) return contentSize_;
    if (!content_) return { 320, 480 };
    if (auto* navigation = dynamic_cast<NavigationController*>(content_.get())) {
        if (auto top = navigation->topViewController()) {
            Size s = top->contentSizeForViewInPopover();
            if (s.width > 0 && s.height > 0) return { s.width, s.height + NavigationController::kNavigationBarHeight };
        }
    }
    Size s = content_->contentSizeForViewInPopover();
    if (s.width > 0 && s.height > 0) return s;
    return { 320, 480 };
}

void PopoverController::setPopoverContentSize(Size size, bool animated)
{
    // A size with a side of 0 or less goes back to the size derived from the content.
    contentSize_ = size;
    if (visible_) place();
}

void PopoverController::setContentViewController(std::shared_ptr<ViewController> content, bool animated)
{
    if (content == content_) return;
    // While visible, the old content is removed between its own pair of appearance calls, before
    // the new one begins its pair; when hidden, only the pointer changes.
    if (visible_ && content_) {
        content_->beginAppearanceTransition(false, false);
        if (content_->isViewLoaded()) content_->view()->removeFromSuperview();
        content_->endAppearanceTransition();
    }
    content_ = std::move(content);
    if (visible_ && content_) {
        content_->beginAppearanceTransition(true, false);
        if (panel_) panel_->addSubview(content_->view());
        place();
        content_->endAppearanceTransition();
    }
}

void PopoverController::presentPopoverFromRect(const Rect& rect, View* inView, unsigned permitted, bool animated)
{
    if (!inView) return;
    // Keeps the popover alive through the appearance callbacks, which may release its last owner.
    // It must already be owned by a shared_ptr.
    auto keep = shared_from_this();
    // A mask without a known direction becomes any direction, because place relies on at least one
    // being permitted.
    permitted_ = permitted & PopoverArrowDirectionAny ? permitted : PopoverArrowDirectionAny;
    anchorInWindow_ = inView->convertRectTo(rect, nullptr);
    Window* window = inView->window();
    windowBounds_ = window ? window->bounds() : Screen::mainScreen().bounds();
    // Presenting again while visible only moves the panel to the new anchor; the views and the
    // appearance state stay as they are.
    if (visible_) {
        place();
        return;
    }
    visible_ = true;
    if (content_) content_->beginAppearanceTransition(true, animated);
    // Without a window no views are made, but the popover still counts as visible and place
    // computes its frame against the screen.
    if (window) {
        backdrop_ = std::make_shared<PopoverBackdrop>(window->bounds(), weak_from_this(), passthrough_);
        backdrop_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        panel_ = std::make_shared<PopoverPanel>();
        panel_->setBackgroundColor(Color::fromBytes(20, 30, 50, 245));
        panel_->setCornerRadius(8);
        panel_->setBorderColor(Color::fromBytes(90, 100, 120));
        panel_->setBorderWidth(1);
        if (content_) panel_->addSubview(content_->view());
        backdrop_->addSubview(panel_);
        window->addSubview(backdrop_);
    }
    place();
    if (animated && panel_) {
        panel_->setAlpha(0);
        // The capture holds the panel itself, so dismissing during the fade leaves the animation a
        // live view to work on.
        ViewAnimation::animate(0.2, [panel = panel_] { panel->setAlpha(1); });
    }
    if (content_) content_->endAppearanceTransition();
}

// Tries the four sides in a fixed order and takes the first permitted one with enough room,
// otherwise the permitted one with the most. Directions name where the arrow points, so Up puts
// the panel below the anchor and Left puts it to the right.
void PopoverController::place()
{
    Size content = popoverContentSize();
    Size s { content.width + 2 * kBorder, content.height + 2 * kBorder };
    const Rect& a = anchorInWindow_;
    const Rect& w = windowBounds_;
    double m = kScreenMargin;
    // std::clamp needs its upper limit not to be below the lower one. For a panel wider than the
    // window the inner max makes them equal, which pins the panel to the left margin; clampY does
    // the same at the top.
    auto clampX = [&](double x) { return std::clamp(x, w.minX() + m, std::max(w.minX() + m, w.maxX() - m - s.width)); };
    auto clampY
        = [&](double y) { return std::clamp(y, w.minY() + m, std::max(w.minY() + m, w.maxY() - m - s.height)); };
    struct Option {
        unsigned direction;
        Rect frame;
        double room;
    };
    // Each room is the space from the anchor's edge to the window's margin, less the arrow. The
    // order of the entries is the order of preference.
    std::vector<Option> options = {
        { PopoverArrowDirectionUp, Rect(clampX(a.midX() - s.width / 2), a.maxY() + kArrowLength, s.width, s.height),
            w.maxY() - m - a.maxY() - kArrowLength },
        { PopoverArrowDirectionDown,
            Rect(clampX(a.midX() - s.width / 2), a.minY() - kArrowLength - s.height, s.width, s.height),
            a.minY() - kArrowLength - w.minY() - m },
        { PopoverArrowDirectionLeft, Rect(a.maxX() + kArrowLength, clampY(a.midY() - s.height / 2), s.width, s.height),
            w.maxX() - m - a.maxX() - kArrowLength },
        { PopoverArrowDirectionRight,
            Rect(a.minX() - kArrowLength - s.width, clampY(a.midY() - s.height / 2), s.width, s.height),
            a.minX() - kArrowLength - w.minX() - m },
    };
    const Option* chosen = nullptr;
    for (auto& o : options) {
        if (!(permitted_ & o.direction)) continue;
        // Above and below the anchor the height has to fit, beside it the width.
        double needed = (o.direction & (PopoverArrowDirectionUp | PopoverArrowDirectionDown)) ? s.height : s.width;
        if (o.room >= needed) {
            chosen = &o;
            break;
        }
    }
    if (!chosen) {
        // If 300 is needed and the rooms are 100 for Up and 250 for Down, Down is taken. On a tie
        // the earlier entry stays.
        for (auto& o : options)
            if ((permitted_ & o.direction) && (!chosen || o.room > chosen->room)) chosen = &o;
    }
    arrow_ = chosen->direction;
    Rect f = chosen->frame;
    // A side without enough room can push the panel past the window's edge, so it is moved back
    // inside, even over the anchor. In a window 768 high starting at 0, a panel 300 high at y =
    // 600 moves to 468.
    f.origin = { std::clamp(f.origin.x, w.minX(), std::max(w.minX(), w.maxX() - f.width())),
        std::clamp(f.origin.y, w.minY(), std::max(w.minY(), w.maxY() - f.height())) };
    frame_ = f;
    if (panel_) {
        panel_->setFrame(f);
        // The content's frame is relative to the panel, inset by the border on each side; s was
        // widened by the same amount.
        if (content_) content_->view()->setFrame(Rect(kBorder, kBorder, content.width, content.height));
    }
}

void PopoverController::removeViews()
{
    // The content is taken out only while it still sits in this panel, so a view that has been
    // moved elsewhere stays where it is.
    if (content_ && content_->isViewLoaded() && panel_ && content_->view()->superview() == panel_.get())
        content_->view()->removeFromSuperview();
    if (backdrop_) backdrop_->removeFromSuperview();
    backdrop_.reset();
    panel_.reset();
}

void PopoverController::dismissPopoverAnimated(bool animated)
{
    if (!visible_) return;
    auto keep = shared_from_this();
    // Cleared before the callbacks run, so a second dismissal started from one of them returns at
    // once.
    visible_ = false;
    if (content_) content_->beginAppearanceTransition(false, animated);
    removeViews();
    if (content_) content_->endAppearanceTransition();
    arrow_ = PopoverArrowDirectionUnknown;
}

void PopoverController::tapOutside()
{
    if (!visible_) return;
    auto keep = shared_from_this();
    // The strong reference keeps the delegate alive for both calls. Without a delegate the tap
    // dismisses; one that answers false keeps the popover open. The closing notice is sent from
    // here alone, so dismissPopoverAnimated called directly does not notify the delegate.
    auto delegate = delegate_.lock();
    if (delegate && !delegate->popoverControllerShouldDismissPopover(*this)) return;
    dismissPopoverAnimated(true);
    if (delegate) delegate->popoverControllerDidDismissPopover(*this);
}

}  // namespace ui

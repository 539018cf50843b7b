/*
 * Keeps a tree of rectangular views and works out which part of the window must be drawn again
 * when one changes. The setters of centre, bounds, transform and alpha share one order: return on
 * an equal value, open a VisualChange scope, call willChange to record or drop an animation, then
 * assign. Damage starts from the cached visualExtent and goes through damageTarget, which maps and
 * clips it up to the window. Adding and removing go through attach and removeFromSuperview, which
 * keep superview_ and subviews_ in step and call the hooks. Layout marks climb in setNeedsLayout
 * and are used up from the top down by layoutIfNeeded.
 */
#include "ui/View.h"

#include <algorithm>
#include <cmath>

#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/MainThreadCheck.h"
#include "ui/ViewAnimation.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

namespace ui {

// Damages where the view is drawn when the scope opens and again when it closes: a change of
// geometry, visibility or order shows where the view was and where it is. Nested scopes on one view
// (setFrame sets the centre and the bounds) damage once.
class VisualChange {
public:
    explicit VisualChange(View& view)
        : view_(view)
    {
        // Runs before the setter assigns anything, so this damage covers the old place. The
        // counter lets an inner scope pass without damaging a state that is only half changed.
        if (view_.visualChanges_++ == 0) view_.damageVisual();
    }
    ~VisualChange()
    {
        if (--view_.visualChanges_ > 0) return;
        // The opening damage may have cached the old extent. It has to be forgotten first, or the
        // closing damage would cover the old place a second time and miss the new one.
        view_.invalidateExtent();
        view_.damageVisual();
    }
    VisualChange(const VisualChange&) = delete;
    VisualChange& operator=(const VisualChange&) = delete;

private:
    View& view_;
};

// A null view gives the window position back unchanged.
Point Touch::locationInView(const View* in) const
{
    if (!in) return locationInWindow;
    return in->convertPointFrom(locationInWindow, nullptr);
}

View::View(Rect frame)
{
    // The frame is split into a centre and a size: (10, 20, 100, 50) gives centre (60, 45) and
    // bounds (0, 0, 100, 50). The frame itself is not stored.
    frame = frame.standardized();
    center_ = frame.center();
    bounds_ = Rect(0, 0, frame.width(), frame.height());
}

View::~View()
{
    // Subviews and recognisers are shared and may outlive this view, so their plain back pointers
    // are cleared here to keep them from dangling.
    for (auto& sub : subviews_)
        sub->superview_ = nullptr;
    for (auto& recognizer : recognizers_)
        recognizer->setView(nullptr);
}

// Builds the rectangle around (0, 0), transforms it and moves it to the centre; the bounds origin
// plays no part. With centre (60, 45) and size 100 x 50, a quarter turn makes (-50, -25, 100, 50)
// into (-25, -50, 50, 100), so the frame is (35, -5, 50, 100).
Rect View::frame() const
{
    Rect local(-bounds_.size.width / 2, -bounds_.size.height / 2, bounds_.size.width, bounds_.size.height);
    if (!transform_.isIdentity()) local = transform_.apply(local);
    return local.offsetBy(center_.x, center_.y);
}

void View::setFrame(const Rect& rawFrame)
{
    assertMainThread("setFrame");
    Rect frame = rawFrame.standardized();
    Size size = frame.size;
    if (!transform_.isIdentity()) {
        AffineTransform linear = transform_;
        linear.tx = linear.ty = 0;
        // Takes the frame size back through the transform: under a quarter turn a 50 x 100 frame
        // gives bounds of 100 x 50. A transform without an inverse, such as a scale by 0, leaves
        // the frame size as it is.
        if (auto inverse = linear.inverted()) {
            Rect fitted = inverse->apply(Rect(0, 0, size.width, size.height));
            // Rounding to nine decimals strips the noise of the matrix arithmetic, which would
            // otherwise make an unchanged size compare as different and cause a needless resize
            // and layout.
            size = Size { std::round(fitted.width() * 1e9) / 1e9, std::round(fitted.height() * 1e9) / 1e9 };
        }
    }
    if (frame.center() == center_ && size == bounds_.size) return;
    VisualChange change(*this);
    setCenter(frame.center());
    if (size != bounds_.size) setBounds(Rect(bounds_.origin, size));
}

void View::setBounds(const Rect& bounds)
{
    assertMainThread("setBounds");
    if (bounds == bounds_) return;
    VisualChange change(*this);
    willChange(Property::Bounds);
    Size old = bounds_.size;
    bounds_ = bounds;
    // A new origin alone only scrolls the content; subviews are resized and layout is marked only
    // when the size differs.
    if (old != bounds_.size) {
        if (autoresizesSubviews_) resizeSubviews(old);
        setNeedsLayout();
    }
}

void View::moveBoundsOriginUndamaged(Point origin)
{
    assertMainThread("setBounds");
    if (origin == bounds_.origin) return;
    // Outside an animation block this drops a bounds animation still running, so that the new
    // origin shows at once instead of being blended.
    willChange(Property::Bounds);
    bounds_.origin = origin;
    invalidateExtent();  // the extent is kept in bounds coordinates
}

void View::setCenter(Point center)
{
    assertMainThread("setCenter");
    if (center == center_) return;
    VisualChange change(*this);
    willChange(Property::Center);
    center_ = center;
}

void View::setTransform(const AffineTransform& transform)
{
    assertMainThread("setTransform");
    if (transform == transform_) return;
    VisualChange change(*this);
    willChange(Property::Transform);
    transform_ = transform;
}

// Springs and struts: the change of the superview's size is shared among the flexible parts of
// each axis in proportion to their present lengths (equally when they are all 0).
static void distribute(
    double delta, bool flexLead, bool flexSize, bool flexTrail, double& lead, double& size, double trail)
{
    // The trailing length is not written back, since it follows from the other two. Example: lead
    // 50, size 100, trail 50, with size and trail flexible and delta 30. The sum is 150, so size
    // grows by 20 to 120, lead stays 50 and the trailing margin ends up at 60.
    int count = int(flexLead) + int(flexSize) + int(flexTrail);
    if (count == 0 || delta == 0) return;
    double sum = (flexLead ? lead : 0) + (flexSize ? size : 0) + (flexTrail ? trail : 0);
    auto share = [&](double length) { return sum > 0 ? delta * length / sum : delta / count; };
    double dLead = flexLead ? share(lead) : 0;
    double dSize = flexSize ? share(size) : 0;
    lead += dLead;
    size += dSize;
}

void View::resizeSubviews(Size oldSize)
{
    // Works on a copy because setFrame is virtual and an override may change the list. bounds_
    // must already hold the new size, while the trailing margins are measured against oldSize,
    // which the subviews' frames still fit.
    for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_)) {
        unsigned mask = sub->autoresizingMask_;
        if (mask == AutoresizingNone) continue;
        Rect f = sub->frame();
        double x = f.minX(), w = f.width(), y = f.minY(), h = f.height();
        distribute(bounds_.size.width - oldSize.width, mask & AutoresizingFlexibleLeftMargin,
            mask & AutoresizingFlexibleWidth, mask & AutoresizingFlexibleRightMargin, x, w, oldSize.width - f.maxX());
        distribute(bounds_.size.height - oldSize.height, mask & AutoresizingFlexibleTopMargin,
            mask & AutoresizingFlexibleHeight, mask & AutoresizingFlexibleBottomMargin, y, h,
            oldSize.height - f.maxY());
        // Shrinking can push a length below zero: a flexible width of 40 as the sole flexible
        // part, with delta -100, comes to -60 and is held at 0.
        sub->setFrame(Rect(x, y, std::max(0.0, w), std::max(0.0, h)));
    }
}

void View::attach(std::shared_ptr<View> view, size_t index)
{
    assertMainThread("addSubview");
    // Refuses a null view, the view itself and its own ancestors. An ancestor added here would
    // close a loop, and the walks along superview_ would not end.
    if (!view || view.get() == this || isDescendantOf(view.get())) return;
    auto keep = view;  // removing it from an old superview must not destroy it
    if (view->superview_ == this) {
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        size_t old = size_t(it - subviews_.begin());
        subviews_.erase(it);
        // The index counts positions before the erase. Moving A to index 2 in [A, B, C] erases
        // position 0, so the index becomes 1 and the result is [B, A, C]. A move within the same
        // superview calls no hooks.
        if (index > old) --index;
        subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
        subviewsChanged();
        view->damageVisual();
        return;
    }
    Window* oldWindow = view->window();
    view->willMoveToSuperview(this);
    if (view->superview_) view->removeFromSuperview();
    view->superview_ = this;
    // The list may have changed since the index was worked out, for instance in a hook, so it is
    // capped at the current end.
    subviews_.insert(subviews_.begin() + std::min(index, subviews_.size()), view);
    subviewsChanged();
    invalidateExtent();
    view->didMoveToSuperview();
    didAddSubview(view.get());
    if (view->window() != oldWindow) view->notifyWindowChanged();
    // Marks made while the view was detached climbed no further than its old root. Marking again
    // after linking carries them to the new ancestors and, in a window, asks for a frame.
    view->setNeedsLayout();
    view->damageVisual();
}

void View::addSubview(std::shared_ptr<View> view)
{
    // If the view is already a subview here, the size counts it too; attach lowers the index after
    // taking it out, so it still lands in front.
    attach(std::move(view), subviews_.size());
}

void View::insertSubview(std::shared_ptr<View> view, size_t index)
{
    attach(std::move(view), index);
}

void View::insertSubviewAbove(std::shared_ptr<View> view, const View* sibling)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    // An unknown or null sibling puts the view in front of all the others.
    attach(std::move(view), it == subviews_.end() ? subviews_.size() : size_t(it - subviews_.begin()) + 1);
}

void View::insertSubviewBelow(std::shared_ptr<View> view, const View* sibling)
{
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == sibling; });
    // An unknown or null sibling puts the view behind all the others.
    attach(std::move(view), it == subviews_.end() ? 0 : size_t(it - subviews_.begin()));
}

void View::removeFromSuperview()
{
    assertMainThread("removeFromSuperview");
    View* parent = superview_;
    if (!parent) return;
    // The superview's list may hold the last reference, and the hooks below still run on this
    // view. shared_from_this requires that a shared_ptr owns the view.
    auto keep = shared_from_this();
    // Damage, the responder check and hadWindow all need the link to the superview: once
    // superview_ is cleared, the walk up no longer reaches the window.
    damageVisual();
    if (View* responder = Application::shared().firstResponder(); responder && responder->isDescendantOf(this))
        responder->resignFirstResponder();
    bool hadWindow = window() != nullptr;
    parent->willRemoveSubview(this);
    willMoveToSuperview(nullptr);
    auto& list = parent->subviews_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& s) { return s.get() == this; }), list.end());
    superview_ = nullptr;
    parent->subviewsChanged();
    parent->invalidateExtent();
    didMoveToSuperview();
    if (hadWindow) notifyWindowChanged();
}

void View::bringSubviewToFront(const View* view)
{
    assertMainThread("bringSubviewToFront");
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.push_back(keep);
    // Order does not alter an extent, so the cached extents stay. The run boxes group subviews by
    // position and have to be rebuilt.
    subviewsChanged();
    keep->damageVisual();
}

void View::sendSubviewToBack(const View* view)
{
    assertMainThread("sendSubviewToBack");
    auto it = std::find_if(subviews_.begin(), subviews_.end(), [&](auto& s) { return s.get() == view; });
    if (it == subviews_.end()) return;
    auto keep = *it;
    subviews_.erase(it);
    subviews_.insert(subviews_.begin(), keep);
    subviewsChanged();
    keep->damageVisual();
}

bool View::isDescendantOf(const View* view) const
{
    // A view counts as its own descendant. A null argument gives false, because the loop ends
    // before comparing with null.
    for (const View* v = this; v; v = v->superview_)
        if (v == view) return true;
    return false;
}

View* View::viewWithTag(int64_t tag)
{
    // Tags start at 0, so a search for 0 returns this view itself when it was never given a tag.
    if (tag_ == tag) return this;
    for (auto& sub : subviews_)
        if (View* found = sub->viewWithTag(tag)) return found;
    return nullptr;
}

Window* View::window() const
{
    const View* v = this;
    while (v->superview_)
        v = v->superview_;
    // The root of a detached tree is an ordinary view; the cast then yields null, which callers
    // read as being in no window.
    return const_cast<Window*>(dynamic_cast<const Window*>(v));
}

bool View::isInWindow() const
{
    return window() != nullptr;
}

void View::notifyWindowChanged()
{
    didMoveToWindow();
    // The view is told before its subviews. The copy keeps the loop valid, and the subviews alive,
    // when a hook edits the tree.
    for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_))
        sub->notifyWindowChanged();
}

void View::setHidden(bool hidden)
{
    assertMainThread("setHidden");
    if (hidden == hidden_) return;
    VisualChange change(*this);  // a hidden view damages nothing: once before hiding, once after showing
    // There is no willChange here: hiding is not an animated property and takes effect at once,
    // also inside an animation block.
    hidden_ = hidden;
    if (hidden) {
        if (View* responder = Application::shared().firstResponder(); responder && responder->isDescendantOf(this))
            responder->resignFirstResponder();
    }
}

void View::setAlpha(double alpha)
{
    assertMainThread("setAlpha");
    // Clamping comes before the comparison, so setting 1.5 on a view at 1 counts as no change.
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (alpha == alpha_) return;
    VisualChange change(*this);
    willChange(Property::Alpha);
    alpha_ = alpha;
}

void View::setBackgroundColor(const Color& color)
{
    assertMainThread("setBackgroundColor");
    if (color == backgroundColor_) return;
    willChange(Property::BackgroundColor);
    backgroundColor_ = color;
    // A colour leaves the extent as it was, so damaging the bounds is enough and no VisualChange
    // scope is needed.
    setNeedsDisplay();
}

void View::setBorderColor(const Color& color)
{
    borderColor_ = color;
    setNeedsDisplay();
}

void View::setBorderWidth(double width)
{
    borderWidth_ = width;
    setNeedsDisplay();
}

void View::setCornerRadius(double radius)
{
    cornerRadius_ = radius;
    setNeedsDisplay();
}

void View::setClipsToBounds(bool clips)
{
    assertMainThread("setClipsToBounds");
    if (clips == clipsToBounds_) return;
    // Clipping decides whether the overhang of the subviews belongs to the extent. The scope
    // damages the extent with the old setting and again with the new one.
    VisualChange change(*this);
    clipsToBounds_ = clips;
}

void View::setContentMode(ContentMode mode)
{
    contentMode_ = mode;
    setNeedsDisplay();
}

bool View::pointInside(Point point) const
{
    return bounds_.contains(point);
}

View* View::hitTest(Point point)
{
    if (hidden_ || !userInteractionEnabled_ || alpha_ < 0.01) return nullptr;
    // Subviews are reached only through a point inside this view, so a part that hangs over its
    // bounds gets no touches, whether or not the view clips.
    if (!pointInside(point)) return nullptr;
    // Goes backwards because the last subview is in front. The mapping uses the model values, so
    // during an animation a view is hit where it will end up, not where it is drawn.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        auto inverse = (*it)->toSuperview().inverted();
        // A subview whose transform has no inverse covers no area and cannot be hit.
        if (!inverse) continue;
        if (View* hit = (*it)->hitTest(inverse->apply(point))) return hit;
    }
    return this;
}

void View::touchesBegan(const std::vector<Touch>& touches)
{
    // An override that does not call this one ends the chain at its view.
    if (superview_) superview_->touchesBegan(touches);
}

void View::touchesMoved(const std::vector<Touch>& touches)
{
    if (superview_) superview_->touchesMoved(touches);
}

void View::touchesEnded(const std::vector<Touch>& touches)
{
    if (superview_) superview_->touchesEnded(touches);
}

void View::touchesCancelled(const std::vector<Touch>& touches)
{
    if (superview_) superview_->touchesCancelled(touches);
}

void View::addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer)
{
    assertMainThread("addGestureRecognizer");
    if (!recognizer) return;
    // A recogniser serves one view at a time, so it leaves its old view first. Adding it again to
    // the same view changes nothing.
    if (View* old = recognizer->view(); old && old != this) old->removeGestureRecognizer(recognizer.get());
    if (std::find(recognizers_.begin(), recognizers_.end(), recognizer) != recognizers_.end()) return;
    recognizer->setView(this);
    recognizers_.push_back(std::move(recognizer));
}

void View::removeGestureRecognizer(const GestureRecognizer* recognizer)
{
    auto it = std::find_if(recognizers_.begin(), recognizers_.end(), [&](auto& r) { return r.get() == recognizer; });
    if (it == recognizers_.end()) return;
    // The list may hold the last reference, which has to last until setView has run.
    auto keep = *it;
    recognizers_.erase(it);
    keep->setView(nullptr);
}

static AffineTransform placing(const Rect& bounds, const AffineTransform& transform, Point center)
{
    // The centre of the bounds, scroll origin included, lands on the view's centre, and the
    // transform turns about that point. With bounds (0, 100, 200, 300) and centre (100, 150), ox
    // is 100 and oy is 250, a shift of (0, -100): content point (0, 100) appears at (0, 0).
    double ox = bounds.origin.x + bounds.size.width / 2;
    double oy = bounds.origin.y + bounds.size.height / 2;
    if (transform.isIdentity()) return AffineTransform::translation(center.x - ox, center.y - oy);
    return AffineTransform::translation(-ox, -oy).concatenating(transform).concatenating(
        AffineTransform::translation(center.x, center.y));
}

AffineTransform View::toSuperview() const
{
    return placing(bounds_, transform_, center_);
}

AffineTransform View::presentationToSuperview() const
{
    if (animations_.empty()) return toSuperview();
    return placing(presentationBounds(), presentationTransform(), presentationCenter());
}

// The transform from a view's coordinates to those of the root of its tree (the window).
static AffineTransform toRoot(const View* view, const std::function<AffineTransform(const View*)>& step)
{
    // Steps are joined from the view upward, and the root adds none, so a root or a null view
    // gives the identity. With shifts of (10, 20) and then (100, 50), the point (0, 0) becomes
    // (110, 70).
    AffineTransform t;
    for (const View* v = view; v && v->superview(); v = v->superview())
        t = t.concatenating(step(v));
    return t;
}

Point View::convertPointTo(Point point, const View* view) const
{
    auto step = [](const View* v) { return v->toSuperview(); };
    Point inRoot = toRoot(this, step).apply(point);
    if (!view) return inRoot;
    // Both views are measured from their own root, so the result has meaning only if they share
    // one. When the target's transform has no inverse, the point stays in root coordinates.
    auto inverse = toRoot(view, step).inverted();
    return inverse ? inverse->apply(inRoot) : inRoot;
}

Point View::convertPointFrom(Point point, const View* view) const
{
    if (!view) {
        auto inverse = toRoot(this, [](const View* v) { return v->toSuperview(); }).inverted();
        return inverse ? inverse->apply(point) : point;
    }
    return view->convertPointTo(point, this);
}

Rect View::convertRectTo(const Rect& rect, const View* view) const
{
    auto step = [](const View* v) { return v->toSuperview(); };
    AffineTransform t = toRoot(this, step);
    if (view) {
        // The two transforms are joined before the rectangle is mapped. Mapping in two steps would
        // take a bounding box twice, and between two views turned by the same angle the rectangle
        // would grow.
        if (auto inverse = toRoot(view, step).inverted()) t = t.concatenating(*inverse);
    }
    return t.apply(rect);
}

Rect View::convertRectFrom(const Rect& rect, const View* view) const
{
    if (view) return view->convertRectTo(rect, this);
    auto inverse = toRoot(this, [](const View* v) { return v->toSuperview(); }).inverted();
    return inverse ? inverse->apply(rect) : rect;
}

void View::setNeedsLayout()
{
    assertMainThread("setNeedsLayout");
    needsLayout_ = true;
    // Every ancestor of a marked view leads to it, so the walk ends at the first one that already does.
    View* root = this;
    for (View* v = superview_; v; v = v->superview_) {
        // The earlier mark that set this flag has already climbed the rest of the way, so a whole
        // batch of changes costs one long walk.
        if (v->descendantNeedsLayout_) return;
        v->descendantNeedsLayout_ = true;
        root = v;
    }
    if (auto* window = dynamic_cast<Window*>(root)) window->requestRender();
}

void View::layoutIfNeeded()
{
    assertMainThread("layoutIfNeeded");
    if (needsLayout_) {
        // Cleared before the callbacks, so that a mark made on this view during its own layout is
        // kept for the next pass.
        needsLayout_ = false;
        if (owningController_) owningController_->viewWillLayoutSubviews();
        layoutSubviews();
        if (owningController_) owningController_->viewDidLayoutSubviews();
    }
    // Subviews that layoutSubviews has just resized have marked themselves by now, so they are
    // laid out in this same pass.
    if (!descendantNeedsLayout_) return;
    descendantNeedsLayout_ = false;  // marks made while the subviews lay out set it again
    // Laying out one subview may remove another; the copy keeps the removed one alive and the
    // superview_ test skips it.
    for (auto& sub : std::vector<std::shared_ptr<View>>(subviews_))
        if (sub->superview_ == this && sub->needsLayout()) sub->layoutIfNeeded();
}

void View::sizeToFit()
{
    Size fitted = sizeThatFits(bounds_.size);
    Rect f = frame();
    // The view grows or shrinks from its frame's origin, so its centre moves.
    setFrame(Rect(f.origin, fitted));
}

void View::setNeedsDisplay()
{
    setNeedsDisplayInRect(bounds_);
}

void View::setNeedsDisplayInRect(const Rect& rect)
{
    assertMainThread("setNeedsDisplay");
    Rect r = rect;
    // damageTarget rewrites r from bounds coordinates to window coordinates before it is added.
    if (Window* window = damageTarget(r)) window->addDamage(r);
}

Window* View::damageTarget(Rect& rect) const
{
    // Climbs with the rectangle, mapping it into each superview first and only then cutting it, as
    // the clip is in the superview's coordinates. A null result may leave `rect` partly converted,
    // so callers must not use it then.
    const View* v = this;
    for (; v->superview_; v = v->superview_) {
        if (v->hidden_ || v->presentationAlpha() <= 0.001) return nullptr;
        rect = v->presentationToSuperview().apply(rect);
        if (v->superview_->clipsToBounds_) rect = rect.intersection(v->superview_->presentationBounds());
        if (rect.isEmpty()) return nullptr;
    }
    if (v->hidden_) return nullptr;
    auto* window = const_cast<Window*>(dynamic_cast<const Window*>(v));
    if (!window) return nullptr;
    rect = rect.intersection(window->bounds());
    return rect.isEmpty() ? nullptr : window;
}

Rect View::visualExtent() const
{
    if (extentValid_) return extent_;
    Rect extent = presentationBounds();
    if (!clipsToBounds_) {
        // Visible subviews widen the box: bounds of 100 x 100 with a subview at (80, 0, 50, 20)
        // give an extent 130 wide. Subviews at alpha 0 are counted too.
        for (auto& sub : subviews_) {
            if (sub->hidden_) continue;
            extent = extent.unionWith(sub->presentationToSuperview().apply(sub->visualExtent()));
        }
    }
    extent_ = extent;
    extentValid_ = true;
    return extent;
}

const std::vector<Rect>* View::subviewRunBoxes() const
{
    if (subviews_.size() < kIndexedSubviews) return nullptr;
    if (runBoxes_ && runBoxes_->changesUnder == changesUnder_) return &runBoxes_->boxes;
    if (!runBoxes_) runBoxes_ = std::make_unique<RunBoxes>();
    auto& boxes = runBoxes_->boxes;
    // Rounded up so that a short last run gets a box: 130 subviews make (130 + 31) / 32 = 5 runs,
    // the last one holding 2. The storage is reused, so a later call may refill what an earlier
    // pointer refers to.
    boxes.assign((subviews_.size() + kSubviewRun - 1) / kSubviewRun, Rect::null());
    for (size_t run = 0; run < boxes.size(); ++run) {
        Rect box = Rect::null();
        bool plain = true;
        for (size_t i = run * kSubviewRun; i < std::min(subviews_.size(), (run + 1) * kSubviewRun) && plain; ++i) {
            const View& sub = *subviews_[i];
            if (sub.hidden_) continue;
            plain = sub.animations_.empty() && sub.transform_.isIdentity();
            const Rect extent = sub.toSuperview().apply(sub.visualExtent());
            if (!extent.isEmpty()) box = box.isNull() ? extent : box.unionWith(extent);  // else draws nothing
        }
        // A run with nothing to draw also ends up with a null box, so null means that the run must
        // be looked into, not that it can be passed over.
        boxes[run] = plain && !box.isNull() ? box : Rect::null();
    }
    runBoxes_->changesUnder = changesUnder_;
    return &boxes;
}

void View::subviewsChanged()
{
    // Boxes are built from whole subtree extents, so the count rises on every view up to the root.
    // Boxes with an older count are rebuilt when next asked for.
    for (View* v = this; v; v = v->superview_)
        ++v->changesUnder_;
}

void View::invalidateExtent()
{
    if (superview_) superview_->subviewsChanged();  // a change of this view is one under its superview
    for (View* v = this; v && v->extentValid_; v = v->superview_) {
        v->extentValid_ = false;
        if (v->superview_ && v->superview_->clipsToBounds_) return;  // its extent is its bounds
    }
}

Rect View::visualRectInWindow() const
{
    if (hidden_ || !window()) return Rect::null();
    Rect r = visualExtent();
    return damageTarget(r) ? r : Rect::null();
}

void View::damageVisual()
{
    if (hidden_) return;
    Window* w = window();
    if (!w) return;  // nothing to damage: the extent is not even worked out
    Rect r = visualExtent();
    if (damageTarget(r)) w->addDamage(r);
}

bool View::becomeFirstResponder()
{
    if (!canBecomeFirstResponder()) return false;
    auto& app = Application::shared();
    View* current = app.firstResponder();
    if (current == this) return true;
    // The current responder may refuse to give up its place; then nothing changes and the call
    // fails.
    if (current && !current->resignFirstResponder()) return false;
    app.setFirstResponder(weak_from_this());
    return true;
}

bool View::resignFirstResponder()
{
    auto& app = Application::shared();
    if (app.firstResponder() == this) app.setFirstResponder({});
    return true;
}

bool View::isFirstResponder() const
{
    return Application::shared().firstResponder() == this;
}

bool View::endEditing(bool force)
{
    View* responder = Application::shared().firstResponder();
    // With no responder in this subtree there is nothing to end, which counts as success.
    if (!responder || !responder->isDescendantOf(this)) return true;
    return responder->resignFirstResponder() || force;
}

// Animations.

void View::willChange(Property property)
{
    // Must run before the member is assigned, since the start values below are read through the
    // current model values. Outside an animation block a running animation of the property is
    // dropped and the new value shows at once.
    double progress = 0;
    const Running* old = running(property, progress);
    ViewAnimation* current = ViewAnimation::current();
    if (!current) {
        if (old) animations_.erase(animations_.begin() + (old - animations_.data()));
        return;
    }
    // The record takes all the start values, but only the one belonging to its property is read
    // later.
    Running r;
    r.property = property;
    r.animation = current->shared_from_this();
    // Begin from where the presentation is now.
    r.fromCenter = presentationCenter();
    r.fromBounds = presentationBounds();
    r.fromTransform = presentationTransform();
    r.fromAlpha = presentationAlpha();
    r.fromColor = presentationBackgroundColor();
    // Erased only after sampling, because the presentation values depend on the old record. A
    // centre going from 0 to 100 that has reached 40 starts its new animation at 40. This also
    // keeps a single record for each property.
    if (old) animations_.erase(animations_.begin() + (old - animations_.data()));
    animations_.push_back(r);
    current->addView(weak_from_this());
}

const View::Running* View::running(Property property, double& progress) const
{
    for (auto& r : animations_) {
        if (r.property != property) continue;
        // `progress` is left untouched when nothing runs. The returned pointer is good until
        // animations_ changes.
        progress = r.animation->progress();
        return &r;
    }
    return nullptr;
}

static double mix(double a, double b, double t)
{
    return a + (b - a) * t;
}

Point View::presentationCenter() const
{
    double t = 0;
    const Running* r = running(Property::Center, t);
    if (!r || t >= 1) return center_;
    // Only the start is stored; the end is the model value itself. From 0 to 100 at t = 0.25 this
    // gives 25.
    return { mix(r->fromCenter.x, center_.x, t), mix(r->fromCenter.y, center_.y, t) };
}

Rect View::presentationBounds() const
{
    double t = 0;
    const Running* r = running(Property::Bounds, t);
    if (!r || t >= 1) return bounds_;
    const Rect& a = r->fromBounds;
    return Rect(mix(a.origin.x, bounds_.origin.x, t), mix(a.origin.y, bounds_.origin.y, t),
        mix(a.size.width, bounds_.size.width, t), mix(a.size.height, bounds_.size.height, t));
}

AffineTransform View::presentationTransform() const
{
    double t = 0;
    const Running* r = running(Property::Transform, t);
    if (!r || t >= 1) return transform_;
    const AffineTransform& a = r->fromTransform;
    const AffineTransform& b = transform_;
    // Each matrix entry is blended on its own. Halfway from the identity to a quarter turn the
    // entries a to d are 0.5 in size, which draws the view at 45 degrees and about 0.71 of its
    // size.
    return { mix(a.a, b.a, t), mix(a.b, b.b, t), mix(a.c, b.c, t), mix(a.d, b.d, t), mix(a.tx, b.tx, t),
        mix(a.ty, b.ty, t) };
}

double View::presentationAlpha() const
{
    double t = 0;
    const Running* r = running(Property::Alpha, t);
    if (!r || t >= 1) return alpha_;
    return mix(r->fromAlpha, alpha_, t);
}

Color View::presentationBackgroundColor() const
{
    double t = 0;
    const Running* r = running(Property::BackgroundColor, t);
    if (!r || t >= 1) return backgroundColor_;
    const Color& a = r->fromColor;
    // A clear colour fades in with the hue of the colour it becomes.
    Color from = a.isClear() ? backgroundColor_.withAlpha(0) : a;
    // Likewise a colour that becomes clear keeps its own hue and loses only its alpha.
    Color to = backgroundColor_.isClear() ? a.withAlpha(0) : backgroundColor_;
    return { mix(from.red, to.red, t), mix(from.green, to.green, t), mix(from.blue, to.blue, t),
        mix(from.alpha, to.alpha, t) };
}

void View::removeAllAnimations()
{
    if (animations_.empty()) return;
    VisualChange change(*this);  // the presentation jumps to the model values
    // The records are moved out first, so that code called from viewDropped finds no animations
    // left here, while the list keeps the animation objects alive. An animation with several
    // records is told once for each.
    auto list = std::move(animations_);
    animations_.clear();
    for (auto& r : list)
        r.animation->viewDropped(this);
}

}  // namespace ui

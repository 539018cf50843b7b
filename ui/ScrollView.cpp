/*
 * Moves a view's content by changing the origin of its bounds, and decides for each move whether
 * the window can shift pixels already drawn or must draw the content again. Drags, wheel steps,
 * flings and animated scrolls work out an offset and hand it to moveTo, which then reports to the
 * subclass hook and the delegate. One repeating timer drives tick, where animating_ and
 * decelerating_ choose the branch. Paging and spring-back run as animations with both flags set,
 * so they report as decelerations. A new offset, a drag or the first step of a wheel run ends the
 * motion under way.
 */
#include "ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <vector>

#include "graphics/ImageContext.h"
#include "platform/Clock.h"
#include "platform/RunLoop.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

namespace ui {

namespace {
// Only the pace of the timer: tick works from the time elapsed on the clock, so a late tick takes
// a longer step and the motion keeps its speed.
constexpr double kTick = 1.0 / 60;
constexpr double kRestSpeed = 10;  // points per second below which a fling is at rest
constexpr double kFlingSpeed = 50;  // a release slower than this does not decelerate
double now()
{
    return platform::Clock::current().now();
}
}  // namespace

ScrollView::ScrollView(Rect frame)
    : View(frame)
{
    // Content reaches past the frame, and contentMovesByCopy refuses a view that does not clip.
    setClipsToBounds(true);
}

ScrollView::~ScrollView()
{
    // The timer repeats until it is invalidated, and the pending end of a wheel run is registered
    // under this pointer, so both are withdrawn here.
    if (timer_) timer_->invalidate();
    platform::RunLoop::main().cancelPerforms(this);
}

// The lock keeps the delegate alive for the length of the call, and a delegate that is gone is
// skipped. Callers hold a reference to the view itself, since the delegate may drop the last one.
template <class F> void ScrollView::tell(F&& f)
{
    if (auto d = delegate_.lock()) f(*d);
}

void ScrollView::setContentSize(Size size)
{
    // The offset stays as it is, even when the new size puts it past the maximum.
    contentSize_ = size;
    setNeedsDisplay();
}

Point ScrollView::maximumContentOffset() const
{
    // Content 3600 wide in a view 360 wide gives 3240. Smaller content gives 0, never a negative
    // limit, which std::clamp in clamped relies on.
    return { std::max(0.0, contentSize_.width - bounds().size.width),
        std::max(0.0, contentSize_.height - bounds().size.height) };
}

bool ScrollView::canScroll() const
{
    Point max = maximumContentOffset();
    return max.x > 0 || max.y > 0 || alwaysBounceVertical_ || alwaysBounceHorizontal_;
}

Point ScrollView::clamped(Point offset) const
{
    Point max = maximumContentOffset();
    return { std::clamp(offset.x, 0.0, max.x), std::clamp(offset.y, 0.0, max.y) };
}

namespace {

constexpr size_t kMaxCovering = 16;  // past that many views over it a copy is not worth it

bool drawsNothingOfItsOwn(const View& view)
{
    // The exact type is compared because a subclass of View may override draw. Windows are let
    // through along with their subclasses.
    return typeid(view) == typeid(View) || dynamic_cast<const Window*>(&view);
}

bool hasBorder(const View& view)
{
    return view.borderWidth() > 0 && !view.borderColor().isClear();
}

// What `view` and its subviews draw of `area` (window coordinates), added to `out` as rectangles: a
// plain view with nothing of its own (a container over the whole screen) is looked into.
void collectCovering(const View& view, const Rect& area, std::vector<Rect>& out)
{
    // The walk ends once the list is over the limit, since the caller then gives up the copy
    // anyway.
    if (view.isHidden() || view.presentationAlpha() <= 0.001 || out.size() > kMaxCovering) return;
    Rect r = view.visualRectInWindow().intersection(area);
    if (r.isEmpty()) return;
    // A view with a look or type of its own counts as one rectangle, and its subviews are not
    // visited.
    if (typeid(view) != typeid(View) || !view.presentationBackgroundColor().isClear() || hasBorder(view)) {
        out.push_back(r);
        return;
    }
    for (const auto& sub : view.subviews())
        collectCovering(*sub, area, out);
}

}  // namespace

// Climbs from this view to the root. At each level, siblings earlier in the list lie behind and
// later ones in front. Once `flat` is true nothing further back can show through, so the checks on
// what lies behind are skipped, but views in front are still gathered all the way up.
bool ScrollView::contentMovesByCopy(const Rect& visible, std::vector<Rect>& covering) const
{
    if (visible.isNull() || ViewAnimation::current()) return false;
    if (!clipsToBounds() || cornerRadius() > 0 || hasBorder(*this)) return false;
    bool flat = presentationBackgroundColor().alpha >= 1;  // nothing behind shows
    for (const View* v = this; v->superview(); v = v->superview()) {
        if (v->hasAnimations() || v->presentationAlpha() < 1) return false;
        const AffineTransform t = v->presentationToSuperview();
        if (t.a != 1 || t.b != 0 || t.c != 0 || t.d != 1) return false;  // scaled or turned
        const View& parent = *v->superview();
        const auto& siblings = parent.subviews();
        bool behind = true;
        for (const auto& sibling : siblings) {
            if (sibling.get() == v) {
                behind = false;
                continue;
            }
            if (behind) {
                if (!flat && sibling->visualRectInWindow().intersects(visible)) return false;
            } else {
                collectCovering(*sibling, visible, covering);
                if (covering.size() > kMaxCovering) return false;
            }
        }
        const Rect box = parent.convertRectTo(parent.bounds(), nullptr);
        // The border of an ancestor stays in place while the content moves, so `visible` must lie
        // wholly inside it.
        if (hasBorder(parent) && !box.insetBy(parent.borderWidth(), parent.borderWidth()).contains(visible))
            return false;  // drawn over the content, where it stays
        if (flat) continue;
        if (!drawsNothingOfItsOwn(parent)) return false;
        const Color background = parent.presentationBackgroundColor();
        if (background.isClear()) continue;
        // Rounded corners or a box smaller than `visible` would leave more than one colour behind
        // the content.
        if (parent.cornerRadius() > 0 || !box.contains(visible)) return false;
        // A translucent background lets the next level show through, so the search for an opaque
        // one goes on.
        flat = background.alpha >= 1;
    }
    // Reaching the root without an opaque colour leaves the clear window behind: flat as well.
    double covered = 0;
    for (const Rect& r : covering)
        covered += r.width() * r.height();
    // Overlapping rectangles count twice, which only makes a copy less likely. With 90000 square
    // points visible, a badge covering 60 by 30 gives 3600 and passes; a panel over all of it
    // gives 180000 and does not.
    return covered * 2 < visible.width() * visible.height();
}

// The places of a motion lie on whole points, so that its frames move the pixels drawn before
// rather than drawing the content again (a copy moves whole pixels only).
Point ScrollView::onWholePoints(Point offset)
{
    return { std::round(offset.x), std::round(offset.y) };
}

// Every change of offset in this class comes through here. The view must be owned by a shared_ptr,
// because shared_from_this is called on the way to the delegate.
void ScrollView::moveTo(Point offset)
{
    Rect b = bounds();
    if (b.origin == offset) return;
    const Rect visible = visualRectInWindow();
    std::vector<Rect> covering;
    Window* w = window();
    if (w && contentMovesByCopy(visible, covering)) {
        // What the views in front draw there, and the indicators, move with the copy but stay where
        // they are: both places are drawn again.
        const bool indicators = dragging_ || decelerating_ || animating_;
        for (const Rect& r : covering)
            w->addDamage(r);
        // The strips are computed from the current bounds, so this call marks them at the old
        // offset and the one after the move marks them at the new offset.
        if (indicators) indicatorsChanged();
        moveBoundsOriginUndamaged(offset);
        // Pixels go against the offset: from y 120 to y 137 the picture moves by -17, that is, up.
        w->addCopy(visible, Point { b.origin.x - offset.x, b.origin.y - offset.y });
        for (const Rect& r : covering)
            w->addDamage(r);
        if (indicators) indicatorsChanged();
    } else {
        b.origin = offset;
        setBounds(b);
    }
    contentOffsetDidChange();
    auto keep = shared_from_this();
    tell([&](ScrollViewDelegate& d) { d.scrollViewDidScroll(*this); });
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    // The offset it already has changes nothing, and a glide goes on: views kept in step set one
    // another's offsets, the moving one's too, on every scroll.
    if (!animated && offset == contentOffset()) return;
    // This may tell the delegate that a deceleration ended before the new offset is set.
    stopMotion();
    if (!animated) {
        moveTo(offset);
        return;
    }
    startAnimation(offset, false);
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    Rect b = bounds();
    Point target = b.origin;
    // The near edges are tested after the far ones, so they win when the rectangle is larger than
    // the view. With bounds from 100 to 200 and a rectangle from 150 to 300, the far edge asks for
    // 200 and the near edge brings it back to 150.
    if (rect.maxX() > b.maxX()) target.x = rect.maxX() - b.width();
    if (rect.minX() < target.x) target.x = rect.minX();
    if (rect.maxY() > b.maxY()) target.y = rect.maxY() - b.height();
    if (rect.minY() < target.y) target.y = rect.minY();
    target = clamped(target);
    if (target != b.origin) setContentOffset(target, animated);
}

void ScrollView::indicatorsChanged()
{
    // The indicators show while the content moves, along the right and bottom edges.
    Rect b = bounds();
    // Strips of 6 cover the bars, which draw places 5 from the edge and 3 thick.
    setNeedsDisplayInRect(Rect(b.maxX() - 6, b.minY(), 6, b.height()));
    setNeedsDisplayInRect(Rect(b.minX(), b.maxY() - 6, b.width(), 6));
}

void ScrollView::stopMotion()
{
    if (timer_) timer_->invalidate();
    timer_.reset();
    // Remembered because the flags are cleared before the delegate is told, so a motion it starts
    // in reply is not wiped out. A plain animated scroll that is cut short sends no end report.
    bool wasDecelerating = decelerating_;
    if (decelerating_ || animating_) indicatorsChanged();
    decelerating_ = false;
    animating_ = false;
    if (wasDecelerating) {
        auto keep = shared_from_this();
        tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
    }
}

void ScrollView::panBegan(Point point, double time)
{
    if (animating_ || decelerating_) {
        // Catching moving content stops it where it is, without an end report for the motion.
        if (timer_) timer_->invalidate();
        timer_.reset();
        animating_ = decelerating_ = false;
    }
    tracking_ = dragging_ = true;
    indicatorsChanged();
    panStartPoint_ = point;
    // Each later move is measured from this start, not from the previous move, so halving past an
    // edge does not build up.
    panStartOffset_ = contentOffset();
    samples_.clear();
    samples_.push_back({ time, point });
    auto keep = shared_from_this();
    tell([&](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
}

void ScrollView::panMoved(Point point, double time)
{
    if (!dragging_) return;
    samples_.push_back({ time, point });
    // Keeps about the last 0.1 s for the release speed, but at least two samples. After a long
    // hold the pair left is the last move and the release at the same point, which gives a speed
    // of zero.
    while (samples_.size() > 2 && time - samples_.front().time > 0.1)
        samples_.pop_front();
    // The finger's way in the view's own axes: both ends are converted with the same offset.
    Point a = convertPointFrom(panStartPoint_, nullptr);
    Point b = convertPointFrom(point, nullptr);
    Point offset { panStartOffset_.x - (b.x - a.x), panStartOffset_.y - (b.y - a.y) };
    Point max = maximumContentOffset();
    // With a limit of 3240 and bouncing on, 3300 becomes 3270 and -40 becomes -20; with bouncing
    // off they become 3240 and 0.
    auto axis = [&](double value, double limit) {
        if (value >= 0 && value <= limit) return value;
        if (!bounces_) return std::clamp(value, 0.0, limit);
        double edge = value < 0 ? 0 : limit;
        return edge + (value - edge) / 2;
    };
    Point next { axis(offset.x, max.x), axis(offset.y, max.y) };
    // An axis with nowhere to go keeps its present offset, however the finger wanders.
    if (max.x <= 0 && !alwaysBounceHorizontal_) next.x = contentOffset().x;
    if (max.y <= 0 && !alwaysBounceVertical_) next.y = contentOffset().y;
    moveTo(next);
}

void ScrollView::panEnded(Point point, double time)
{
    if (!dragging_) return;
    // Applies the last point and records it as a sample; this must come before dragging_ is
    // cleared, or panMoved would ignore it.
    panMoved(point, time);
    tracking_ = dragging_ = false;
    indicatorsChanged();
    Point velocity;
    if (samples_.size() >= 2) {
        const Sample& first = samples_.front();
        const Sample& last = samples_.back();
        double dt = last.time - first.time;
        // Samples with the same time would divide by zero.
        if (dt > 0) {
            Point a = convertPointFrom(first.point, nullptr);
            Point b = convertPointFrom(last.point, nullptr);
            // Content moves against the finger.
            velocity = { -(b.x - a.x) / dt, -(b.y - a.y) / dt };
        }
    }
    Point max = maximumContentOffset();
    // A blocked axis must not count towards the fling speed.
    if (max.x <= 0 && !alwaysBounceHorizontal_) velocity.x = 0;
    if (max.y <= 0 && !alwaysBounceVertical_) velocity.y = 0;
    Point offset = contentOffset();
    auto keep = shared_from_this();
    if (pagingEnabled_) {
        Size page = bounds().size;
        // With pages of 360 and an offset of 500, a slow release goes to the nearest page at 360,
        // more than 200 a second forward goes to 720, and more than 200 back goes to 360. The
        // clamp can end the last step short of a whole page.
        auto target = [&](double value, double v, double pageLength, double limit) {
            if (pageLength <= 0) return value;
            double current = std::floor(value / pageLength + 0.5);
            if (v > 200)
                current = std::floor(value / pageLength) + 1;
            else if (v < -200)
                current = std::ceil(value / pageLength) - 1;
            return std::clamp(current * pageLength, 0.0, std::max(0.0, limit));
        };
        Point to { target(offset.x, velocity.x, page.width, max.x), target(offset.y, velocity.y, page.height, max.y) };
        bool move = to != offset;
        tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, move); });
        if (move) startAnimation(to, true);
        return;
    }
    // Being past an edge takes precedence over speed: the content springs back however fast the
    // release was.
    bool outside = clamped(offset) != offset;
    bool fling = std::hypot(velocity.x, velocity.y) >= kFlingSpeed;
    bool willDecelerate = outside || fling;
    tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, willDecelerate); });
    if (!willDecelerate) return;
    if (outside)
        startAnimation(clamped(offset), true);
    else
        startDeceleration(velocity);
}

void ScrollView::wheel(double dx, double dy)
{
    if (!scrollEnabled_) return;
    auto keep = shared_from_this();
    // Only the first step of a run reports a beginning. Each step replaces the pending end, so the
    // end is told kWheelEndDelay after the last one.
    if (!wheeling_) {
        stopMotion();
        wheeling_ = true;
        tell([&](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
    }
    // The wheel never bounces, whatever the bounce settings.
    moveTo(clamped({ contentOffset().x + dx, contentOffset().y + dy }));
    auto& loop = platform::RunLoop::main();
    loop.cancelPerforms(this, "wheel");
    // A weak reference, so that the pending call does not keep the view alive.
    std::weak_ptr<View> weak = weak_from_this();
    loop.perform(
        [weak] {
            auto self = std::static_pointer_cast<ScrollView>(weak.lock());
            if (!self) return;
            self->wheeling_ = false;
            self->tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*self, false); });
        },
        kWheelEndDelay, { platform::kRunLoopCommonModes }, this, "wheel");
}

void ScrollView::startDeceleration(Point velocity)
{
    velocity_ = velocity;
    // Starts the unrounded position from which tick works.
    glide_ = contentOffset();
    decelerating_ = true;
    lastTick_ = now();
    auto keep = shared_from_this();
    tell([&](ScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = platform::RunLoop::main().scheduleTimer(kTick, true, [weak](platform::Timer&) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->tick();
    });
}

void ScrollView::startAnimation(Point target, bool fromPaging)
{
    animationFrom_ = contentOffset();
    animationTo_ = target;
    animationStart_ = now();
    animating_ = true;
    animationIsPaging_ = fromPaging;
    auto keep = shared_from_this();
    if (fromPaging) {
        // Makes isDecelerating true for paging and spring-back, while tick still follows the
        // animation because it tests animating_ first.
        decelerating_ = true;
        tell([&](ScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
    }
    std::weak_ptr<View> weak = weak_from_this();
    timer_ = platform::RunLoop::main().scheduleTimer(kTick, true, [weak](platform::Timer&) {
        if (auto self = std::static_pointer_cast<ScrollView>(weak.lock())) self->tick();
    });
}

void ScrollView::tick()
{
    auto keep = shared_from_this();
    double t = now();
    if (animating_) {
        double p = std::clamp((t - animationStart_) / kAnimationDuration, 0.0, 1.0);
        // Fast at first, then slowing: halfway through the time, 0.75 of the way is done, so a
        // scroll from 0 to 333 shows 250 after rounding.
        double eased = p * (2 - p);
        if (p < 1) {
            moveTo(onWholePoints({ animationFrom_.x + (animationTo_.x - animationFrom_.x) * eased,
                animationFrom_.y + (animationTo_.y - animationFrom_.y) * eased }));
            return;
        }
        // The end is the exact target, not rounded, so a fractional offset asked for is reached.
        moveTo(animationTo_);
        // The timer and flags are cleared before the delegate hears of the end, so it can start
        // another motion from the callback.
        if (timer_) timer_->invalidate();
        timer_.reset();
        animating_ = false;
        indicatorsChanged();
        if (animationIsPaging_) {
            decelerating_ = false;
            tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
        } else {
            tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndScrollingAnimation(*this); });
        }
        return;
    }
    if (!decelerating_) return;
    double dt = std::max(0.0, t - lastTick_);
    lastTick_ = t;
    // The rate is per millisecond: at 0.998 a tick of 1/60 s keeps about 0.967 of the speed.
    double keepFactor = std::pow(decelerationRate_, dt * 1000);
    Point offset { glide_.x + velocity_.x * dt, glide_.y + velocity_.y * dt };
    velocity_ = { velocity_.x * keepFactor, velocity_.y * keepFactor };
    glide_ = clamped(offset);
    // Reaching an edge stops that axis only; the other glides on.
    if (glide_.x != offset.x) velocity_.x = 0;
    if (glide_.y != offset.y) velocity_.y = 0;
    // Rounding may step past a fractional limit, such as 99.5 to 100, hence the second clamp.
    // glide_ keeps its fraction: at 12 points a second a tick adds 0.2, which would be lost if
    // each step began from the rounded offset.
    moveTo(clamped(onWholePoints(glide_)));
    if (std::hypot(velocity_.x, velocity_.y) >= kRestSpeed) return;
    if (timer_) timer_->invalidate();
    timer_.reset();
    decelerating_ = false;
    indicatorsChanged();
    tell([&](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
}

void ScrollView::draw(graphics::ImageContext& context, const Rect& rect)
{
    // Wheel scrolling sets none of these flags, so it shows no indicators.
    if (!(dragging_ || decelerating_ || animating_)) return;
    // Scroll indicators while the content moves.
    Rect b = bounds();
    context.setFillColor(Color { 0, 0, 0, 0.5 });
    if (showsVerticalIndicator_ && contentSize_.height > b.height()) {
        // A view 250 high over content of 1200 gets a bar of about 52, and never less than 20.
        double length = std::max(20.0, b.height() * b.height() / contentSize_.height);
        // Adding b.minY() cancels the scroll, so the bar keeps its place in the view. The clamp
        // holds it at the end of its track while the content is past an edge.
        double y
            = b.minY() + (b.height() - length) * std::clamp(b.minY() / (contentSize_.height - b.height()), 0.0, 1.0);
        context.fillRoundedRect(Rect(b.maxX() - 5, y, 3, length), 1.5);
    }
    if (showsHorizontalIndicator_ && contentSize_.width > b.width()) {
        double length = std::max(20.0, b.width() * b.width() / contentSize_.width);
        double x = b.minX() + (b.width() - length) * std::clamp(b.minX() / (contentSize_.width - b.width()), 0.0, 1.0);
        context.fillRoundedRect(Rect(x, b.maxY() - 5, length, 3), 1.5);
    }
}

}  // namespace ui

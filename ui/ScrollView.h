#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "ui/ScrollViewDelegate.h"
#include "ui/View.h"

namespace platform {
class Timer;
}

namespace ui {

// A view whose content is larger than itself: the content offset is the origin of its bounds.
// Dragging (handed over by the window) moves the content; past the edges it moves at half speed
// when bouncing is on and springs back on release, and stops at the edges when bouncing is off.
// A fling decelerates on the main run loop's timer and the platform clock; paging stops on whole
// pages (the size of the bounds). Main thread.
//
// A move of the content whose pixels a copy can move (see contentMovesByCopy) is told to the window
// as a copy of the visible rectangle (Window::addCopy) rather than damage of all of it: the frame
// moves what is drawn and draws only the strip newly shown. For that a scroll view's own drawing
// must move with its content; the indicators, which do not, are damaged as they move.
class ScrollView : public View {
public:
    static constexpr double kAnimationDuration = 0.3;
    static constexpr double kDecelerationRateNormal = 0.998;  // velocity kept per millisecond
    static constexpr double kWheelEndDelay = 0.15;

    explicit ScrollView(Rect frame = {});
    ~ScrollView() override;

    Size contentSize() const { return contentSize_; }
    void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Any offset is taken as given (also beyond the content); with animation it moves there
    // over 0.3 s. A new offset stops a motion under way; the offset the view already has changes
    // nothing.
    void setContentOffset(Point offset, bool animated = false);
    // The largest offset that still shows content (0 where the content is smaller).
    Point maximumContentOffset() const;
    void scrollRectToVisible(const Rect& rect, bool animated);

    std::weak_ptr<ScrollViewDelegate> delegate() const { return delegate_; }
    void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { delegate_ = std::move(delegate); }

    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled) { scrollEnabled_ = enabled; }
    bool isPagingEnabled() const { return pagingEnabled_; }
    void setPagingEnabled(bool enabled) { pagingEnabled_ = enabled; }
    bool bounces() const { return bounces_; }
    void setBounces(bool bounces) { bounces_ = bounces; }
    bool alwaysBounceVertical() const { return alwaysBounceVertical_; }
    void setAlwaysBounceVertical(bool on) { alwaysBounceVertical_ = on; }
    bool alwaysBounceHorizontal() const { return alwaysBounceHorizontal_; }
    void setAlwaysBounceHorizontal(bool on) { alwaysBounceHorizontal_ = on; }
    bool showsHorizontalScrollIndicator() const { return showsHorizontalIndicator_; }
    void setShowsHorizontalScrollIndicator(bool shows) { showsHorizontalIndicator_ = shows; }
    bool showsVerticalScrollIndicator() const { return showsVerticalIndicator_; }
    void setShowsVerticalScrollIndicator(bool shows) { showsVerticalIndicator_ = shows; }
    double decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(double rate) { decelerationRate_ = rate; }

    bool isTracking() const { return tracking_; }
    bool isDragging() const { return dragging_; }
    bool isDecelerating() const { return decelerating_; }
    // Where a motion (an animated scroll, a glide) shows `offset`: on whole points.
    static Point onWholePoints(Point offset);

    // Whether there is anywhere to scroll to (or bouncing is asked for).
    bool canScroll() const;

    // Fed by the window (window coordinates) and by the wheel.
    void panBegan(Point point, double time);
    void panMoved(Point point, double time);
    void panEnded(Point point, double time);
    void wheel(double dx, double dy);

    void draw(graphics::ImageContext& context, const Rect& rect) override;

protected:
    // Called after every change of the offset, before the delegate's didScroll.
    virtual void contentOffsetDidChange() { }

private:
    // Whether the pixels the view shows at `visible` (its visible rectangle in the window) may move
    // by a copy when the content moves: they are the content's alone, drawn over one flat colour —
    // the view clips, has no rounded corners or border; it and its ancestors are neither animated,
    // translucent, scaled nor turned; behind it, up to the first opaque background covering
    // `visible`, nothing but plain views of clear or flat colour with no border over it. The views
    // in front that reach into it are answered in `covering` (their parts of `visible`); when they
    // cover half of it or more, the copy is not worth it.
    bool contentMovesByCopy(const Rect& visible, std::vector<Rect>& covering) const;
    struct Sample {
        double time;
        Point point;
    };
    void moveTo(Point offset);
    Point clamped(Point offset) const;
    void stopMotion();
    void indicatorsChanged();
    void startDeceleration(Point velocity);
    void startAnimation(Point target, bool fromPaging);
    void tick();
    template <class F> void tell(F&& f);

    Size contentSize_;
    std::weak_ptr<ScrollViewDelegate> delegate_;
    bool scrollEnabled_ = true;
    bool pagingEnabled_ = false;
    bool bounces_ = true;
    bool alwaysBounceVertical_ = false;
    bool alwaysBounceHorizontal_ = false;
    bool showsHorizontalIndicator_ = true;
    bool showsVerticalIndicator_ = true;
    double decelerationRate_ = kDecelerationRateNormal;

    bool tracking_ = false;
    bool dragging_ = false;
    bool decelerating_ = false;
    bool animating_ = false;
    bool animationIsPaging_ = false;
    bool wheeling_ = false;
    Point panStartPoint_;
    Point panStartOffset_;
    std::deque<Sample> samples_;
    Point velocity_;
    Point glide_;  // where a deceleration is, between the whole points it is shown at
    double lastTick_ = 0;
    Point animationFrom_;
    Point animationTo_;
    double animationStart_ = 0;
    std::shared_ptr<platform::Timer> timer_;
};

}  // namespace ui

#pragma once

namespace ui {

class ScrollView;

// Told what a scroll view's content does. Every call has an empty default.
//
// Order for a drag: willBeginDragging, didScroll (each move), didEndDragging(willDecelerate);
// after a fling (willDecelerate true) willBeginDecelerating, didScroll while it slows down and
// didEndDecelerating once it is at rest. An animated setContentOffset reports didScroll on
// each step and didEndScrollingAnimation at the end; a plain one only didScroll. The wheel acts
// as a drag that ends without deceleration shortly after the last turn.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView& scrollView) { }
    virtual void scrollViewWillBeginDragging(ScrollView& scrollView) { }
    virtual void scrollViewDidEndDragging(ScrollView& scrollView, bool willDecelerate) { }
    virtual void scrollViewWillBeginDecelerating(ScrollView& scrollView) { }
    virtual void scrollViewDidEndDecelerating(ScrollView& scrollView) { }
    virtual void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) { }
};

}  // namespace ui

/*
 * Turns raw mouse, wheel and key input into touches, gestures, scrolling and text for one view
 * tree, and gathers what the next frame has to redraw. A press creates the record in tracking_,
 * moves update it and the release takes it away; at each stage gesture recognisers are fed first,
 * and then either the scroll view or the pressed view. On the drawing side damage_ and copies_
 * work as a pair: damage is kept where it lies after the copies have run, so a new copy also has
 * to shift the damage already gathered. The first change on an empty pair asks for a frame, and
 * takeFrame() hands both lists over and leaves them empty.
 */
#include "ui/Window.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/Clock.h"
#include "ui/AlertView.h"
#include "ui/Application.h"
#include "ui/GestureRecognizer.h"
#include "ui/PinchGestureRecognizer.h"
#include "ui/Screen.h"
#include "ui/ScrollView.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TextInput.h"
#include "ui/ViewAnimation.h"
#include "ui/ViewController.h"

namespace ui {

struct Window::Tracking {
    Touch touch;
    std::shared_ptr<View> view;  // kept alive while the touch lasts
    // Gathered once at the press, from the hit view outwards to the window, so inner recognisers
    // are fed before outer ones.
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers;
    // The innermost enabled scroll view that can scroll, or null when there is none or the hit
    // view wants drags for itself.
    std::shared_ptr<ScrollView> scrollCandidate;
    bool deliveredToView = true;  // false once cancelled in the view
    bool scrolling = false;
    // Set when the press came while interaction was ignored; its moves and release are then
    // dropped too, even if input is accepted again by that time.
    bool ignored = false;
    // The drag distance is measured from here and not from the previous move, so a slow drag made
    // of tiny moves still passes the slop.
    Point start;
};

Window::Window(std::optional<Rect> frame)
    : View(frame.value_or(Screen::mainScreen().bounds()))
{
    tracking_ = nullptr;
}

Window::~Window()
{
    // The application was handed this window as a raw pointer in makeKeyAndVisible(), so it has to
    // hear that the pointer is ending.
    Application::shared().windowDestroyed(this);
}

void Window::setRootViewController(std::shared_ptr<ViewController> controller)
{
    // Setting the same controller again must not send it through disappearing and appearing.
    if (controller == rootViewController_) return;
    auto old = rootViewController_;
    if (old) {
        if (visible_) old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        if (visible_) old->endAppearanceTransition();
    }
    // The old controller is fully detached by now. Null is allowed and leaves the window without a
    // root.
    rootViewController_ = std::move(controller);
    if (!rootViewController_) return;
    auto view = rootViewController_->view();
    view->setFrame(bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    // Before the window is visible no transition is sent here; makeKeyAndVisible() sends it then.
    if (visible_) rootViewController_->beginAppearanceTransition(true, false);
    // Index 0 puts the root view beneath subviews added straight to the window.
    insertSubview(view, 0);
    if (visible_) rootViewController_->endAppearanceTransition();
}

void Window::makeKeyAndVisible()
{
    Application::shared().setKeyWindow(this);
    // A later call still makes the window key, but the root controller's appearance is announced
    // just once.
    if (visible_) return;
    visible_ = true;
    if (rootViewController_) {
        rootViewController_->beginAppearanceTransition(true, false);
        rootViewController_->endAppearanceTransition();
    }
    setNeedsRender();
}

bool Window::isKeyWindow() const
{
    return Application::shared().keyWindow() == this;
}

void Window::setNeedsRender()
{
    addDamage(bounds());
}

void Window::requestRender()
{
    if (renderRequest_) renderRequest_();
}

namespace {

double area(const Rect& r)
{
    return r.width() * r.height();
}

// The pieces of `r` that `box` leaves uncovered: at most four.
void piecesOutside(const Rect& r, const Rect& box, std::vector<Rect>& out)
{
    if (!r.intersects(box)) {
        out.push_back(r);
        return;
    }
    // The side pieces span just the rows shared with the box, so they never overlap the full-width
    // strips above and below. For a 10x10 rectangle at (0,0) and a 4x4 box at (2,3), the pieces
    // are 10x3 above, 10x3 below, 2x4 left and 4x4 right: 84 = 100 - 16.
    const double top = std::max(r.minY(), box.minY()), bottom = std::min(r.maxY(), box.maxY());
    if (box.minY() > r.minY()) out.push_back(Rect(r.minX(), r.minY(), r.width(), box.minY() - r.minY()));
    if (box.maxY() < r.maxY()) out.push_back(Rect(r.minX(), box.maxY(), r.width(), r.maxY() - box.maxY()));
    if (box.minX() > r.minX()) out.push_back(Rect(r.minX(), top, box.minX() - r.minX(), bottom - top));
    if (box.maxX() < r.maxX()) out.push_back(Rect(box.maxX(), top, r.maxX() - box.maxX(), bottom - top));
}

// Whether the two meet along the whole of one side: their joint box is exactly the two.
bool sideBySide(const Rect& a, const Rect& b)
{
    if (a.minX() == b.minX() && a.maxX() == b.maxX()) return a.maxY() == b.minY() || b.maxY() == a.minY();
    if (a.minY() == b.minY() && a.maxY() == b.maxY()) return a.maxX() == b.minX() || b.maxX() == a.minX();
    return false;
}

// Adds the rectangle to the list so that no two overlap: one that overlaps another, or meets it
// along a whole side (the strips one scroll uncovers in views above one another), is joined with it
// when their joint box is no larger than the two apart, and otherwise only its pieces outside the
// other are added (the strips a diagonal scroll uncovers stay two, not their whole box). With
// `join`, overlapping ones are always joined: the list never grows by more than one.
void absorb(std::vector<Rect>& list, Rect r, bool join = false)
{
    for (size_t i = 0; i < list.size();) {
        if (list[i].contains(r)) return;
        if (r.contains(list[i])) {
            list.erase(list.begin() + long(i));
            // The erase moved the next entry into slot i, so i stays put.
            continue;
        }
        if (!r.intersects(list[i])) {
            if (sideBySide(r, list[i])) {
                r = r.unionWith(list[i]);
                list.erase(list.begin() + long(i));
                i = 0;
                continue;
            }
            ++i;
            continue;
        }
        Rect joined = r.unionWith(list[i]);
        // Two 10x10 squares shifted by (5,0) have a joint box of 150, below 200, and are joined.
        // Shifted by (5,5) the box is 225, so the new square is split and only its 10x5 and 5x5
        // pieces outside the other go in.
        if (join || area(joined) <= area(r) + area(list[i])) {
            r = joined;
            list.erase(list.begin() + long(i));
            i = 0;  // the larger rectangle may reach ones already passed
            continue;
        }
        std::vector<Rect> pieces;
        // Each piece goes through the whole list again, since it may still overlap entries after
        // this one.
        piecesOutside(r, list[i], pieces);
        for (const Rect& piece : pieces)
            absorb(list, piece);
        return;
    }
    list.push_back(r);
}

// Where the pixels a damaged rectangle stands for lie once the copy moved them: outside the copy's
// rectangle where they were, inside it moved along and cut to it.
void moveThrough(const Rect& r, const Window::Copy& copy, std::vector<Rect>& out)
{
    if (!r.intersects(copy.rect)) {
        out.push_back(r);
        return;
    }
    piecesOutside(r, copy.rect, out);
    // Cut twice: first to the pixels the copy picks up, then to where they may land. With a
    // 100x100 copy at the origin moving by (0,-20), damage on rows 10 to 30 shifts to -10 to 10
    // and is kept as rows 0 to 10.
    Rect moved = r.intersection(copy.rect).offsetBy(copy.by.x, copy.by.y).intersection(copy.rect);
    if (!moved.isEmpty()) out.push_back(moved);
}

bool isWhole(const Rect& r)
{
    auto whole = [](double v) { return v == std::round(v); };
    return whole(r.minX()) && whole(r.minY()) && whole(r.maxX()) && whole(r.maxY());
}

}  // namespace

void Window::addDamage(const Rect& rect)
{
    Rect r = rect.intersection(bounds());
    if (r.isEmpty()) return;
    // Read before the lists change: only the step from clean to damaged asks for a frame, and
    // later damage rides along with that request.
    bool wasClean = damage_.empty() && copies_.empty();
    absorb(damage_, r.integral());
    limitDamage();
    if (wasClean) requestRender();
}

void Window::addDamageAsDrawn(const Rect& rect)
{
    if (copies_.empty()) {
        addDamage(rect);
        return;
    }
    // Rounded out before the copies are applied, so the pieces stay on whole points, as the
    // whole-point copies move them.
    std::vector<Rect> pieces { rect.intersection(bounds()).integral() }, next;
    for (const Copy& copy : copies_) {
        next.clear();
        for (const Rect& piece : pieces)
            if (!piece.isEmpty()) moveThrough(piece, copy, next);
        // The output of one copy is the input of the next, so the order of copies_ matters: inside
        // a rectangle moved by -10 and then -5, a piece at row 50 ends at row 35.
        pieces.swap(next);
    }
    for (const Rect& piece : pieces)
        addDamage(piece);
}

void Window::addCopy(const Rect& rect, Point by)
{
    Rect r = rect.intersection(bounds());
    if (r.isEmpty() || (by.x == 0 && by.y == 0)) return;
    if (!isWhole(r) || by.x != std::round(by.x) || by.y != std::round(by.y)) {
        addDamage(r);  // a copy moves whole pixels only
        return;
    }
    // Joined with the last copy of the same rectangle when no copy since reaches into it.
    std::optional<size_t> joined;
    // Searched from the newest back. Meeting a different rectangle that overlaps this one stops
    // the search, because merging past it would change the order in which shared pixels move.
    for (size_t i = copies_.size(); i-- > 0;) {
        if (copies_[i].rect == r) {
            joined = i;
            break;
        }
        if (copies_[i].rect.intersects(r)) break;
    }
    Point total = joined ? Point { copies_[*joined].by.x + by.x, copies_[*joined].by.y + by.y } : by;
    // The test is on the joined distance: in a rectangle 100 high, two moves of -60 add up to
    // -120, so no pixel drawn by the last frame is left to reuse.
    if (std::abs(total.x) >= r.width() || std::abs(total.y) >= r.height()
        || (!joined && copies_.size() >= kMaxCopies)) {
        // Nothing of the rectangle survives (or there are copies enough): all of it is drawn again.
        if (joined) copies_.erase(copies_.begin() + long(*joined));
        addDamage(r);
        return;
    }
    bool wasClean = damage_.empty() && copies_.empty();
    // What was damaged so far moves with the pixels; the strip that nothing moves into is new.
    Copy step { r, by };
    // Moved by this step alone and not by the joined total, because the damage was already shifted
    // when the earlier copies were added.
    std::vector<Rect> moved;
    for (const Rect& d : damage_)
        moveThrough(d, step, moved);
    // Moving a 100-high rectangle by -20 leaves rows 80 to 100 with nothing to fill them, and
    // those become damage.
    piecesOutside(r, r.offsetBy(by.x, by.y), moved);
    damage_.clear();
    // Shifted pieces can overlap or line up anew, so the list is rebuilt through absorb() to stay
    // free of overlaps.
    for (const Rect& d : moved)
        absorb(damage_, d);
    limitDamage();
    // A move of -20 and then +20 ends here with no copy, yet rows 0 to 20 stay damaged; the strip
    // damaged at the bottom by the first move has been pushed out by the second.
    if (!joined)
        copies_.push_back(step);
    else if (total.x == 0 && total.y == 0)
        copies_.erase(copies_.begin() + long(*joined));  // back where it was
    else
        copies_[*joined].by = total;
    if (wasClean) requestRender();
}

void Window::limitDamage()
{
    // Every round takes two rectangles out and puts at most one back, so the loop ends.
    while (damage_.size() > kMaxDamageRects) {
        size_t bestA = 0, bestB = 1;
        double bestGrowth = -1;
        for (size_t a = 0; a < damage_.size(); ++a)
            for (size_t b = a + 1; b < damage_.size(); ++b) {
                double growth = area(damage_[a].unionWith(damage_[b])) - area(damage_[a]) - area(damage_[b]);
                // -1 means no pair has been measured yet. The rectangles do not overlap, so a real
                // growth is not negative: two 10x10 squares with a gap of 10 between them grow by
                // 300 - 200 = 100.
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        Rect joined = damage_[bestA].unionWith(damage_[bestB]);
        // b is always the higher index, so erasing it first leaves a valid.
        damage_.erase(damage_.begin() + long(bestB));
        damage_.erase(damage_.begin() + long(bestA));
        // The joint box may now cover others; forced joining swallows them instead of splitting,
        // which could make the list longer again.
        absorb(damage_, joined, true);
    }
}

Window::Frame Window::takeFrame()
{
    // A layout may mark views again (a subview's layout resizing its superview): a few passes settle it.
    for (int pass = 0; pass < 4 && needsLayout(); ++pass)
        layoutIfNeeded();
    // Has to run after layout and before the lists are taken, or its damage would wait for the
    // following frame.
    ViewAnimation::damageRunning();
    // Emptying both lists makes the window clean, so the next change asks for a frame again.
    return { std::exchange(copies_, {}), std::exchange(damage_, {}) };
}

std::vector<Rect> Window::takeDamageForFrame()
{
    Frame frame = takeFrame();
    if (frame.copies.empty()) return std::move(frame.damage);
    // Without the copies the pixels stay where they were: their rectangles are drawn again whole.
    std::vector<Rect> damage;
    for (const Copy& copy : frame.copies)
        absorb(damage, copy.rect);
    for (const Rect& r : frame.damage)
        absorb(damage, r);
    // takeFrame() left damage_ empty, so it is borrowed here to let limitDamage() work on the
    // merged list, and then emptied again.
    std::swap(damage_, damage);
    limitDamage();
    return std::exchange(damage_, {});
}

void Window::layoutSubviews()
{
    if (rootViewController_ && rootViewController_->isViewLoaded()) {
        auto view = rootViewController_->view();
        // The root view is resized only while it is a direct child of this window and its frame
        // really differs.
        if (view->superview() == this && view->frame() != bounds()) view->setFrame(bounds());
    }
}

Touch Window::makeTouch(Point point, double time)
{
    Touch touch;
    touch.locationInWindow = point;
    // Reads the last recorded touch, so callers must build the new touch before storing it in
    // tracking_.
    touch.previousLocationInWindow = tracking_ ? tracking_->touch.locationInWindow : point;
    touch.timestamp = time;
    touch.tapCount = tracking_ ? tracking_->touch.tapCount : 1;
    touch.view = tracking_ ? tracking_->touch.view : nullptr;
    return touch;
}

void Window::deliverToRecognizers(const std::function<void(GestureRecognizer&)>& feed)
{
    if (!tracking_) return;
    for (auto& recognizer : std::vector(tracking_->recognizers)) {
        if (!recognizer->isEnabled() || !recognizer->view()) continue;
        feed(*recognizer);
    }
    if (!tracking_->deliveredToView) return;
    for (auto& recognizer : tracking_->recognizers) {
        auto s = recognizer->state();
        // Checked after the recognisers have been fed: one that has just begun or ended takes the
        // touch from the view, while the recognisers themselves go on receiving it.
        if (recognizer->cancelsTouchesInView()
            && (s == GestureRecognizer::State::Began || s == GestureRecognizer::State::Ended)) {
            cancelViewTouch();
            return;
        }
    }
}

void Window::cancelViewTouch()
{
    if (!tracking_ || !tracking_->deliveredToView) return;
    // Cleared before the call, so the view hears of the cancellation once, even if its handler
    // leads back here.
    tracking_->deliveredToView = false;
    tracking_->view->touchesCancelled({ tracking_->touch });
}

void Window::mouseDown(Point point, std::optional<double> time)
{
    double now = time.value_or(platform::Clock::current().now());
    lastMouse_ = point;
    // The unfinished press is released at its own last position, not at the new point.
    if (tracking_) mouseUp(tracking_->touch.locationInWindow, now);  // a press never overlaps another
    tracking_ = std::make_unique<Tracking>();
    if (Application::shared().isIgnoringInteractionEvents()) {
        tracking_->ignored = true;
        return;
    }
    View* hit = hitTest(point);
    if (!hit) {
        // With no record, the moves and the release that follow return early.
        tracking_.reset();
        return;
    }
    // A press within 0.35 seconds and 40 points of the last tap continues the series: taps at 1.0
    // and 1.3 seconds give a tapCount of 2. A negative lastTapTime_ means there is no tap to
    // continue.
    bool repeat = lastTapTime_ >= 0 && now - lastTapTime_ <= 0.35
        && std::hypot(point.x - lastTapPoint_.x, point.y - lastTapPoint_.y) <= 40;
    tracking_->view = hit->shared_from_this();
    tracking_->start = point;
    tracking_->touch = Touch { point, point, repeat ? lastTapCount_ + 1 : 1, now, hit };
    for (View* v = hit; v; v = v->superview()) {
        for (auto& recognizer : v->gestureRecognizers())
            if (recognizer->isEnabled()) tracking_->recognizers.push_back(recognizer);
        if (!tracking_->scrollCandidate) {
            if (auto* scroll = dynamic_cast<ScrollView*>(v); scroll && scroll->isScrollEnabled() && scroll->canScroll())
                tracking_->scrollCandidate = std::static_pointer_cast<ScrollView>(scroll->shared_from_this());
        }
    }
    if (hit->wantsTouchDrags()) tracking_->scrollCandidate.reset();
    Touch touch = tracking_->touch;
    deliverToRecognizers([&](GestureRecognizer& r) { r.touchesBegan(touch); });
    // Checked again because a recogniser may have ended the tracking or claimed the touch just
    // now.
    if (tracking_ && tracking_->deliveredToView) tracking_->view->touchesBegan({ touch });
}

void Window::mouseMoved(Point point, std::optional<double> time)
{
    // Kept even with no button down, since the arrow keys act on the view under this point.
    lastMouse_ = point;
    if (!tracking_ || tracking_->ignored) return;
    double now = time.value_or(platform::Clock::current().now());
    Touch touch = makeTouch(point, now);
    tracking_->touch = touch;
    deliverToRecognizers([&](GestureRecognizer& r) { r.touchesMoved(touch); });
    if (!tracking_) return;
    if (tracking_->scrolling) {
        tracking_->scrollCandidate->panMoved(point, now);
        return;
    }
    // The distance must exceed the slop: a move of (6,8) is exactly 10 and still goes to the view,
    // while (6,9) is about 10.8 and starts scrolling.
    if (tracking_->scrollCandidate
        && std::hypot(point.x - tracking_->start.x, point.y - tracking_->start.y) > kDragSlop) {
        cancelViewTouch();
        tracking_->scrolling = true;
        // The pan begins at the press point and then moves to the current one, so the distance
        // spent on the slop is reported as well.
        tracking_->scrollCandidate->panBegan(tracking_->start, now);
        tracking_->scrollCandidate->panMoved(point, now);
        return;
    }
    if (tracking_->deliveredToView) tracking_->view->touchesMoved({ touch });
}

void Window::mouseUp(Point point, std::optional<double> time)
{
    lastMouse_ = point;
    if (!tracking_) return;
    // An ignored press is dropped simply by leaving it in the local; any other goes back, because
    // makeTouch() and the recognisers still need it.
    auto tracking = std::move(tracking_);
    if (tracking->ignored) return;
    tracking_ = std::move(tracking);
    double now = time.value_or(platform::Clock::current().now());
    Touch touch = makeTouch(point, now);
    tracking_->touch = touch;
    deliverToRecognizers([&](GestureRecognizer& r) { r.touchesEnded(touch); });
    // Taken out before the last callbacks, so a press started by one of them finds no old touch to
    // end; the local keeps the view and scroll view alive meanwhile.
    auto done = std::move(tracking_);
    if (done->scrolling)
        done->scrollCandidate->panEnded(point, now);
    else if (done->deliveredToView)
        done->view->touchesEnded({ touch });
    // Counts as a tap even if a recogniser took the touch from the view; what matters is that it
    // did not scroll and ended near its start.
    if (!done->scrolling && std::hypot(point.x - done->start.x, point.y - done->start.y) <= kDragSlop) {
        lastTapTime_ = now;
        lastTapPoint_ = point;
        lastTapCount_ = touch.tapCount;
    } else {
        // A drag breaks the series, so the next press counts from 1.
        lastTapTime_ = -1;
    }
}

void Window::scrollWheel(Point point, double dx, double dy, bool controlHeld)
{
    lastMouse_ = point;
    if (Application::shared().isIgnoringInteractionEvents()) return;
    View* hit = hitTest(point);
    if (controlHeld) {
        double notches = (dy != 0 ? dy : dx) / 40.0;  // one wheel notch scrolls 40 points
        // A dy of 40 is one notch and gives 1.1^-1, about 0.91; a dy of -40 gives 1.1. Equal turns
        // back and forth cancel out.
        double factor = std::pow(1.1, -notches);
        for (View* v = hit; v; v = v->superview()) {
            for (auto& recognizer : std::vector(v->gestureRecognizers())) {
                if (auto* pinch = dynamic_cast<PinchGestureRecognizer*>(recognizer.get())) {
                    pinch->wheelPinch(factor, point);
                    return;
                }
            }
        }
        // With Control held the wheel never scrolls, even when no pinch recogniser was found.
        return;
    }
    for (View* v = hit; v; v = v->superview()) {
        // An inner scroll view with nothing to scroll is passed over, so an outer one gets the
        // wheel.
        if (auto* scroll = dynamic_cast<ScrollView*>(v); scroll && scroll->isScrollEnabled() && scroll->canScroll()) {
            scroll->wheel(dx, dy);
            return;
        }
    }
}

namespace {

// The views of the key-view order under `view`, depth first in subview order.
void collectKeyViews(View& view, std::vector<View*>& order)
{
    // Returning here leaves out the whole subtree, so views below a hidden or disabled one are not
    // reached.
    if (view.isHidden() || view.alpha() <= 0 || !view.isUserInteractionEnabled()) return;
    if (view.canBecomeFirstResponder()) order.push_back(&view);
    for (const auto& subview : view.subviews())
        collectKeyViews(*subview, order);
}

}  // namespace

bool Window::selectKeyView(bool forward)
{
    std::vector<View*> order;
    auto alert = AlertView::visibleAlert();
    if (alert && alert->isDescendantOf(this))
        collectKeyViews(*alert, order);
    else
        collectKeyViews(*this, order);
    if (order.empty()) return false;
    View* current = Application::shared().firstResponder();
    // With no first responder, or one outside the order, nothing is found and the search starts at
    // an end of the list.
    auto at = std::find(order.begin(), order.end(), current);
    size_t start;
    if (at == order.end())
        start = forward ? 0 : order.size() - 1;
    else
        start = forward ? size_t(at - order.begin() + 1) % order.size()
                        : (size_t(at - order.begin()) + order.size() - 1) % order.size();
    // A view may refuse (its delegate says no): the next one in the order is asked.
    for (size_t step = 0; step < order.size(); ++step) {
        // Adding the size before subtracting keeps the unsigned index from wrapping below zero:
        // with 3 views, start 0 and step 1, going backwards gives 2.
        size_t index = forward ? (start + step) % order.size() : (start + order.size() - step) % order.size();
        View* candidate = order[index];
        // The search has come full circle and the others refused, so the current view keeps its
        // place and that counts as success.
        if (candidate == current) return true;
        if (candidate->becomeFirstResponder()) return true;
    }
    return false;
}

void Window::keyPressed(Key key, const std::string& text)
{
    if (Application::shared().isIgnoringInteractionEvents()) return;
    // Handled ahead of text input, so Tab moves on from a field instead of being typed into it.
    if (key == Key::Tab || key == Key::Backtab) {
        selectKeyView(key == Key::Tab);
        return;
    }
    if (auto* input = dynamic_cast<TextInput*>(Application::shared().firstResponder())) {
        switch (key) {
        case Key::Character:
            input->insertText(text);
            return;
        case Key::Backspace:
            input->deleteBackward();
            return;
        case Key::Return:
            input->returnPressed();
            return;
        case Key::Escape:
            dynamic_cast<View*>(input)->resignFirstResponder();
            return;
        // Arrow keys end here while a text input is first responder, so they do not swipe views
        // during typing.
        default:
            return;
        }
    }
    unsigned direction = 0;
    switch (key) {
    case Key::Left:
        direction = SwipeGestureRecognizer::Left;
        break;
    case Key::Right:
        direction = SwipeGestureRecognizer::Right;
        break;
    case Key::Up:
        direction = SwipeGestureRecognizer::Up;
        break;
    case Key::Down:
        direction = SwipeGestureRecognizer::Down;
        break;
    default:
        return;
    }
    if (!direction) return;
    // The arrows swipe the view under the mouse pointer.
    for (View* v = hitTest(lastMouse_); v; v = v->superview()) {
        for (auto& recognizer : std::vector(v->gestureRecognizers())) {
            auto* swipe = dynamic_cast<SwipeGestureRecognizer*>(recognizer.get());
            // direction() is a set of bits, so one recogniser may answer to several arrows; the
            // innermost match wins and ends the search.
            if (swipe && swipe->isEnabled() && (swipe->direction() & direction)) {
                swipe->trigger(direction, lastMouse_);
                return;
            }
        }
    }
}

void Window::tap(Point point)
{
    mouseDown(point);
    mouseUp(point);
}

void Window::drag(Point from, Point to, int steps, const std::function<void()>& betweenSteps)
{
    // At least one step, which also keeps the division below away from zero.
    steps = std::max(1, steps);
    mouseDown(from);
    for (int i = 1; i <= steps; ++i) {
        // Runs before each move, the first included, so a caller can advance its clock between the
        // press and that move.
        if (betweenSteps) betweenSteps();
        // Reaches exactly 1 on the last step: from 0 to 100 in 4 steps the moves land on 25, 50,
        // 75 and 100, and the release adds no further distance.
        double t = double(i) / steps;
        mouseMoved(Point { from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t });
    }
    mouseUp(to);
}

}  // namespace ui

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/View.h"

namespace ui {

class ScrollView;
class ViewController;

// Keys the window passes on to the first responder (or, for the arrows, to swipe recognisers). Tab and
// Backtab (Shift+Tab) move the first responder to the next or previous view that can take it.
enum class Key { Character, Backspace, Return, Escape, Tab, Backtab, Left, Right, Up, Down };

// The root of a view tree on the screen (the size of the main screen unless told otherwise). It
// holds the root view controller, is made key and visible, and turns mouse, wheel and key input
// into touches, scrolling, gestures and text: a press is a touch in the view hit under it; a drag
// of more than 10 points inside a scroll view that can scroll hands the touch to the scroll view
// (the view under it is told the touch was cancelled); the wheel scrolls, or pinches with Control
// held; keys go to the first responder. Nothing reaches the tree while the application ignores
// interaction events. Main thread.
class Window : public View {
public:
    static constexpr double kDragSlop = 10;

    explicit Window(std::optional<Rect> frame = std::nullopt);
    ~Window() override;

    Window* window() const override { return const_cast<Window*>(this); }

    std::shared_ptr<ViewController> rootViewController() const { return rootViewController_; }
    void setRootViewController(std::shared_ptr<ViewController> controller);
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    bool isVisible() const { return visible_; }

    // Input, in window coordinates; the time is the platform clock's unless given.
    void mouseDown(Point point, std::optional<double> time = std::nullopt);
    void mouseMoved(Point point, std::optional<double> time = std::nullopt);
    void mouseUp(Point point, std::optional<double> time = std::nullopt);
    // Positive dy scrolls the content up (shows what is below), in points.
    void scrollWheel(Point point, double dx, double dy, bool controlHeld = false);
    void keyPressed(Key key, const std::string& text = {});
    // Makes the next (or previous) view of the key-view order the first responder, wrapping around;
    // with no first responder in the order, the first (or last). The order is the tree's, depth first
    // in subview order, of the views that can become first responder and are shown (no hidden or
    // transparent ancestor, touches enabled), inside the alert on screen when there is one. Answers
    // whether a view took it.
    bool selectKeyView(bool forward);
    // A tap: press and release at the point.
    void tap(Point point);
    // A drag from one point to another in `steps` moves spread over `seconds` of the clock the
    // caller advances (with a manual clock nothing advances by itself: use the callback).
    void drag(Point from, Point to, int steps = 10, const std::function<void()>& betweenSteps = {});

    // Damage: the rectangles of the window (its coordinates) to draw again, gathered from the views
    // as they change. Rectangles are rounded out to whole points and cut to the window; one inside
    // another is dropped, overlapping ones are joined when their joint box is no larger than the two
    // apart (otherwise the new one adds only its pieces outside the other), and past kMaxDamageRects
    // the two whose joining adds the least area are joined.
    static constexpr size_t kMaxDamageRects = 8;
    void addDamage(const Rect& rect);
    const std::vector<Rect>& damage() const { return damage_; }
    // Damages the whole window.
    void setNeedsRender();

    // Copies: a scroll view whose content moved tells how the pixels already drawn in its rectangle
    // move with it, instead of damaging the rectangle. A frame moves them, in the order the copies
    // came, before it draws the damage. The pixels of `rect` (whole points of the window) move by
    // `by`: what moves out of the rectangle is dropped, and the strip that nothing moves into is
    // damaged. Damage gathered before a copy moves with it (cut to the rectangle where it lies
    // inside), damage added after it stays where it is given. A copy of a rectangle already copied
    // in this frame, with no other copy over that rectangle since, is joined with it. Past
    // kMaxCopies, or when nothing of the rectangle would survive, the rectangle is damaged instead.
    struct Copy {
        Rect rect;
        Point by;
        bool operator==(const Copy&) const = default;
    };
    static constexpr size_t kMaxCopies = 8;
    void addCopy(const Rect& rect, Point by);
    const std::vector<Copy>& copies() const { return copies_; }
    // Damages a rectangle where the last frame drew it (the place a running animation had then): the
    // copies made since move it along.
    void addDamageAsDrawn(const Rect& rect);

    // What a frame does: the copies in their order, then the damage to draw.
    struct Frame {
        std::vector<Copy> copies;
        std::vector<Rect> damage;
    };
    // Lays the tree out, damages where running animations moved since the last frame, and answers
    // the copies and the damage, which it clears.
    Frame takeFrame();
    // The same for a frame that does not copy: each copy's rectangle is damaged instead.
    std::vector<Rect> takeDamageForFrame();
    // Asks the handler for a frame (it is also asked when damage arrives on a clean window, and when
    // a layout mark reaches the window). The renderer or window host sets it.
    void requestRender();
    void setRenderRequestHandler(std::function<void()> handler) { renderRequest_ = std::move(handler); }

    void layoutSubviews() override;

private:
    struct Tracking;
    void deliverToRecognizers(const std::function<void(GestureRecognizer&)>& feed);
    void cancelViewTouch();
    Touch makeTouch(Point point, double time);
    void limitDamage();  // joins rectangles past kMaxDamageRects

    std::shared_ptr<ViewController> rootViewController_;
    bool visible_ = false;
    std::function<void()> renderRequest_;
    std::vector<Rect> damage_;
    std::vector<Copy> copies_;
    std::unique_ptr<Tracking> tracking_;
    Point lastMouse_;
    Point lastTapPoint_;
    double lastTapTime_ = -1;
    int lastTapCount_ = 0;
};

}  // namespace ui

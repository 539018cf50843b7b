#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "graphics/AffineTransform.h"
#include "graphics/Color.h"
#include "graphics/Point.h"
#include "graphics/Rect.h"
#include "graphics/Size.h"

namespace graphics {
class ImageContext;
}

namespace ui {

using graphics::AffineTransform;
using graphics::Color;
using graphics::Point;
using graphics::Rect;
using graphics::Size;

class GestureRecognizer;
class View;
class ViewAnimation;
class ViewController;
class Window;

// Springs and struts: which of a view's margins and sizes follow a resize of its superview.
enum AutoresizingMask : unsigned {
    AutoresizingNone = 0,
    AutoresizingFlexibleLeftMargin = 1 << 0,
    AutoresizingFlexibleWidth = 1 << 1,
    AutoresizingFlexibleRightMargin = 1 << 2,
    AutoresizingFlexibleTopMargin = 1 << 3,
    AutoresizingFlexibleHeight = 1 << 4,
    AutoresizingFlexibleBottomMargin = 1 << 5,
};

// How a view's content (an image) is fitted into its bounds.
enum class ContentMode { ScaleToFill, ScaleAspectFit, ScaleAspectFill, Redraw, Center, Top, Bottom, Left, Right };

// One finger (here: the mouse button) on the screen, as the window delivers it.
struct Touch {
    Point locationInWindow;
    Point previousLocationInWindow;
    int tapCount = 1;
    double timestamp = 0;
    View* view = nullptr;  // the view the touch began in; valid while the touch lasts

    Point locationInView(const View* view) const;
};

// A rectangle of the screen with its place in the view tree: frame in the superview's coordinates,
// bounds (whose origin is the scroll position of the content), a transform about the centre,
// ordered subviews (the last one is in front), visibility, colour and touch handling.
//
// Views belong to the main thread (builds with assertions check every change to the tree, see
// MainThreadCheck.h) and are always owned by a shared_ptr (View::make or make_shared): the tree,
// first responders and touches hold them that way. A superview owns its subviews; a view refers to
// its superview without owning it. The model values (frame, alpha...) change at once, also inside an
// animation; the renderer reads the presentation values, which move towards them while an animation
// runs.
//
// Drawing costs what changed: a view says what changed and its window gathers the damage, in window
// coordinates; a frame draws only the damaged rectangles, and in them only the views that reach
// into them (see Renderer). Content changes damage the view's bounds (setNeedsDisplay) or a part of
// them (setNeedsDisplayInRect). Frame, bounds, centre, transform, hidden, alpha, clipping and order
// changes, and adding or removing a view, damage where the view was and where it is now, its
// subviews' overhang included unless it clips. Nothing is damaged outside a window, or while the
// view or an ancestor is hidden; damage is cut to the ancestors that clip.
class View : public std::enable_shared_from_this<View> {
public:
    explicit View(Rect frame = {});
    virtual ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    template <class T = View, class... Args> static std::shared_ptr<T> make(Args&&... args)
    {
        return std::make_shared<T>(std::forward<Args>(args)...);
    }

    // Geometry. The frame is derived from centre, bounds size and transform; setting it with a
    // transform other than a quarter turn keeps the transform and fits the bounds size.
    Rect frame() const;
    virtual void setFrame(const Rect& frame);
    Rect bounds() const { return bounds_; }
    virtual void setBounds(const Rect& bounds);
    Point center() const { return center_; }
    void setCenter(Point center);
    AffineTransform transform() const { return transform_; }
    void setTransform(const AffineTransform& transform);

    // The tree.
    View* superview() const { return superview_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
    void addSubview(std::shared_ptr<View> view);
    void insertSubview(std::shared_ptr<View> view, size_t index);
    void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
    void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
    void removeFromSuperview();
    void bringSubviewToFront(const View* view);
    void sendSubviewToBack(const View* view);
    bool isDescendantOf(const View* view) const;
    // The view itself or the first descendant (depth first, in subview order) with the tag.
    View* viewWithTag(int64_t tag);
    template <class T> T* viewWithTagAs(int64_t tag) { return dynamic_cast<T*>(viewWithTag(tag)); }

    // The window of the tree the view is in, or nothing; "in a window" also needs the window to be
    // shown (made key and visible).
    virtual Window* window() const;
    bool isInWindow() const;

    // Appearance.
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // Clear when never set: nothing is filled.
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& color);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(const Color& color);
    double borderWidth() const { return borderWidth_; }
    void setBorderWidth(double width);
    double cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(double radius);
    bool clipsToBounds() const { return clipsToBounds_; }
    void setClipsToBounds(bool clips);
    ContentMode contentMode() const { return contentMode_; }
    void setContentMode(ContentMode mode);
    int64_t tag() const { return tag_; }
    void setTag(int64_t tag) { tag_ = tag; }
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque) { opaque_ = opaque; }

    // Touches and hit testing.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    bool isExclusiveTouch() const { return exclusiveTouch_; }
    void setExclusiveTouch(bool exclusive) { exclusiveTouch_ = exclusive; }
    // The deepest visible, interactive view that contains the point (in this view's coordinates),
    // front to back; nothing when the point is outside or this view takes no touches.
    virtual View* hitTest(Point point);
    virtual bool pointInside(Point point) const;
    // The default handlers pass the touches on to the superview (the responder chain).
    virtual void touchesBegan(const std::vector<Touch>& touches);
    virtual void touchesMoved(const std::vector<Touch>& touches);
    virtual void touchesEnded(const std::vector<Touch>& touches);
    virtual void touchesCancelled(const std::vector<Touch>& touches);
    // A view that tracks drags itself (a slider) keeps the touch from an enclosing scroll view.
    virtual bool wantsTouchDrags() const { return false; }

    // Gesture recognisers see the touches of this view and of its subviews.
    void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
    void removeGestureRecognizer(const GestureRecognizer* recognizer);
    const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return recognizers_; }

    // Coordinates. A null view means the window (the root of the tree).
    Point convertPointTo(Point point, const View* view) const;
    Point convertPointFrom(Point point, const View* view) const;
    Rect convertRectTo(const Rect& rect, const View* view) const;
    Rect convertRectFrom(const Rect& rect, const View* view) const;

    // Layout.
    unsigned autoresizingMask() const { return autoresizingMask_; }
    void setAutoresizingMask(unsigned mask) { autoresizingMask_ = mask; }
    bool autoresizesSubviews() const { return autoresizesSubviews_; }
    void setAutoresizesSubviews(bool on) { autoresizesSubviews_ = on; }
    // Marks the view for layoutSubviews and its ancestors as leading to it; in a window, the window
    // is asked for a frame.
    void setNeedsLayout();
    // Lays out the marked views of the subtree, top down, descending only into marked subtrees.
    void layoutIfNeeded();
    // Whether layoutIfNeeded has anything to do here or below.
    bool needsLayout() const { return needsLayout_ || descendantNeedsLayout_; }
    virtual void layoutSubviews() { }
    virtual Size sizeThatFits(Size size) const { return bounds_.size; }
    void sizeToFit();

    // Drawing. draw() paints the view's own content in its bounds coordinates and within its bounds
    // (the background, the border and the subviews are drawn by the renderer around it); `rect` is
    // the part of the bounds being drawn again, and what lies outside it may be skipped. What a view
    // paints outside its bounds is neither damaged nor culled: it may be cut or left behind.
    void setNeedsDisplay();
    // `rect` in the view's bounds coordinates.
    void setNeedsDisplayInRect(const Rect& rect);
    virtual void draw(graphics::ImageContext& context, const Rect& rect) { }
    // Whether draw() paints every point of `rect` (bounds coordinates) opaque, so that nothing
    // behind it there, its own background included, needs drawing. No, unless a view knows better.
    virtual bool drawsOpaquely(const Rect& rect) const { return false; }
    // Where the view and its subviews' overhang (unless it clips) are drawn, in its bounds
    // coordinates at the presentation values. Kept until something under it changes geometry,
    // visibility or membership (running animations refresh it at every frame).
    Rect visualExtent() const;
    // visualExtent in its window's coordinates, cut to the ancestors that clip: what its changes
    // damage. Null when the view is not drawn in a window (hidden, transparent, clipped away, or
    // in no window).
    Rect visualRectInWindow() const;
    // For a view of many subviews: the box (bounds coordinates, what visualExtent covers) of each
    // run of kSubviewRun of them in order, so that a renderer passes over the runs that miss what it
    // draws without looking at their views. A run with a view that animates or is transformed has a
    // null box (look into it). Null for a view of fewer than kIndexedSubviews; kept until something
    // at or under the view changes geometry, visibility or membership.
    static constexpr size_t kSubviewRun = 32;
    static constexpr size_t kIndexedSubviews = 4 * kSubviewRun;
    const std::vector<Rect>* subviewRunBoxes() const;

    // Ends editing of the first responder among this view and its subviews.
    bool endEditing(bool force);
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // Presentation values: the model values, or where a running animation has them now.
    Point presentationCenter() const;
    Rect presentationBounds() const;
    AffineTransform presentationTransform() const;
    double presentationAlpha() const;
    Color presentationBackgroundColor() const;
    // Maps the view's bounds coordinates into its superview's at the presentation values.
    AffineTransform presentationToSuperview() const;
    void removeAllAnimations();
    bool hasAnimations() const { return !animations_.empty(); }

    // Hooks for subclasses.
    virtual void willMoveToSuperview(View* newSuperview) { }
    virtual void didMoveToSuperview() { }
    virtual void didMoveToWindow() { }
    virtual void didAddSubview(View* subview) { }
    virtual void willRemoveSubview(View* subview) { }

    // Called by a window when it is shown or hidden, and by the tree when a view moves.
    void notifyWindowChanged();
    // The controller whose root view this is (told about layout), or nothing.
    ViewController* owningController() const { return owningController_; }
    void setOwningController(ViewController* controller) { owningController_ = controller; }

protected:
    // Moves the origin of the bounds (what of the content shows) without damaging anything: for a view
    // that has told its window how the pixels already drawn move (Window::addCopy). Not animated.
    void moveBoundsOriginUndamaged(Point origin);

private:
    friend class ViewAnimation;
    enum class Property { Center, Bounds, Transform, Alpha, BackgroundColor };
    struct Running {
        Property property;
        std::shared_ptr<ViewAnimation> animation;
        Point fromCenter;
        Rect fromBounds;
        AffineTransform fromTransform;
        double fromAlpha = 1;
        Color fromColor;
    };
    void willChange(Property property);
    const Running* running(Property property, double& progress) const;
    void resizeSubviews(Size oldSize);
    void attach(std::shared_ptr<View> view, size_t index);
    AffineTransform toSuperview() const;  // maps this view's coordinates into the superview's
    // The window the rectangle (bounds coordinates, presentation values) is drawn in and where,
    // or nothing.
    Window* damageTarget(Rect& rect) const;
    void damageVisual();  // damages visualRectInWindow()
    // Forgets the kept extent of this view and of the ancestors that see it (up to one that clips),
    // and the run boxes of its ancestors.
    void invalidateExtent();
    void subviewsChanged();  // membership or order of the subviews: the run boxes up to the root
    friend class VisualChange;

    Point center_;
    Rect bounds_;
    AffineTransform transform_;
    View* superview_ = nullptr;
    ViewController* owningController_ = nullptr;
    std::vector<std::shared_ptr<View>> subviews_;
    std::vector<std::shared_ptr<GestureRecognizer>> recognizers_;
    std::vector<Running> animations_;
    bool hidden_ = false;
    double alpha_ = 1;
    Color backgroundColor_ = Color::clearColor();
    Color borderColor_ = Color::blackColor();
    double borderWidth_ = 0;
    double cornerRadius_ = 0;
    bool clipsToBounds_ = false;
    bool opaque_ = false;
    ContentMode contentMode_ = ContentMode::ScaleToFill;
    int64_t tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool exclusiveTouch_ = false;
    unsigned autoresizingMask_ = AutoresizingNone;
    bool autoresizesSubviews_ = true;
    bool needsLayout_ = true;
    bool descendantNeedsLayout_ = false;  // a subview or one below it needs layout
    int visualChanges_ = 0;  // VisualChange scopes open on this view
    // visualExtent, while extentValid_. An ancestor of a view whose extent is not kept, up to one
    // that clips, keeps none either.
    mutable Rect extent_;
    mutable bool extentValid_ = false;
    uint64_t changesUnder_ = 0;  // counts changes of geometry, visibility or membership at or under it
    struct RunBoxes {
        uint64_t changesUnder = 0;
        std::vector<Rect> boxes;
    };
    mutable std::unique_ptr<RunBoxes> runBoxes_;
};

}  // namespace ui

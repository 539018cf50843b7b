/*
 * Keeps a controller's view, its children and its modal presentation in step with the appearance
 * calls. A parent owns its children and a presenter owns what it presents through shared pointers,
 * while the links back are raw and must be cleared by hand. Appearance runs in two halves, begin
 * and end, each passed from a controller down to its children. Presenting and dismissing make the
 * begin calls at once and leave the end calls to a `finish` closure, run directly or after the
 * transition time.
 */
#include "ui/ViewController.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "ui/NavigationController.h"
#include "ui/Screen.h"
#include "ui/TabBarController.h"

namespace ui {

ViewController::ViewController() = default;

// Children, the presented controller and the view can outlive this object through other owners, so
// their raw pointers to it are cleared. The view is left alone if it already names another
// controller.
ViewController::~ViewController()
{
    if (view_ && view_->owningController() == this) view_->setOwningController(nullptr);
    for (auto& child : children_)
        child->parent_ = nullptr;
    if (presented_) presented_->presenting_ = nullptr;
}

// Loads on demand. A loadView() override must hand its view over with setView(): calling view()
// there while none is set would enter loadView() again. viewDidLoad() runs once the view is
// stored, so it may call view().
std::shared_ptr<View> ViewController::view()
{
    if (!view_) {
        loadView();
        if (!view_) setView(std::make_shared<View>(Screen::mainScreen().bounds()));
        viewDidLoad();
    }
    return view_;
}

// Only stores the view and moves the ownership link. A view set before the first view() call means
// neither loadView() nor viewDidLoad() runs for it.
void ViewController::setView(std::shared_ptr<View> view)
{
    if (view_ && view_->owningController() == this) view_->setOwningController(nullptr);
    view_ = std::move(view);
    if (view_) view_->setOwningController(this);
}

void ViewController::loadView()
{
    setView(std::make_shared<View>(Screen::mainScreen().bounds()));
}

// After this, the next view() call loads afresh and runs viewDidLoad() again.
void ViewController::unloadView()
{
    if (!view_ || isAppearing()) return;
    view_->removeFromSuperview();
    setView(nullptr);
    viewDidUnload();
}

void ViewController::setTitle(const std::string& title)
{
    title_ = title;
}

// A child has one parent at a time, so it leaves the old one first. Only the ownership changes
// here: adding the child's view and making its appearance calls is left to the caller.
void ViewController::addChildViewController(std::shared_ptr<ViewController> child)
{
    if (!child || child.get() == this) return;
    if (child->parent_ == this) return;
    child->removeFromParentViewController();
    child->parent_ = this;
    children_.push_back(std::move(child));
}

void ViewController::removeFromParentViewController()
{
    ViewController* parent = parent_;
    if (!parent) return;
    // The parent's list may hold the last reference, and erasing it would destroy this object
    // before parent_ is cleared.
    auto keep = shared_from_this();
    auto& list = parent->children_;
    list.erase(std::remove_if(list.begin(), list.end(), [&](auto& c) { return c.get() == this; }), list.end());
    parent_ = nullptr;
}

// The search starts at the parent, so a tab bar controller does not find itself, and the nearest
// one wins.
TabBarController* ViewController::tabBarController() const
{
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* tabs = dynamic_cast<TabBarController*>(p)) return tabs;
    return nullptr;
}

NavigationController* ViewController::navigationController() const
{
    for (ViewController* p = parent_; p; p = p->parent_)
        if (auto* navigation = dynamic_cast<NavigationController*>(p)) return navigation;
    return nullptr;
}

std::vector<ViewController*> ViewController::childrenForAppearance() const
{
    std::vector<ViewController*> list;
    for (auto& c : children_)
        list.push_back(c.get());
    return list;
}

// The state changes before the hook runs, so a hook that asks for the same direction again is
// dropped. A transition may turn round halfway: Appearing goes straight to Disappearing, and the
// end call then reports only the disappearance.
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    auto keep = shared_from_this();
    if (appearing) {
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        // Loading first puts viewDidLoad() ahead of viewWillAppear().
        view();
        appearance_ = Appearance::Appearing;
        appearanceAnimated_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        appearance_ = Appearance::Disappearing;
        appearanceAnimated_ = animated;
        viewWillDisappear(animated);
    }
    // The list is taken after the hook, so it reflects children the hook added or removed. Each
    // child checks its own state.
    for (ViewController* child : childrenForAppearance())
        child->beginAppearanceTransition(appearing, animated);
}

// Completes whichever half is open, with the `animated` value given at its start. Without an open
// transition it returns before reaching the children.
void ViewController::endAppearanceTransition()
{
    auto keep = shared_from_this();
    if (appearance_ == Appearance::Appearing) {
        appearance_ = Appearance::Appeared;
        // Layout is brought up to date so that viewDidAppear() sees settled frames.
        if (view_) view_->layoutIfNeeded();
        viewDidAppear(appearanceAnimated_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(appearanceAnimated_);
    } else {
        return;
    }
    for (ViewController* child : childrenForAppearance())
        child->endAppearanceTransition();
}

// The outermost container, so presenting from inside a tab or a stack covers the whole of it.
ViewController* ViewController::presentationContext()
{
    ViewController* context = this;
    while (context->parent_)
        context = context->parent_;
    return context;
}

// In a 1024 x 768 host a form sheet gets (242, 74, 540, 620) and a page sheet (128, 0, 768, 768).
// The intersection trims a sheet to a smaller host: at 320 x 480 both fill it.
static Rect presentedFrame(ModalPresentationStyle style, const Rect& host)
{
    switch (style) {
    case ModalPresentationStyle::FormSheet:
        return Rect(host.midX() - 270, host.midY() - 310, 540, 620).intersection(host);
    case ModalPresentationStyle::PageSheet:
        return Rect(host.midX() - 384, 0, 768, host.height()).intersection(host);
    default:
        return host;
    }
}

void ViewController::presentViewController(
    std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion)
{
    if (!controller || controller.get() == this || controller->presenting_) return;
    if (presented_) {
        platform::log("ui: a controller that presents already cannot present another one");
        return;
    }
    auto keep = shared_from_this();
    presented_ = controller;
    controller->presenting_ = this;
    // Loaded before any appearance call, so viewDidLoad() comes first, with the presenting link
    // already in place.
    auto presentedView = controller->view();
    ViewController* context = presentationContext();
    auto contextShared = context->shared_from_this();
    // Read before the transitions below change it; `finish` relies on the same value to pair each
    // begin with an end.
    bool onScreen = context->isAppearing();
    std::shared_ptr<View> host;
    if (context->isViewLoaded() && context->view()->superview())
        host = context->view()->superview()->shared_from_this();
    if (onScreen) context->beginAppearanceTransition(false, animated);
    if (onScreen) controller->beginAppearanceTransition(true, animated);
    bool fullScreen = controller->presentationStyle_ == ModalPresentationStyle::FullScreen
        || controller->presentationStyle_ == ModalPresentationStyle::CurrentContext;
    if (host) {
        presentedView->setFrame(presentedFrame(controller->presentationStyle_, host->bounds()));
        if (fullScreen) presentedView->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        host->addSubview(presentedView);
    }
    std::weak_ptr<ViewController> weakSelf = keep;
    auto finish = [weakSelf, controller, contextShared, host, onScreen, fullScreen, completion] {
        auto self = weakSelf.lock();
        if (onScreen) controller->endAppearanceTransition();
        // A sheet leaves the context's view in the tree. Otherwise the view is taken out, and its
        // superview and index are kept for the dismissal: with [context, presented] the index is
        // 0, which later puts it back underneath.
        if (self && fullScreen && host && contextShared->isViewLoaded()) {
            auto contextView = contextShared->view();
            auto& siblings = host->subviews();
            auto it = std::find(siblings.begin(), siblings.end(), contextView);
            if (it != siblings.end()) {
                self->hiddenContextSuperview_ = host;
                self->hiddenContextIndex_ = size_t(it - siblings.begin());
                contextView->removeFromSuperview();
            }
        }
        if (onScreen) contextShared->endAppearanceTransition();
        if (completion) completion();
    };
    if (animated)
        platform::RunLoop::main().perform(finish, kTransitionDuration, { platform::kRunLoopCommonModes });
    else
        finish();
}

// With nothing presented and no presenter, this does nothing and the completion is not called.
void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    if (!presented_) {
        if (presenting_) presenting_->dismissViewController(animated, std::move(completion));
        return;
    }
    auto keep = shared_from_this();
    auto controller = presented_;
    // If A presents B and B presents C, dismissing from A first takes C away without animation.
    // That brings B back on screen, so it must happen before `onScreen` is read.
    if (controller->presented_) controller->dismissViewController(false);
    ViewController* context = presentationContext();
    auto contextShared = context->shared_from_this();
    bool onScreen = controller->isAppearing();
    // The links are cut before the hooks run, so the slot is already free for them; the local
    // `controller` keeps the object alive.
    presented_.reset();
    controller->presenting_ = nullptr;
    if (onScreen) controller->beginAppearanceTransition(false, animated);
    if (auto host = hiddenContextSuperview_.lock(); host && context->isViewLoaded()) {
        // Siblings may have gone meanwhile, so the index is capped: 3 with one subview left
        // becomes 1. The frame is set anew because the host may have changed size while the view
        // was out.
        host->insertSubview(context->view(), std::min(hiddenContextIndex_, host->subviews().size()));
        context->view()->setFrame(host->bounds());
    }
    hiddenContextSuperview_.reset();
    if (onScreen) context->beginAppearanceTransition(true, animated);
    auto finish = [controller, contextShared, onScreen, completion] {
        if (controller->isViewLoaded()) controller->view()->removeFromSuperview();
        if (onScreen) contextShared->endAppearanceTransition();
        if (onScreen) controller->endAppearanceTransition();
        if (completion) completion();
    };
    if (animated)
        platform::RunLoop::main().perform(finish, kTransitionDuration, { platform::kRunLoopCommonModes });
    else
        finish();
}

}  // namespace ui

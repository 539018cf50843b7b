/*
 * Keeps a stack of controllers and shows the last one's view below a title bar. Push and both pops
 * change the stack first and then hand the outgoing and incoming controllers to transition, which
 * swaps their views, updates the bar and sends the appearance calls. The views are built in
 * loadView; until then stack changes touch no view of this controller, and loadView later picks up
 * whatever is on top.
 */
#include "ui/NavigationController.h"

#include "platform/RunLoop.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Screen.h"

namespace ui {

NavigationController::NavigationController(std::shared_ptr<ViewController> root)
{
    // The root is only stored here; loadView registers it as a child. A null root leaves the stack
    // empty.
    if (root) stack_.push_back(root);
}

void NavigationController::loadView()
{
    Rect screen = Screen::mainScreen().bounds();
    auto root = std::make_shared<View>(screen);
    bar_ = std::make_shared<View>(Rect(0, 0, screen.width(), kNavigationBarHeight));
    bar_->setBackgroundColor(Color::fromBytes(40, 40, 48));
    bar_->setAutoresizingMask(AutoresizingFlexibleWidth);
    titleLabel_ = std::make_shared<Label>(Rect(80, 0, screen.width() - 160, kNavigationBarHeight));
    titleLabel_->setTextAlignment(TextAlignment::Center);
    titleLabel_->setTextColor(Color::whiteColor());
    titleLabel_->setFont(Font::boldSystemFont(18));
    titleLabel_->setAutoresizingMask(AutoresizingFlexibleWidth);
    backButton_ = std::make_shared<Button>(Rect(6, 7, 70, 30), ButtonType::Custom);
    backButton_->setTitle("Back");
    backButton_->titleLabel().setFont(Font::boldSystemFont(13));
    backButton_->setBackgroundColor(Color::fromBytes(80, 80, 96));
    backButton_->setCornerRadius(5);
    // The button belongs to this controller, so a strong capture would form a cycle and neither
    // would be freed.
    std::weak_ptr<ViewController> weak = weak_from_this();
    backButton_->addTarget(this, ControlEventTouchUpInside, [weak](Control&) {
        if (auto self = std::static_pointer_cast<NavigationController>(weak.lock())) self->popViewController(true);
    });
    bar_->addSubview(titleLabel_);
    bar_->addSubview(backButton_);
    content_
        = std::make_shared<View>(Rect(0, kNavigationBarHeight, screen.width(), screen.height() - kNavigationBarHeight));
    content_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    content_->setClipsToBounds(true);
    // The bar is added after the content, so it lies in front of it.
    root->addSubview(content_);
    root->addSubview(bar_);
    setView(root);
    for (auto& c : stack_)
        addChildViewController(c);
    // Only the top controller's view is placed; those below it get theirs placed when a pop brings
    // them to the top.
    if (auto top = topViewController()) {
        top->view()->setFrame(content_->bounds());
        top->view()->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
        content_->addSubview(top->view());
    }
    refreshNavigationBar();
}

// Names the top controller alone, so covered controllers are not told of appearances that concern
// this one.
std::vector<ViewController*> NavigationController::childrenForAppearance() const
{
    if (stack_.empty()) return {};
    return { stack_.back().get() };
}

std::shared_ptr<ViewController> NavigationController::topViewController() const
{
    return stack_.empty() ? nullptr : stack_.back();
}

View& NavigationController::navigationBar()
{
    // Asking for the view first makes sure loadView has created bar_ before it is dereferenced.
    view();
    return *bar_;
}

std::string NavigationController::shownTitle() const
{
    return stack_.empty() ? "" : stack_.back()->title();
}

void NavigationController::refreshNavigationBar()
{
    // Pushes and pops may come before the view is loaded, when there are no labels to update.
    if (!bar_) return;
    titleLabel_->setText(shownTitle());
    backButton_->setHidden(stack_.size() < 2);
    // The back button carries the title of the controller it returns to: with "Home" below
    // "Detail" the bar reads "Detail" and the button "Home". An empty title falls back to "Back".
    if (stack_.size() >= 2 && !stack_[stack_.size() - 2]->title().empty())
        backButton_->setTitle(stack_[stack_.size() - 2]->title());
    else
        backButton_->setTitle("Back");
}

void NavigationController::setNavigationBarHidden(bool hidden)
{
    barHidden_ = hidden;
    layoutContent();
}

void NavigationController::layoutContent()
{
    if (!bar_) return;
    bar_->setHidden(barHidden_);
    Rect b = view()->bounds();
    // With the bar hidden the content starts at 0 and takes the full height; otherwise it starts
    // at 44 and is 44 shorter.
    double top = barHidden_ ? 0 : kNavigationBarHeight;
    content_->setFrame(Rect(0, top, b.width(), b.height() - top));
}

void NavigationController::transition(
    const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to, bool animated)
{
    // Appearance callbacks run foreign code that may drop the last outside reference to this
    // controller; this one holds it until the method returns.
    auto keep = shared_from_this();
    // Read once, so that the begin and end calls stay paired even if a callback changes the state
    // in between.
    bool onScreen = isAppearing();
    if (to) to->view();  // loaded before anybody is told of the switch
    if (onScreen && from) from->beginAppearanceTransition(false, animated);
    if (onScreen && to) to->beginAppearanceTransition(true, animated);
    if (content_) {
        // Checking isViewLoaded first avoids loading a view just to remove it, and the superview
        // test leaves alone a view that has since been placed elsewhere.
        if (from && from->isViewLoaded() && from->view()->superview() == content_.get())
            from->view()->removeFromSuperview();
        if (to) {
            to->view()->setFrame(content_->bounds());
            to->view()->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
            content_->addSubview(to->view());
        }
    }
    refreshNavigationBar();
    if (!onScreen) return;
    // Captures both controllers strongly, so a popped one lives until its closing call even if
    // nobody kept the pop's result.
    auto finish = [from, to] {
        if (from) from->endAppearanceTransition();
        if (to) to->endAppearanceTransition();
    };
    if (animated)
        platform::RunLoop::main().perform(finish, kTransitionDuration, { platform::kRunLoopCommonModes });
    else
        finish();
}

void NavigationController::pushViewController(std::shared_ptr<ViewController> controller, bool animated)
{
    // A controller whose parent is already this one is refused, which keeps it from being stacked
    // twice.
    if (!controller || controller->parentViewController() == this) return;
    auto from = topViewController();
    stack_.push_back(controller);
    addChildViewController(controller);
    transition(from, controller, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated)
{
    if (stack_.size() < 2) return nullptr;
    auto from = stack_.back();
    stack_.pop_back();
    transition(from, stack_.back(), animated);
    // Detached only after transition has begun the disappearance, so that call still finds the
    // controller in its parent.
    from->removeFromParentViewController();
    return from;
}

std::vector<std::shared_ptr<ViewController>> NavigationController::popToRootViewController(bool animated)
{
    std::vector<std::shared_ptr<ViewController>> popped;
    if (stack_.size() < 2) return popped;
    auto from = stack_.back();
    // For a stack of A, B, C this returns B and C in stack order. Only C takes part in the
    // transition, as B was covered and not on screen. The copy must come before resize, which
    // drops the stack's references.
    popped.assign(stack_.begin() + 1, stack_.end());
    stack_.resize(1);
    transition(from, stack_.front(), animated);
    for (auto& c : popped)
        c->removeFromParentViewController();
    return popped;
}

}  // namespace ui

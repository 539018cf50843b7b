/*
 * Shows one of several child controllers above a row of tab buttons and switches between them. A
 * tap goes through selectTabByUser, which asks the delegate, then to setSelectedIndex, which swaps
 * the views between the begin and end of the appearance transitions. Controllers can be set and
 * selected before the view is loaded: the choice is kept in selected_, and loadView builds the
 * buttons and shows it later. The buttons are rebuilt from the controller list whenever that list
 * is replaced.
 */
#include "ui/TabBarController.h"

#include <algorithm>

#include "ui/Button.h"
#include "ui/Screen.h"

namespace ui {

TabBarController::TabBarController() = default;

void TabBarController::loadView()
{
    Rect screen = Screen::mainScreen().bounds();
    auto root = std::make_shared<View>(screen);
    root->setBackgroundColor(Color::blackColor());
    content_ = std::make_shared<View>(Rect(0, 0, screen.width(), screen.height() - kTabBarHeight));
    content_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    content_->setClipsToBounds(true);
    tabBar_ = std::make_shared<View>(Rect(0, screen.height() - kTabBarHeight, screen.width(), kTabBarHeight));
    tabBar_->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleTopMargin);
    tabBar_->setBackgroundColor(Color::fromBytes(30, 30, 30));
    root->addSubview(content_);
    root->addSubview(tabBar_);
    setView(root);
    // Both calls need content_ and tabBar_, and catch up with controllers set before loading.
    refreshTabBar();
    if (selected_ >= 0) show(selected_);
}

View& TabBarController::tabBar()
{
    // Called for its effect: loading the view creates the bar, so the pointer can be used on the
    // next line.
    view();
    return *tabBar_;
}

View& TabBarController::contentView()
{
    view();
    return *content_;
}

std::vector<ViewController*> TabBarController::childrenForAppearance() const
{
    // Just the selected child takes part in appearance changes; the others are off screen.
    if (selected_ < 0 || selected_ >= int(controllers_.size())) return {};
    return { controllers_[size_t(selected_)].get() };
}

void TabBarController::refreshTabBar()
{
    // Before loading there is no bar to fill; loadView calls this again once there is.
    if (!tabBar_) return;
    for (auto& b : tabButtons_)
        b->removeFromSuperview();
    tabButtons_.clear();
    size_t count = controllers_.size();
    if (count == 0) return;
    // The buttons share the bar evenly: with 320 points and 5 controllers each is 64 wide, and the
    // third starts at 128.
    double width = tabBar_->bounds().width() / double(count);
    for (size_t i = 0; i < count; ++i) {
        auto button = std::make_shared<Button>(Rect(width * double(i), 0, width, kTabBarHeight));
        const TabBarItem& item = controllers_[i]->tabBarItem();
        // A tab item without a title falls back on the controller's own.
        button->setTitle(item.title.empty() ? controllers_[i]->title() : item.title);
        button->titleLabel().setFont(Font::boldSystemFont(11));
        button->setTitleColor(Color::fromBytes(150, 150, 150));
        button->setTitleColor(Color::whiteColor(), ControlStateSelected);
        if (!item.image.isNull()) button->setImage(item.image);
        button->setSelected(int(i) == selected_);
        button->setTag(int64_t(i));
        // The button's action holds the controller weakly: a shared pointer would form a cycle
        // through the view and its buttons, and a tap after the controller is gone does nothing.
        std::weak_ptr<ViewController> weak = weak_from_this();
        int index = int(i);
        button->addTarget(this, ControlEventTouchUpInside, [weak, index](Control&) {
            if (auto self = std::static_pointer_cast<TabBarController>(weak.lock())) self->selectTabByUser(index);
        });
        button->setAutoresizingMask(
            AutoresizingFlexibleWidth | AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin);
        tabBar_->addSubview(button);
        tabButtons_.push_back(button);
    }
}

void TabBarController::setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers)
{
    // Holds this controller alive while children and their callbacks run, in case one of them
    // drops the last outside reference.
    auto keep = shared_from_this();
    auto previous = selectedViewController();
    bool onScreen = isAppearing();
    auto it = std::find(controllers.begin(), controllers.end(), previous);
    // The selected controller stays selected at its new place. With B selected in A, B, C, the
    // list B, D selects index 0 without any switch, while C, D drops B and switches to C. An empty
    // list gives -1.
    int newIndex = controllers.empty() ? -1 : it != controllers.end() ? int(it - controllers.begin()) : 0;
    bool switching = !previous || it == controllers.end();
    // Loads the new view while the old one is still in place, before any appearance call.
    if (switching && newIndex >= 0) controllers[size_t(newIndex)]->view();
    if (previous && switching) {
        if (onScreen) previous->beginAppearanceTransition(false, false);
        if (previous->isViewLoaded() && previous->view()->superview() == content_.get())
            previous->view()->removeFromSuperview();
        if (onScreen) previous->endAppearanceTransition();
    }
    // The old list is compared before it is overwritten, so controllers found in both lists keep
    // their parent.
    for (auto& c : controllers_)
        if (std::find(controllers.begin(), controllers.end(), c) == controllers.end())
            c->removeFromParentViewController();
    controllers_ = std::move(controllers);
    for (auto& c : controllers_)
        addChildViewController(c);
    // Must be set before the bar is refreshed, which marks the selected button from it.
    selected_ = newIndex;
    refreshTabBar();
    if (switching && selected_ >= 0) {
        auto next = controllers_[size_t(selected_)];
        if (onScreen) next->beginAppearanceTransition(true, false);
        // Without a loaded view this is left to loadView.
        if (content_) show(selected_);
        if (onScreen) next->endAppearanceTransition();
    }
}

std::shared_ptr<ViewController> TabBarController::selectedViewController() const
{
    if (selected_ < 0 || selected_ >= int(controllers_.size())) return nullptr;
    return controllers_[size_t(selected_)];
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller)
{
    auto it = std::find(controllers_.begin(), controllers_.end(), controller);
    if (it != controllers_.end()) setSelectedIndex(int(it - controllers_.begin()));
}

void TabBarController::show(int index)
{
    // Leaves selected_ to the callers. Returning early before loading is harmless for the buttons,
    // since refreshTabBar marks them when they are made.
    if (!content_ || index < 0 || index >= int(controllers_.size())) return;
    auto view = controllers_[size_t(index)]->view();
    // The child may have been sized for another place, so it is fitted first; the mask then keeps
    // it filling the area.
    view->setFrame(content_->bounds());
    view->setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
    content_->addSubview(view);
    for (size_t i = 0; i < tabButtons_.size(); ++i)
        tabButtons_[i]->setSelected(int(i) == index);
}

void TabBarController::setSelectedIndex(int index)
{
    // Choosing the present tab again stops here, so its view isn't taken out and put back.
    if (index < 0 || index >= int(controllers_.size()) || index == selected_) return;
    auto keep = shared_from_this();
    // Read once, so begin and end calls stay paired even if a callback changes the state in
    // between.
    bool onScreen = isAppearing();
    auto previous = selectedViewController();
    auto next = controllers_[size_t(index)];
    next->view();  // loaded before anybody is told of the switch
    if (onScreen && previous) previous->beginAppearanceTransition(false, false);
    if (onScreen) next->beginAppearanceTransition(true, false);
    // The view is removed only if it is still in the content area; one that has been moved
    // elsewhere is left there.
    if (previous && previous->isViewLoaded() && previous->view()->superview() == content_.get())
        previous->view()->removeFromSuperview();
    selected_ = index;
    show(index);
    if (onScreen && previous) previous->endAppearanceTransition();
    if (onScreen) next->endAppearanceTransition();
}

bool TabBarController::selectTabByUser(int index)
{
    if (index < 0 || index >= int(controllers_.size())) return false;
    auto keep = shared_from_this();
    // A shared pointer keeps the target valid for both delegate calls, even if the list is
    // replaced in between.
    auto target = controllers_[size_t(index)];
    if (auto delegate = delegate_.lock())
        if (!delegate->tabBarControllerShouldSelectViewController(*this, *target)) return false;
    setSelectedIndex(index);
    // The delegate is locked afresh because the switch runs other code that may have replaced or
    // released it. This call also comes when the tab was already selected, although
    // setSelectedIndex then did nothing.
    if (auto delegate = delegate_.lock()) delegate->tabBarControllerDidSelectViewController(*this, *target);
    return true;
}

}  // namespace ui

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/Image.h"
#include "ui/View.h"

namespace ui {

class NavigationController;
class TabBarController;

enum class InterfaceOrientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };
enum class ModalTransitionStyle { CoverVertical, FlipHorizontal, CrossDissolve, PartialCurl };
enum class ModalPresentationStyle { FullScreen, PageSheet, FormSheet, CurrentContext };

// What a tab shows for a controller in a tab bar.
struct TabBarItem {
    std::string title;
    graphics::Image image;
    std::string badgeValue;
    int64_t tag = 0;
};

// Owns a screen's root view, loaded on first use (loadView, then viewDidLoad), and is told when
// that view appears and disappears. The calls come in the platform's order:
//  - presenting B modally from A: B viewDidLoad (when first used), A viewWillDisappear,
//    B viewWillAppear, B viewDidAppear, A viewDidDisappear;
//  - dismissing B: B viewWillDisappear, A viewWillAppear, A viewDidAppear, B viewDidDisappear.
// Animated transitions make the "did" calls (and the completion) after 0.3 s on the main run
// loop; without animation everything happens before the call returns. Appearance calls are made
// only while the controller involved is on screen (the presenter has appeared); a controller is
// never told twice in a row that it appears. Containers pass the calls to the child they show.
// Main thread.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    static constexpr double kTransitionDuration = 0.3;

    ViewController();
    virtual ~ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;

    // The root view, loaded when first asked for.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return bool(view_); }
    void setView(std::shared_ptr<View> view);
    // Drops the root view (a memory warning); viewDidUnload follows. Refused while on screen.
    void unloadView();

    // Overridables of the lifecycle.
    virtual void loadView();
    virtual void viewDidLoad() { }
    virtual void viewDidUnload() { }
    virtual void viewWillAppear(bool animated) { }
    virtual void viewDidAppear(bool animated) { }
    virtual void viewWillDisappear(bool animated) { }
    virtual void viewDidDisappear(bool animated) { }
    virtual void viewWillLayoutSubviews() { }
    virtual void viewDidLayoutSubviews() { }
    virtual void didReceiveMemoryWarning() { }
    virtual bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation) { return true; }

    const std::string& title() const { return title_; }
    virtual void setTitle(const std::string& title);
    TabBarItem& tabBarItem() { return tabBarItem_; }
    const TabBarItem& tabBarItem() const { return tabBarItem_; }
    // The size this controller asks for when it is shown in a popover (0 x 0: the popover decides).
    Size contentSizeForViewInPopover() const { return popoverContentSize_; }
    void setContentSizeForViewInPopover(Size size) { popoverContentSize_ = size; }

    // Containment.
    ViewController* parentViewController() const { return parent_; }
    const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return children_; }
    void addChildViewController(std::shared_ptr<ViewController> child);
    void removeFromParentViewController();
    TabBarController* tabBarController() const;
    NavigationController* navigationController() const;

    // Modal presentation. Presenting while already presenting is refused (logged, no completion).
    void presentViewController(
        std::shared_ptr<ViewController> controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller presents, or, when it presents nothing, itself from its
    // presenter.
    void dismissViewController(bool animated, std::function<void()> completion = {});
    std::shared_ptr<ViewController> presentedViewController() const { return presented_; }
    ViewController* presentingViewController() const { return presenting_; }
    ModalTransitionStyle modalTransitionStyle() const { return transitionStyle_; }
    void setModalTransitionStyle(ModalTransitionStyle style) { transitionStyle_ = style; }
    ModalPresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { presentationStyle_ = style; }

    // Appearance plumbing for containers and presenters: begin with (appearing, animated), end
    // later with endAppearanceTransition. Calls that would repeat a state are dropped.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    bool isAppearing() const { return appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared; }
    bool hasAppeared() const { return appearance_ == Appearance::Appeared; }

protected:
    // The children that appear and disappear with this controller (the selected tab, the top of
    // a navigation stack); all children by default.
    virtual std::vector<ViewController*> childrenForAppearance() const;

private:
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };
    ViewController* presentationContext();

    std::shared_ptr<View> view_;
    std::string title_;
    TabBarItem tabBarItem_;
    Size popoverContentSize_;
    ViewController* parent_ = nullptr;
    std::vector<std::shared_ptr<ViewController>> children_;
    std::shared_ptr<ViewController> presented_;
    ViewController* presenting_ = nullptr;
    ModalTransitionStyle transitionStyle_ = ModalTransitionStyle::CoverVertical;
    ModalPresentationStyle presentationStyle_ = ModalPresentationStyle::FullScreen;
    Appearance appearance_ = Appearance::Disappeared;
    bool appearanceAnimated_ = false;
    // Where the presenting context's view sat before a full-screen presentation covered it.
    std::weak_ptr<View> hiddenContextSuperview_;
    size_t hiddenContextIndex_ = 0;
};

}  // namespace ui

/*
 * Checks the order of lifecycle calls when controllers are presented, dismissed, pushed, switched
 * by tab or shown in a popover. Screens write their calls into one shared log, and take returns
 * and empties it, so a comparison covers just the calls since the last take. Presentations, pushes
 * and pops without animation finish inside the call; animated ones make their will calls at once
 * and their did calls when the test moves the manual clock by kTransitionDuration. Appear calls
 * need a window that has been shown with makeKeyAndVisible.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/NavigationController.h"
#include "ui/PopoverController.h"
#include "ui/TabBarController.h"
#include "ui/Window.h"

using namespace ui;

namespace {

using Log = std::vector<std::string>;

// Writes every lifecycle call into a shared log, prefixed with its name.
class Screen : public ViewController {
public:
    Screen(std::string name, std::shared_ptr<Log> log)
        : name_(std::move(name))
        , log_(std::move(log))
    {
        // Reads the member, since the parameter has been moved from by now. The title is what Gate
        // compares and what the navigation controller shows.
        setTitle(name_);
    }
    void viewDidLoad() override { log_->push_back(name_ + " didLoad"); }
    void viewWillAppear(bool) override { log_->push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + " didDisappear"); }

private:
    std::string name_;
    std::shared_ptr<Log> log_;
};

class ControllerTest : public testing::Test {
protected:
    std::shared_ptr<Screen> screen(const std::string& name) { return std::make_shared<Screen>(name, log); }
    Log take()
    {
        Log out = *log;
        log->clear();
        return out;
    }
    platform::ScopedManualClock clock;
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
};

}  // namespace

TEST_F(ControllerTest, TheViewLoadsOnceOnFirstUse)
{
    auto a = screen("A");
    EXPECT_FALSE(a->isViewLoaded());
    // The first call loads the view and the second returns the same object, hence a single
    // didLoad.
    auto v = a->view();
    EXPECT_EQ(a->view(), v);
    EXPECT_EQ(take(), (Log { "A didLoad" }));
}

TEST_F(ControllerTest, ModalPresentationAndDismissalCallInThePlatformOrder)
{
    auto a = screen("A");
    window->setRootViewController(a);
    window->makeKeyAndVisible();
    EXPECT_EQ(take(), (Log { "A didLoad", "A willAppear", "A didAppear" }));

    auto b = screen("B");
    bool presented = false;
    a->presentViewController(b, false, [&] { presented = true; });
    // Both will calls precede both did calls, and the covered screen hears didDisappear last,
    // after the new one has appeared.
    EXPECT_EQ(take(), (Log { "B didLoad", "A willDisappear", "B willAppear", "B didAppear", "A didDisappear" }));
    EXPECT_TRUE(presented);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(b->presentingViewController(), a.get());
    EXPECT_TRUE(b->view()->isInWindow());
    EXPECT_FALSE(a->view()->isInWindow());  // covered by a full-screen presentation

    // Presenting again while presenting is refused.
    auto c = screen("C");
    // The refusal comes before C's view is touched: even its didLoad is missing from the log.
    a->presentViewController(c, false);
    EXPECT_EQ(a->presentedViewController(), b);
    EXPECT_EQ(take(), Log {});

    bool dismissed = false;
    a->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_EQ(take(), (Log { "B willDisappear", "A willAppear" }));
    // The link to B is cut as soon as the animation starts, while the did calls and the completion
    // wait for its end.
    EXPECT_EQ(a->presentedViewController(), nullptr);
    EXPECT_FALSE(dismissed);
    qvtest::advanceMainLoop(clock.clock(), ViewController::kTransitionDuration);
    EXPECT_EQ(take(), (Log { "A didAppear", "B didDisappear" }));
    EXPECT_TRUE(dismissed);
    EXPECT_TRUE(a->view()->isInWindow());
    EXPECT_FALSE(b->view()->isInWindow());
}

TEST_F(ControllerTest, APresentedControllerDismissesItselfThroughItsPresenter)
{
    auto a = screen("A");
    window->setRootViewController(a);
    window->makeKeyAndVisible();
    auto b = screen("B");
    a->presentViewController(b, false);
    take();
    // B presents nothing itself, so the call takes B down through A, its presenter, with the same
    // order of calls as a dismissal asked of A.
    b->dismissViewController(false);
    EXPECT_EQ(take(), (Log { "B willDisappear", "A willAppear", "A didAppear", "B didDisappear" }));
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

TEST_F(ControllerTest, NothingAppearsBeforeTheWindowIsShown)
{
    auto a = screen("A");
    window->setRootViewController(a);
    auto b = screen("B");
    // The presentation is recorded and both views load, but with the window not shown neither
    // screen hears an appear call.
    a->presentViewController(b, false);
    EXPECT_EQ(take(), (Log { "A didLoad", "B didLoad" }));
    EXPECT_EQ(a->presentedViewController(), b);
}

namespace {
class Gate : public TabBarControllerDelegate {
public:
    std::vector<std::string> asked;
    std::string refuse;
    bool tabBarControllerShouldSelectViewController(TabBarController&, ViewController& c) override
    {
        // Recorded before the answer, so refused requests show up in asked as well.
        asked.push_back(c.title());
        return c.title() != refuse;
    }
};
}  // namespace

TEST_F(ControllerTest, TheTabBarAsksItsDelegateAndHonoursAVeto)
{
    auto tabs = std::make_shared<TabBarController>();
    auto live = screen("Live"), vod = screen("VOD"), search = screen("Search");
    tabs->setViewControllers({ live, vod, search });
    auto gate = std::make_shared<Gate>();
    gate->refuse = "Search";
    tabs->setDelegate(gate);
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    // Only the selected tab has loaded its view; VOD loads when it is first selected below.
    EXPECT_EQ(take(), (Log { "Live didLoad", "Live willAppear", "Live didAppear" }));
    EXPECT_EQ(tabs->selectedViewController(), live);
    EXPECT_EQ(live->tabBarController(), tabs.get());

    // A tap on the second tab of the bar.
    double tabWidth = 1024.0 / 3;
    // Each tab is 1024 / 3 = 341.3 wide, so 1.5 widths is x 512, the middle of the second one; y
    // is half a bar height above the bottom edge.
    window->tap({ tabWidth * 1.5, 768 - TabBarController::kTabBarHeight / 2 });
    EXPECT_EQ(gate->asked, (std::vector<std::string> { "VOD" }));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    // Unlike in a modal presentation, the old screen finishes disappearing before the new one has
    // appeared.
    EXPECT_EQ(
        take(), (Log { "VOD didLoad", "Live willDisappear", "VOD willAppear", "Live didDisappear", "VOD didAppear" }));

    // The gate refuses Search, so the selection and the log stay as they were.
    EXPECT_FALSE(tabs->selectTabByUser(2));
    EXPECT_EQ(tabs->selectedViewController(), vod);
    EXPECT_EQ(take(), Log {});

    // The tab already shown is asked about too; choosing in code asks nothing.
    EXPECT_TRUE(tabs->selectTabByUser(1));
    // Search gets selected here although the gate would refuse it, because a choice made in code
    // does not consult the delegate.
    tabs->setSelectedIndex(2);
    EXPECT_EQ(gate->asked, (std::vector<std::string> { "VOD", "Search", "VOD" }));
    EXPECT_EQ(tabs->selectedViewController(), search);

    // A new list without the selected controller selects the first.
    take();
    auto empty = screen("Empty");
    // The new tab loads first, then the old screen goes completely before the new one starts to
    // appear. Leaving the list also clears the old controller's parent.
    tabs->setViewControllers({ empty });
    EXPECT_EQ(take(),
        (Log {
            "Empty didLoad", "Search willDisappear", "Search didDisappear", "Empty willAppear", "Empty didAppear" }));
    EXPECT_EQ(search->parentViewController(), nullptr);
}

TEST_F(ControllerTest, NavigationPushesAndPopsWithTitles)
{
    auto list = screen("Devices");
    auto nav = std::make_shared<NavigationController>(list);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    take();
    EXPECT_EQ(nav->shownTitle(), "Devices");
    auto actions = screen("Actions");
    nav->pushViewController(actions, true);
    EXPECT_EQ(take(), (Log { "Actions didLoad", "Devices willDisappear", "Actions willAppear" }));
    qvtest::advanceMainLoop(clock.clock(), ViewController::kTransitionDuration);
    EXPECT_EQ(take(), (Log { "Devices didDisappear", "Actions didAppear" }));
    EXPECT_EQ(nav->shownTitle(), "Actions");
    EXPECT_EQ(actions->navigationController(), nav.get());

    // A pop returns the controller it removed; without animation all four calls are made before it
    // returns.
    EXPECT_EQ(nav->popViewController(false), actions);
    EXPECT_EQ(
        take(), (Log { "Actions willDisappear", "Devices willAppear", "Actions didDisappear", "Devices didAppear" }));
    EXPECT_EQ(nav->popViewController(false), nullptr);  // the root stays
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

namespace {
class PopoverWatcher : public PopoverControllerDelegate {
public:
    int dismissed = 0;
    bool allow = true;
    bool popoverControllerShouldDismissPopover(PopoverController&) override { return allow; }
    void popoverControllerDidDismissPopover(PopoverController&) override { ++dismissed; }
};
}  // namespace

TEST_F(ControllerTest, APopoverClosesOnATapOutsideAndOnlyThenTellsItsDelegate)
{
    auto root = screen("Root");
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto anchor = View::make(Rect(400, 100, 100, 40));
    root->view()->addSubview(anchor);
    auto detail = screen("Detail");
    detail->setContentSizeForViewInPopover({ 600, 370 });
    auto popover = std::make_shared<PopoverController>(detail);
    auto watcher = std::make_shared<PopoverWatcher>();
    popover->setDelegate(watcher);
    take();

    // The rect is given in the anchor's own coordinates, hence its bounds and not its frame.
    popover->presentPopoverFromRect(anchor->bounds(), anchor.get(), PopoverArrowDirectionAny, false);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_EQ(take(), (Log { "Detail didLoad", "Detail willAppear", "Detail didAppear" }));
    // Below the anchor, centred on it, as large as asked plus the border.
    EXPECT_EQ(popover->popoverArrowDirection(), PopoverArrowDirectionUp);
    Rect f = popover->popoverFrame();
    EXPECT_EQ(f.size, (Size { 600 + 2 * PopoverController::kBorder, 370 + 2 * PopoverController::kBorder }));
    // The arrow points up at the anchor, so the popover hangs below it: the anchor ends at y 100 +
    // 40 = 140, and the frame begins one arrow length further down.
    EXPECT_EQ(f.minY(), 140 + PopoverController::kArrowLength);
    EXPECT_TRUE(detail->view()->isInWindow());

    // A tap inside the popover does not close it.
    window->tap({ f.midX(), f.midY() });
    EXPECT_TRUE(popover->isPopoverVisible());
    // Outside, the delegate may keep it open.
    watcher->allow = false;
    // This point is far to the left of the popover, whose content, 600 wide and centred on x 450,
    // starts at 150. A veto must also keep the did-dismiss call silent, which the count of 1 below
    // confirms.
    window->tap({ 10, 700 });
    EXPECT_TRUE(popover->isPopoverVisible());
    watcher->allow = true;
    window->tap({ 10, 700 });
    EXPECT_FALSE(popover->isPopoverVisible());
    EXPECT_EQ(watcher->dismissed, 1);
    EXPECT_EQ(take(), (Log { "Detail willDisappear", "Detail didDisappear" }));
    EXPECT_FALSE(detail->view()->isInWindow());

    // Dismissed in code: the delegate hears nothing.
    popover->presentPopoverFromRect(anchor->bounds(), anchor.get(), PopoverArrowDirectionDown, false);
    EXPECT_EQ(
        popover->popoverArrowDirection(), PopoverArrowDirectionDown);  // only down allowed: does not fit, best effort
    popover->dismissPopoverAnimated(false);
    EXPECT_EQ(watcher->dismissed, 1);
}

TEST_F(ControllerTest, APopoverFromANavigationControllerTakesTheTopControllersSize)
{
    auto list = screen("Devices");
    list->setContentSizeForViewInPopover({ 320, 320 });
    auto nav = std::make_shared<NavigationController>(list);
    auto popover = std::make_shared<PopoverController>(nav);
    // The size is worked out with no window involved: the top screen's 320 x 320 plus the height
    // of the navigation bar. A size set on the popover replaces this sum and gets no bar added.
    EXPECT_EQ(popover->popoverContentSize(), (Size { 320, 320 + NavigationController::kNavigationBarHeight }));
    popover->setPopoverContentSize({ 200, 100 });
    EXPECT_EQ(popover->popoverContentSize(), (Size { 200, 100 }));
}

TEST_F(ControllerTest, TheRootViewsLayoutIsReportedAroundItsLayout)
{
    struct Laid : ViewController {
        std::vector<std::string> calls;
        void viewWillLayoutSubviews() override { calls.push_back("will"); }
        void viewDidLayoutSubviews() override { calls.push_back("did"); }
    };
    auto c = std::make_shared<Laid>();
    window->setRootViewController(c);
    window->makeKeyAndVisible();  // appearing lays the view out once
    EXPECT_EQ(c->calls, (std::vector<std::string> { "will", "did" }));
    c->view()->layoutIfNeeded();  // nothing new to lay out
    EXPECT_EQ(c->calls.size(), 2u);
    // A new size makes layout due again, which adds one more pair of will and did: 2 + 2 = 4.
    c->view()->setFrame(Rect(0, 0, 500, 500));
    c->view()->layoutIfNeeded();
    EXPECT_EQ(c->calls.size(), 4u);
}

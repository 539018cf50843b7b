/*
 * Drives a screen controller through appearance, full-screen changes, teardown and disabled
 * playback, on a manual clock instead of real waiting. The fixture makes the application delegate
 * before the controller, whose constructor takes the delegate and the player from the application
 * object. Tests change the state through the toggle or the delegate, advance the main loop by
 * whole or partial 0.2 s steps, then look at frames, visibility, refresh count and touch guard.
 * The guard belongs to the whole application, so one left on would spill into the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/Clock.h"
#include "screens/common/ScreenAppDelegateTestSupport.h"
#include "screens/common/ScreenController.h"
#include "screens/common/ScreenControllerLayout.h"
#include "testing/MainLoopPump.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Window.h"
#include "ui/qt/QtShutdownLeaks.h"

namespace {

// A screen controller that counts the content refreshes it is asked for.
class CountingController : public ScreenController {
public:
    static std::shared_ptr<CountingController> make()
    {
        std::shared_ptr<CountingController> controller(new CountingController());
        // Runs once a shared_ptr owns the object, since a reference to itself cannot be had from
        // enable_shared_from_this before that.
        controller->setUp(ScreenControllerLayout::load());
        return controller;
    }
    int refreshes = 0;

protected:
    void refreshContentForNewSize() override { ++refreshes; }
};

constexpr double kStep = ScreenController::kResizeStepDuration;
constexpr ui::Rect kCollapsedArea { 0, 0, 1024, 0 };
constexpr ui::Rect kFullContent = ScreenControllerLayout::view;

bool ignoring()
{
    return ui::Application::shared().isIgnoringInteractionEvents();
}

class ScreenControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        app = qvtest::ScreenAppDelegate::make();
        controller = CountingController::make();
        window = std::make_shared<ui::Window>(ScreenControllerLayout::view);
        window->addSubview(controller->view());
        window->makeKeyAndVisible();
        controller->viewDidAppear(false);
    }
    // Runs before the fixture's members are destroyed, so a controller still held here must have
    // given its count back by itself, not through its destructor.
    void TearDown() override { EXPECT_FALSE(ignoring()) << "the touch guard was left on"; }

    void advance(double seconds) { qvtest::advanceMainLoop(clock.clock(), seconds); }
    // Taps the toggle's place: counted only when the application takes touches.
    bool tapToggleChangesState()
    {
        const bool before = app->fullScreen;
        // The toggle's centre in window coordinates, worked out anew for each tap because the
        // content view moves: y is 277 + 6 + 15 = 298 below the playback area, and 21 when the
        // content has the whole height.
        auto frame
            = controller->toggleFullscreenMode()->convertRectTo(controller->toggleFullscreenMode()->bounds(), nullptr);
        window->tap(ui::Point { frame.midX(), frame.midY() });
        return app->fullScreen != before;
    }

    // Members go in reverse order, so the clock, declared first, outlasts the controller and the
    // window.
    platform::ScopedManualClock clock;
    std::shared_ptr<qvtest::ScreenAppDelegate> app;
    std::shared_ptr<CountingController> controller;
    std::shared_ptr<ui::Window> window;
};

TEST_F(ScreenControllerTest, TheSharedPlayerAndPanelMoveInWhenTheScreenAppears)
{
    EXPECT_EQ(app->panel->view()->superview(), controller->detailInfoView().get());
    EXPECT_EQ(app->panel->view()->frame(), controller->detailInfoView()->bounds());
    EXPECT_EQ(app->player->superview(), controller->view().get());
    EXPECT_EQ(app->player->frame(), ScreenControllerLayout::player);
    const auto& subviews = controller->view()->subviews();
    auto at = [&](const ui::View* v) {
        return std::find_if(subviews.begin(), subviews.end(), [&](auto& s) { return s.get() == v; }) - subviews.begin();
    };
    // One place above the panel is still below the content, which therefore covers the player as
    // well when it takes the whole height.
    EXPECT_EQ(at(app->player.get()), at(controller->detailInfoView().get()) + 1) << "just above the panel";

    // Another screen takes them; appearing again brings them back.
    auto other = CountingController::make();
    other->viewDidAppear(false);
    EXPECT_EQ(app->player->superview(), other->view().get());
    controller->viewDidAppear(false);
    EXPECT_EQ(app->player->superview(), controller->view().get());
}

TEST_F(ScreenControllerTest, FullScreenCollapsesThePlaybackAreaInTwoStepsWhileTouchesAreIgnored)
{
    const ui::Rect area = controller->playbackBackgroundView()->frame();
    const ui::Rect content = controller->contentView()->frame();
    ASSERT_TRUE(tapToggleChangesState()) << "the toggle asks the application for full screen";
    EXPECT_TRUE(app->fullScreen);
    EXPECT_TRUE(controller->isCurrentModeFullscreen());
    EXPECT_TRUE(controller->toggleFullscreenMode()->isSelected());

    // Step one: the player and the panel fade out; nothing has moved yet.
    EXPECT_TRUE(ignoring());
    EXPECT_FALSE(tapToggleChangesState()) << "touches are ignored while the area folds";
    // No time has passed yet: a view's properties hold the animation's end values as soon as it
    // starts.
    EXPECT_EQ(controller->detailInfoView()->alpha(), 0);
    EXPECT_EQ(app->player->alpha(), 0);
    EXPECT_FALSE(controller->detailInfoView()->isHidden());
    EXPECT_EQ(controller->contentView()->frame(), content);

    // Step two: hidden, the area folds away and the content takes its place.
    advance(kStep);
    EXPECT_TRUE(ignoring());
    EXPECT_TRUE(controller->detailInfoView()->isHidden());
    EXPECT_TRUE(app->player->isHidden());
    // Alpha is back at 1 with the views hidden, so from here on the hidden flag alone keeps them
    // out of sight.
    EXPECT_EQ(controller->detailInfoView()->alpha(), 1);
    EXPECT_EQ(controller->playbackBackgroundView()->frame(), kCollapsedArea);
    EXPECT_EQ(controller->contentView()->frame(), kFullContent);
    // The content's frame already reads as final, but the refresh waits for the end of the second
    // step.
    EXPECT_EQ(controller->refreshes, 0);

    advance(kStep);
    EXPECT_FALSE(ignoring());
    EXPECT_EQ(controller->refreshes, 1);

    // And back: the area unfolds, then the player and the panel fade in.
    ASSERT_TRUE(tapToggleChangesState());
    EXPECT_FALSE(app->fullScreen);
    EXPECT_FALSE(controller->toggleFullscreenMode()->isSelected());
    EXPECT_TRUE(ignoring());
    // The order is reversed on the way back: the frames change in the first step, so the refresh
    // comes after 0.2 s and not after 0.4 s.
    EXPECT_EQ(controller->playbackBackgroundView()->frame(), area);
    EXPECT_EQ(controller->contentView()->frame(), content);
    EXPECT_TRUE(controller->detailInfoView()->isHidden()) << "still hidden while the area unfolds";

    advance(kStep);
    EXPECT_EQ(controller->refreshes, 2);
    EXPECT_TRUE(ignoring());
    EXPECT_FALSE(controller->detailInfoView()->isHidden());
    EXPECT_FALSE(app->player->isHidden());
    EXPECT_EQ(controller->detailInfoView()->alpha(), 1) << "fading in";

    advance(kStep);
    EXPECT_FALSE(ignoring());
    EXPECT_FALSE(controller->isResizing());
}

TEST_F(ScreenControllerTest, TheSameStateTwiceResizesOnce)
{
    app->setInFullScreenModeState(true);
    // Arrives while the first resize is still under way; the controller's mode has changed by
    // then, so no second one is started.
    app->setInFullScreenModeState(true);
    advance(2 * kStep);
    EXPECT_EQ(controller->refreshes, 1);
    EXPECT_EQ(controller->contentView()->frame(), kFullContent);

    // Puts the toggle out of step by hand; otherwise the last check would hold without anything
    // being set.
    controller->toggleFullscreenMode()->setSelected(false);
    app->setInFullScreenModeState(true);
    EXPECT_FALSE(controller->isResizing());
    EXPECT_TRUE(controller->toggleFullscreenMode()->isSelected()) << "only the toggle is set again";
}

TEST_F(ScreenControllerTest, OutsideAWindowOnlyTheFramesChange)
{
    controller->view()->removeFromSuperview();
    controller->detailInfoView()->setHidden(false);
    app->setInFullScreenModeState(true);
    // The guard is taken without a window too, and has to be given back within the same two steps.
    EXPECT_TRUE(ignoring());
    advance(2 * kStep);
    EXPECT_FALSE(ignoring());
    EXPECT_EQ(controller->contentView()->frame(), kFullContent);
    EXPECT_FALSE(controller->detailInfoView()->isHidden()) << "visibility is left alone";
    EXPECT_EQ(controller->detailInfoView()->alpha(), 1);
    EXPECT_FALSE(app->player->isHidden());
}

// A screen that goes away while it folds or unfolds gives the touch guard back at once, and its
// late steps change nothing.
struct TeardownCase {
    const char* name;
    bool shrink;  // unfolding rather than folding
    // Below 0.4, the length of a whole resize: 0.1 falls in the first step, 0.3 in the second.
    double after;  // seconds into the resize
    bool destroy;  // dropped rather than uninitialised
};

class ScreenControllerTeardownTest : public ScreenControllerTest, public testing::WithParamInterface<TeardownCase> { };

TEST_P(ScreenControllerTeardownTest, GivesTheTouchGuardBack)
{
    const auto& c = GetParam();
    // Unfolding needs a finished collapse to start from; that collapse makes the one refresh
    // counted further down.
    if (c.shrink) {
        app->setInFullScreenModeState(true);
        advance(2 * kStep);
    }
    app->setInFullScreenModeState(!c.shrink);
    advance(c.after);
    // Shows that the resize is still under way, without which the guard being off later would
    // prove nothing.
    ASSERT_TRUE(ignoring()) << c.name;

    const ui::Rect content = controller->contentView()->frame();
    std::weak_ptr<CountingController> weak = controller;
    // A reference of its own, so that the frame can still be read after the controller is dropped.
    auto contentView = controller->contentView();
    if (c.destroy) {
        controller->view()->removeFromSuperview();
        // The fixture holds the last lasting reference, so the object must die here unless a
        // pending step owns it.
        controller.reset();
        EXPECT_TRUE(weak.expired()) << c.name << ": pending steps keep no screen alive";
    } else {
        controller->uninitializeController();
    }
    EXPECT_FALSE(ignoring()) << c.name;

    // 0.6 s is longer than a whole resize, so a step still queued would have run by the end.
    advance(3 * kStep);
    EXPECT_FALSE(ignoring()) << c.name;
    EXPECT_EQ(contentView->frame(), content) << c.name << ": no late step ran";
    if (controller) {
        EXPECT_EQ(controller->refreshes, c.shrink ? 1 : 0) << c.name;
        // Asks for the opposite of the interrupted state, a real change that a controller still
        // observing would answer with a resize.
        app->setInFullScreenModeState(c.shrink);
        EXPECT_FALSE(controller->isResizing()) << c.name << ": no longer follows the application";
    }
    // The count is balanced: one more begin and end leaves the application taking touches.
    ui::Application::shared().beginIgnoringInteractionEvents();
    ui::Application::shared().endIgnoringInteractionEvents();
    EXPECT_FALSE(ignoring());
}

INSTANTIATE_TEST_SUITE_P(Table, ScreenControllerTeardownTest,
    testing::Values(TeardownCase { "uninitialised while fading out", false, 0.1, false },
        TeardownCase { "uninitialised while folding", false, 0.3, false },
        TeardownCase { "dropped while fading out", false, 0.1, true },
        TeardownCase { "dropped while folding", false, 0.3, true },
        TeardownCase { "uninitialised while unfolding", true, 0.1, false },
        TeardownCase { "dropped while fading in", true, 0.3, true }));

TEST_F(ScreenControllerTest, WithoutPlaybackTheContentKeepsTheWholeHeight)
{
    // Takes effect at once, with no time advanced and no touch guard taken.
    controller->disablePlayback();
    EXPECT_TRUE(controller->fullScreenIsForced());
    EXPECT_EQ(controller->contentView()->frame(), kFullContent);
    EXPECT_EQ(controller->playbackBackgroundView()->frame(), kCollapsedArea);
    EXPECT_TRUE(controller->toggleFullscreenMode()->isHidden());
    EXPECT_FALSE(ignoring());

    // On and off again: neither may start a resize, and the second must not bring the playback
    // area back.
    app->setInFullScreenModeState(true);
    app->setInFullScreenModeState(false);
    EXPECT_FALSE(controller->isResizing());
    EXPECT_EQ(controller->contentView()->frame(), kFullContent);
}

}  // namespace

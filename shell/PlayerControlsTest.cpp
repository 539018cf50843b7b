/*
 * Drives the player control bar against a fake player and a manually advanced clock, so fades,
 * button feedback and the refresh timer run without real waiting. The fixture attaches the bar to
 * the fake before each test; the tests then change the fake's numbers or the bar's state, advance
 * the main loop where time matters, and check labels, frames, notifications or recorded requests.
 * The fake records requests as short strings in order, which lets a test check both that the
 * player was asked and that it was not asked too early.
 */
#include "shell/UISharedContentPlayerCustomControls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Clock.h"
#include "platform/NotificationCenter.h"
#include "platform/RunLoop.h"
#include "shell/UISharedContentPlayerCustomControlsDelegate.h"
#include "testing/MainLoopPump.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PinchGestureRecognizer.h"
#include "ui/Slider.h"
#include "ui/Window.h"

namespace {

// A player as the bar sees it.
class FakePlayer : public UISharedContentPlayerCustomControlsDelegate {
public:
    ui::View* viewForGesture() override { return gestureView.get(); }
    bool canShowController() override { return true; }
    void playBtnPressed() override { calls.push_back("play"); }
    void pauseBtnPressed() override { calls.push_back("pause"); }
    void stopBtnPressed() override { calls.push_back("stop"); }
    void enterFullScreenBtnPressed() override { calls.push_back("enter"); }
    void exitFullScreenBtnPressed() override { calls.push_back("exit"); }
    // The cast drops the fraction, so a seek to 12.7 is recorded as "seek 12".
    void seekToTime(double seconds) override { calls.push_back("seek " + std::to_string(int(seconds))); }
    double totalPlaybackTime() override { return total; }
    double currentPlaybackPosition() override { return current; }
    double playableDuration() override { return playable; }
    bool isPlaybackAvailable() override { return available; }

    std::shared_ptr<ui::View> gestureView = ui::View::make(ui::Rect(0, 0, 492, 277));
    std::vector<std::string> calls;
    // Two hours in total, 1 h 2 min 5 s played, and the whole length playable.
    double total = 7200, current = 3725, playable = 7200;
    bool available = true;
};

class PlayerControlsTest : public testing::Test {
protected:
    void SetUp() override
    {
        bar = UISharedContentPlayerCustomControls::uiSharedContentPlayerCustomControlsInFrame(
            ui::Rect(0, 233, 1024, 44));
        bar->attachToSharedPlayer(player);
    }
    // Starts observing after the caller has triggered the fade, so it counts what the bar posts
    // while the clock advances 0.6 s and misses anything posted at once.
    int posted(const char* name)
    {
        int count = 0;
        auto token = platform::NotificationCenter::defaultCenter().addObserver(
            name, bar.get(), [&](const platform::Notification&) { ++count; });
        qvtest::advanceMainLoop(clock.clock(), 0.6);
        return count;
    }

    // Stays the first member, so the manual clock is in place before the bar exists and is still
    // there when the bar is destroyed.
    platform::ScopedManualClock clock;
    std::shared_ptr<FakePlayer> player = std::make_shared<FakePlayer>();
    std::shared_ptr<UISharedContentPlayerCustomControls> bar;
};

struct TimeCase {
    double seconds;
    const char* text;
};

class PlayerTimeTextTest : public testing::TestWithParam<TimeCase> { };

TEST_P(PlayerTimeTextTest, HoursCountOnPastADayAndNothingGoesBelowZero)
{
    EXPECT_EQ(UISharedContentPlayerCustomControls::timeText(GetParam().seconds), GetParam().text) << GetParam().seconds;
}

// 3725 = 1 × 3600 + 2 × 60 + 5 reads 01:02:05, and 90000 = 25 × 3600 keeps its 25 hours. 59.99 is
// cut to 59, not rounded up to a minute; negative and NaN input both read as zero.
INSTANTIATE_TEST_SUITE_P(Table, PlayerTimeTextTest,
    testing::Values(TimeCase { 0, "00:00:00" }, TimeCase { 59, "00:00:59" }, TimeCase { 59.99, "00:00:59" },
        TimeCase { 3600, "01:00:00" }, TimeCase { 3725, "01:02:05" }, TimeCase { 90000, "25:00:00" },
        TimeCase { -5, "00:00:00" }, TimeCase { std::nan(""), "00:00:00" }));

TEST_F(PlayerControlsTest, ElapsedAndRemainingTimesFollowTheTimeline)
{
    // 7200 − 3725 = 3475 s remain, that is 57 min 55 s.
    bar->setTimeLineWithTotalTime(7200, 3725, 7200);
    EXPECT_EQ(bar->timePassed().text(), "01:02:05");
    EXPECT_EQ(bar->timeRemain().text(), "-00:57:55");
    EXPECT_TRUE(bar->timeline().isEnabled());
    EXPECT_FLOAT_EQ(bar->timeline().maximumValue(), 7200);
    EXPECT_FLOAT_EQ(bar->timeline().value(), 3725);
    // A position reported past the end leaves nothing remaining, never a negative time.
    bar->setTimeLineWithTotalTime(7200, 7205, 7200);
    EXPECT_EQ(bar->timeRemain().text(), "-00:00:00");
    EXPECT_EQ(bar->remainingTime(), 0);
    // A length not known yet: an empty timeline, no division anywhere.
    bar->setTimeLineWithTotalTime(0, 12, 5);
    EXPECT_FALSE(bar->timeline().isEnabled());
    EXPECT_EQ(bar->timeline().thumbRect().origin.x, 0);
    EXPECT_EQ(bar->timeRemain().text(), "-00:00:00");
}

TEST_F(PlayerControlsTest, ALiveStreamShowsLiveAndStopsRefreshingOncePaused)
{
    // Nothing playable is what makes the bar show a live stream here; the total stays at 7200.
    player->playable = 0;
    bar->setPlaybackState(true);
    bar->showController();
    EXPECT_EQ(bar->timePassed().text(), "--:--");
    EXPECT_EQ(bar->timeRemain().text(), "Live");
    EXPECT_FALSE(bar->timeline().isEnabled());
    ASSERT_TRUE(bar->refreshTimer());
    qvtest::advanceMainLoop(clock.clock(), 1.0);
    EXPECT_TRUE(bar->refreshTimer());  // playing: keeps refreshing
    // The timer is expected gone after another second of clock time, not right after the pause.
    bar->setPlaybackState(false);
    qvtest::advanceMainLoop(clock.clock(), 1.0);
    EXPECT_FALSE(bar->refreshTimer());
}

TEST_F(PlayerControlsTest, WithoutPlaybackOnlyTheLeftButtonShows)
{
    player->available = false;
    // The fake changed after SetUp had attached it, so the bar has to notice the missing playback
    // during this update.
    bar->setTimeLineWithTotalTime(7200, 10, 7200);
    EXPECT_FALSE(bar->fullScreenBtn().isHidden());
    EXPECT_TRUE(bar->playBtn().isHidden());
    EXPECT_TRUE(bar->timeline().isHidden());
    EXPECT_TRUE(bar->timePassed().isHidden());
    EXPECT_TRUE(bar->timeRemain().isHidden());
}

TEST_F(PlayerControlsTest, TheLayoutOfThe44PointBar)
{
    // Neighbours sit 10 points apart: the left button ends at 42, play spans 52 to 92, the elapsed
    // time 102 to 154, and the timeline starts at 164.
    EXPECT_EQ(bar->fullScreenBtn().frame(), ui::Rect(2, 2, 40, 40));
    EXPECT_EQ(bar->playBtn().frame(), ui::Rect(52, 2, 40, 40));
    EXPECT_EQ(bar->timePassed().frame(), ui::Rect(102, 2, 52, 40));
    EXPECT_NEAR(bar->timeRemain().frame().minX(), 1024 - 59.2, 1e-4);
    EXPECT_EQ(bar->timeline().frame().minX(), 164);
    EXPECT_NEAR(bar->timeline().frame().maxX(), 1024 - 59.2 - 10, 1e-4);
    // A zero-sized frame lays out only the container.
    bar->changeFrame(ui::Rect(0, 0, 0, 44));
    EXPECT_EQ(bar->internalView().frame(), ui::Rect(0, 0, 0, 44));
    EXPECT_EQ(bar->playBtn().frame(), ui::Rect(52, 2, 40, 40));
}

TEST_F(PlayerControlsTest, ShowingAndHidingFadeOnceAndPostWhenDone)
{
    EXPECT_TRUE(bar->isControllerHidden());
    bar->showController();
    // The state flips at once, while the notification is counted only as the clock moves through
    // the fade.
    EXPECT_FALSE(bar->isControllerHidden());
    EXPECT_EQ(posted(kSharedContentPlayerCustomControlsDidShow), 1);
    EXPECT_DOUBLE_EQ(bar->internalView().alpha(), 1);
    EXPECT_NEAR(bar->backgroundColor().alpha, 0.8, 1e-9);
    bar->showController();  // already shown
    EXPECT_EQ(posted(kSharedContentPlayerCustomControlsDidShow), 0);
    bar->hideController();
    EXPECT_EQ(posted(kSharedContentPlayerCustomControlsDidHide), 1);
    EXPECT_FALSE(bar->refreshTimer());
    bar->hideController();
    EXPECT_EQ(posted(kSharedContentPlayerCustomControlsDidHide), 0);
    EXPECT_DOUBLE_EQ(bar->internalView().alpha(), 0);
}

TEST_F(PlayerControlsTest, ButtonsAskThePlayerAfterTheirFeedback)
{
    auto window = std::make_shared<ui::Window>(ui::Rect(0, 0, 1024, 768));
    window->makeKeyAndVisible();
    window->addSubview(bar);
    bar->setControllerInEmbededMode(true);
    bar->setPlaybackState(true);
    bar->showController();
    qvtest::advanceMainLoop(clock.clock(), 0.6);
    // The bar's top is at y = 233, so its buttons' centres lie at 255 in the window; x = 22 hits
    // the left button and x = 72 hits play.
    window->tap(ui::Point { 22, 233 + 22 });
    EXPECT_TRUE(player->calls.empty());  // not before the feedback has faded
    qvtest::advanceMainLoop(clock.clock(), 0.6);
    window->tap(ui::Point { 72, 233 + 22 });
    qvtest::advanceMainLoop(clock.clock(), 0.6);
    bar->setControllerInEmbededMode(false);
    bar->useStopButton();
    window->tap(ui::Point { 22, 233 + 22 });
    qvtest::advanceMainLoop(clock.clock(), 0.6);
    bar->useExitFullScreenButton();
    window->tap(ui::Point { 22, 233 + 22 });
    qvtest::advanceMainLoop(clock.clock(), 0.6);
    EXPECT_EQ(player->calls, (std::vector<std::string> { "enter", "pause", "stop", "exit" }));
    // The fake records the pause request without reporting a new state, so the bar is still
    // expected to show its pause image after the tap.
    EXPECT_EQ(bar->playBtn().currentImage().size(), bar->pauseImg().size());
}

struct PinchCase {
    double scale;
    bool stopButton;
    const char* expected;  // "" for nothing
};

class PlayerControlsPinchTest : public PlayerControlsTest, public testing::WithParamInterface<PinchCase> { };

TEST_P(PlayerControlsPinchTest, APinchAsksForFullScreenOnlyPastItsThresholds)
{
    const auto& c = GetParam();
    if (c.stopButton) bar->useStopButton();
    auto* pinch = bar->gestureToEnterStandAloneMode();
    ASSERT_TRUE(pinch);
    EXPECT_EQ(pinch->view(), player->gestureView.get());
    pinch->trigger(ui::GestureRecognizer::State::Began, 1.0);
    pinch->trigger(ui::GestureRecognizer::State::Ended, c.scale);
    EXPECT_EQ(player->calls, c.expected[0] ? std::vector<std::string> { c.expected } : std::vector<std::string> {})
        << c.scale;
}

// Both thresholds are inclusive: 1.5 enters and 0.5 exits, while 1.49 and 0.51 do nothing. With
// the stop button in use, pinching in to 0.4 is ignored but spreading to 2.0 still enters.
INSTANTIATE_TEST_SUITE_P(Table, PlayerControlsPinchTest,
    testing::Values(PinchCase { 1.5, false, "enter" }, PinchCase { 1.49, false, "" }, PinchCase { 0.51, false, "" },
        PinchCase { 0.5, false, "exit" }, PinchCase { 0.4, true, "" }, PinchCase { 2.0, true, "enter" }));

TEST_F(PlayerControlsTest, DetachingRemovesThePinchAndStopsTheTimer)
{
    bar->setPlaybackState(true);
    bar->showController();
    ASSERT_TRUE(bar->refreshTimer());
    bar->detachFromSharedPlayer();
    EXPECT_TRUE(player->gestureView->gestureRecognizers().empty());
    EXPECT_FALSE(bar->refreshTimer());
    // Detaching also clears the playing state, although no pause was reported.
    EXPECT_FALSE(bar->isPlaying());
}

}  // namespace

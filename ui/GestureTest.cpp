/*
 * Exercises the recognisers through a window: mouse, wheel and key events go in, and the strings
 * or states recorded by the actions are compared with what is expected. tapAt and stroke step the
 * manual clock between events, while advanceMainLoop gives pending timers their time, and those
 * timers settle waits and long presses. An empty log right after a tap can therefore just mean
 * undecided, so tests that expect silence run the loop before checking.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/LongPressGestureRecognizer.h"
#include "ui/PinchGestureRecognizer.h"
#include "ui/SwipeGestureRecognizer.h"
#include "ui/TapGestureRecognizer.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Puts three competing recognisers on one view that covers 100 to 500 on both window axes. The
// single tap waits for the double tap, and the actions append to log in the order they fire.
class GestureTest : public testing::Test {
protected:
    void SetUp() override
    {
        window->makeKeyAndVisible();
        window->addSubview(target);
        single->setNumberOfTapsRequired(1);
        doubleTap->setNumberOfTapsRequired(2);
        single->requireGestureRecognizerToFail(doubleTap);
        swipe->setDirection(SwipeGestureRecognizer::Up | SwipeGestureRecognizer::Down);
        target->addGestureRecognizer(single);
        target->addGestureRecognizer(doubleTap);
        target->addGestureRecognizer(swipe);
    }
    void tapAt(Point p)
    {
        window->mouseDown(p);
        clock->advance(0.05);
        window->mouseUp(p);
    }
    void stroke(Point from, Point to)
    {
        window->mouseDown(from);
        for (int i = 1; i <= 5; ++i) {
            clock->advance(0.03);
            // Five equal steps: from y 400 to 300 the moves land at 380, 360, 340, 320 and 300,
            // over 0.15 seconds.
            window->mouseMoved({ from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5 });
        }
        window->mouseUp(to);
    }
    // Declared first, so it is constructed before the window and the recognisers and destroyed
    // after them.
    platform::ScopedManualClock clock;
    std::vector<std::string> log;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    std::shared_ptr<View> target = View::make(Rect(100, 100, 400, 400));
    std::shared_ptr<TapGestureRecognizer> single
        = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { log.push_back("tap"); });
    std::shared_ptr<TapGestureRecognizer> doubleTap
        = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { log.push_back("double"); });
    std::shared_ptr<SwipeGestureRecognizer> swipe
        = std::make_shared<SwipeGestureRecognizer>([this](GestureRecognizer& g) {
              auto& s = static_cast<SwipeGestureRecognizer&>(g);
              // Only Up and Down are enabled in SetUp, so whatever is not Up is logged as down.
              log.push_back(s.recognizedDirection() == SwipeGestureRecognizer::Up ? "swipe up" : "swipe down");
          });
};

}  // namespace

TEST_F(GestureTest, ASingleTapWaitsUntilTheDoubleTapHasFailed)
{
    tapAt({ 200, 200 });
    EXPECT_TRUE(log.empty());
    // Still undecided 0.2 seconds after the release; the next 0.2 must bring the double tap's
    // failure and with it the held tap.
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_TRUE(log.empty());
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_EQ(log, (std::vector<std::string> { "tap" }));
}

TEST_F(GestureTest, TwoQuickTapsAreADoubleTapAndNoSingleTap)
{
    tapAt({ 200, 200 });
    clock->advance(0.1);
    tapAt({ 203, 201 });
    EXPECT_EQ(log, (std::vector<std::string> { "double" }));
    // A second of loop time would let out a single tap that was still held.
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(log, (std::vector<std::string> { "double" }));
    // And it works again afterwards.
    tapAt({ 200, 200 });
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(log, (std::vector<std::string> { "double", "tap" }));
}

TEST_F(GestureTest, TapsTooFarApartInTimeAreTwoSingleTaps)
{
    tapAt({ 200, 200 });
    // Longer than the 0.4 seconds within which a lone tap is expected to be decided, so the second
    // tap starts afresh.
    qvtest::advanceMainLoop(clock.clock(), 0.5);
    tapAt({ 200, 200 });
    qvtest::advanceMainLoop(clock.clock(), 0.5);
    EXPECT_EQ(log, (std::vector<std::string> { "tap", "tap" }));
}

TEST_F(GestureTest, AStrokeIsASwipeInItsDirectionAndNoTap)
{
    // y grows downwards, so 400 to 300 is a swipe up; x drifts by just 5.
    stroke({ 300, 400 }, { 305, 300 });
    stroke({ 300, 200 }, { 290, 300 });
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(log, (std::vector<std::string> { "swipe up", "swipe down" }));
    // Sideways is not among its directions, and too slow is no swipe either.
    log.clear();
    stroke({ 150, 300 }, { 400, 300 });
    window->mouseDown({ 300, 400 });
    // The same 100 points upwards, but with a second's rest before the move.
    clock->advance(1);
    window->mouseMoved({ 300, 300 });
    window->mouseUp({ 300, 300 });
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(GestureTest, ArrowKeysSwipeTheViewUnderThePointer)
{
    // The key presses below carry no position, so the pointer is first moved over the target.
    window->mouseMoved({ 300, 300 });
    window->keyPressed(Key::Down);
    window->keyPressed(Key::Left);  // not a direction of this recogniser
    EXPECT_EQ(log, (std::vector<std::string> { "swipe down" }));
}

TEST_F(GestureTest, ARecognisedTapCancelsTheTouchInTheView)
{
    // In window coordinates the button covers 100 to 200 on both axes, so a tap at 150, 150 hits
    // it.
    auto button = std::make_shared<Button>(Rect(0, 0, 100, 100));
    int pressed = 0;
    button->addTarget(nullptr, ControlEventTouchUpInside, [&](Control&) { ++pressed; });
    target->addSubview(button);
    auto tap = std::make_shared<TapGestureRecognizer>([this](GestureRecognizer&) { log.push_back("button tap"); });
    button->addGestureRecognizer(tap);
    tapAt({ 150, 150 });
    EXPECT_EQ(log, (std::vector<std::string> { "button tap" }));
    EXPECT_EQ(pressed, 0);
    // With this off the button keeps its touch, so the same tap counts as a press.
    tap->setCancelsTouchesInView(false);
    qvtest::advanceMainLoop(clock.clock(), 1);  // not a double tap on the view below
    tapAt({ 150, 150 });
    EXPECT_EQ(pressed, 1);
}

TEST_F(GestureTest, ControlWheelPinchesUntilItRests)
{
    std::vector<std::pair<GestureRecognizer::State, double>> seen;
    auto pinch = std::make_shared<PinchGestureRecognizer>([&](GestureRecognizer& g) {
        seen.push_back({ g.state(), static_cast<PinchGestureRecognizer&>(g).scale() });
    });
    target->addGestureRecognizer(pinch);
    // Wheel up with Control: spreading fingers, two notches.
    window->scrollWheel({ 300, 300 }, 0, -40, true);
    window->scrollWheel({ 300, 300 }, 0, -40, true);
    qvtest::advanceMainLoop(clock.clock(), 0.1);
    ASSERT_EQ(seen.size(), 2u);
    qvtest::advanceMainLoop(clock.clock(), 1);
    // ASSERT ends the test here if the count differs, so the reads of seen[0] to seen[2] stay in
    // range.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, GestureRecognizer::State::Began);
    EXPECT_EQ(seen[1].first, GestureRecognizer::State::Changed);
    EXPECT_EQ(seen[2].first, GestureRecognizer::State::Ended);
    // Two equal notches multiply: 1.1 times 1.1 is 1.21.
    EXPECT_NEAR(seen[2].second, 1.21, 1e-9);
    // Tests can drive it directly.
    pinch->trigger(GestureRecognizer::State::Ended, 0.4);
    EXPECT_EQ(seen.back().second, 0.4);
}

TEST_F(GestureTest, ALongPressBeginsAfterItsDuration)
{
    std::vector<GestureRecognizer::State> seen;
    auto press = std::make_shared<LongPressGestureRecognizer>([&](GestureRecognizer& g) { seen.push_back(g.state()); });
    target->removeGestureRecognizer(single.get());
    target->addGestureRecognizer(press);
    window->mouseDown({ 200, 200 });
    qvtest::advanceMainLoop(clock.clock(), 0.4);
    EXPECT_TRUE(seen.empty());
    // Makes 0.6 seconds in total without any movement, so the press must begin between 0.4 and
    // 0.6.
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_EQ(seen, (std::vector { GestureRecognizer::State::Began }));
    window->mouseUp({ 200, 200 });
    EXPECT_EQ(seen.back(), GestureRecognizer::State::Ended);
}

TEST_F(GestureTest, IgnoringInteractionIsACountedGuard)
{
    auto& app = Application::shared();
    app.beginIgnoringInteractionEvents();
    app.beginIgnoringInteractionEvents();
    // Two begins and one end leave a count of one, so the tap and stroke below must be ignored.
    app.endIgnoringInteractionEvents();
    tapAt({ 200, 200 });
    stroke({ 300, 400 }, { 300, 300 });
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_TRUE(log.empty());
    app.endIgnoringInteractionEvents();
    app.endIgnoringInteractionEvents();  // an extra end changes nothing
    EXPECT_FALSE(app.isIgnoringInteractionEvents());
    tapAt({ 200, 200 });
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(log, (std::vector<std::string> { "tap" }));
}

/*
 * Checks that an animation sets a view's real values at once while the presentation values follow
 * the clock. Each test drives a manual clock through the main loop and records the completions,
 * which shows when they run and whether they report a finished animation. Timing covers delays,
 * nesting, removal and zero duration.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/View.h"
#include "ui/ViewAnimation.h"

using namespace ui;

TEST(ViewAnimation, ModelValuesChangeAtOnceAndThePresentationMovesOnTheClock)
{
    platform::ScopedManualClock clock;
    auto v = View::make(Rect(0, 0, 100, 100));
    v->setBackgroundColor(Color::blackColor());
    std::vector<bool> completions;
    ViewAnimation::animate(
        0.5,
        [&] {
            v->setAlpha(0);
            v->setFrame(Rect(100, 0, 100, 100));
            v->setBackgroundColor(Color::whiteColor());
        },
        [&](bool finished) { completions.push_back(finished); }, 0, ViewAnimation::Curve::Linear);
    EXPECT_EQ(v->alpha(), 0);
    EXPECT_EQ(v->frame().minX(), 100);
    EXPECT_EQ(v->presentationAlpha(), 1);
    qvtest::advanceMainLoop(clock.clock(), 0.25);
    // Halfway through a linear 0.5 seconds, alpha is midway from 1 to 0, the centre has gone from
    // 50 to 100 on its way to 150, and black is half way to white.
    EXPECT_NEAR(v->presentationAlpha(), 0.5, 1e-4);
    EXPECT_NEAR(v->presentationCenter().x, 100, 1e-4);
    EXPECT_NEAR(v->presentationBackgroundColor().red, 0.5, 1e-4);
    EXPECT_TRUE(completions.empty());
    qvtest::advanceMainLoop(clock.clock(), 0.25);
    EXPECT_EQ(completions, (std::vector<bool> { true }));
    EXPECT_EQ(v->presentationAlpha(), 0);
    EXPECT_FALSE(v->hasAnimations());
}

TEST(ViewAnimation, ADelayAndNestedStepsCompleteInTurn)
{
    platform::ScopedManualClock clock;
    auto v = View::make(Rect(0, 0, 10, 10));
    std::vector<std::string> log;
    ViewAnimation::animate(
        0.2, [&] { v->setAlpha(0); },
        [&](bool) {
            log.push_back("first");
            ViewAnimation::animate(
                0.2, [&] { v->setAlpha(1); }, [&](bool) { log.push_back("second"); });
        },
        0.3);
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_EQ(v->presentationAlpha(), 1);  // still waiting for its start
    // Now at 0.4: the start was at 0.3, so 0.1 of the 0.2 seconds has run and alpha is at its
    // midpoint.
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_NEAR(v->presentationAlpha(), 0.5, 1e-4);
    EXPECT_TRUE(log.empty());
    // The clock reaches 0.5, the end of delay plus duration. The nested animation starts from this
    // completion and so needs another 0.2.
    qvtest::advanceMainLoop(clock.clock(), 0.1);
    EXPECT_EQ(log, (std::vector<std::string> { "first" }));
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_EQ(log, (std::vector<std::string> { "first", "second" }));
    EXPECT_EQ(v->alpha(), 1);
}

TEST(ViewAnimation, RemovingTheAnimationsCompletesUnfinishedAndZeroDurationStillCompletesLater)
{
    platform::ScopedManualClock clock;
    auto v = View::make(Rect(0, 0, 10, 10));
    std::vector<bool> completions;
    ViewAnimation::animate(
        1, [&] { v->setAlpha(0.5); }, [&](bool f) { completions.push_back(f); });
    v->removeAllAnimations();
    // Removal makes the presentation jump to the model value, not back to where it started.
    EXPECT_EQ(v->presentationAlpha(), 0.5);
    qvtest::drainMainLoop();
    // The completion still runs, once the loop is drained, and gets false because the animation
    // was cut short.
    EXPECT_EQ(completions, (std::vector<bool> { false }));

    completions.clear();
    ViewAnimation::animate(
        0, [&] { v->setAlpha(1); }, [&](bool f) { completions.push_back(f); });
    EXPECT_EQ(v->presentationAlpha(), 1);
    EXPECT_TRUE(completions.empty());  // never inside the call
    qvtest::drainMainLoop();
    EXPECT_EQ(completions, (std::vector<bool> { true }));
}

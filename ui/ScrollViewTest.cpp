/*
 * Plays mouse drags, wheel turns and offset changes into a scroll view inside a window, and checks
 * where the content ends up and which delegate calls were made. Time comes from a manual clock:
 * drags advance it between moves, and advanceMainLoop runs the glides, animations and delayed ends
 * that follow. The fixture builds the window, view and recorder, and the tests compare the
 * recorder's list with the expected order of calls. Input must come before the loop is advanced,
 * since the checks between the two look at the state right at release.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/ScrollView.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Records the delegate calls, folding runs of didScroll into one entry.
class Recorder : public ScrollViewDelegate {
public:
    std::vector<std::string> calls;
    void add(const std::string& call)
    {
        // Folding keeps the expected lists independent of how many steps a drag or glide takes. A
        // scroll after another call starts a new entry, so a fling shows one didScroll for the
        // drag and a second for the glide. The empty test must come before back(), which needs at
        // least one element.
        if (call == "didScroll" && !calls.empty() && calls.back() == "didScroll") return;
        calls.push_back(call);
    }
    bool echo = false;  // sets the offset the view already has, as views kept in step do
    void scrollViewDidScroll(ScrollView& view) override
    {
        add("didScroll");
        // This goes back into the view from inside its own notification. If an unchanged offset
        // were reported as a scroll, the two would call each other without end.
        if (echo) view.setContentOffset(view.contentOffset());
    }
    void scrollViewWillBeginDragging(ScrollView&) override { add("willBeginDragging"); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override
    {
        // The flag becomes part of the text, so comparing the lists also checks whether a glide
        // was announced.
        add(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { add("willBeginDecelerating"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { add("didEndDecelerating"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { add("didEndScrollingAnimation"); }
};

// The content is 2000 high in a view 400 high, so offsets at rest run from 0 to 1600. Its width
// equals the view's, which leaves no sideways range.
class ScrollViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        window->makeKeyAndVisible();
        window->addSubview(scroll);
        scroll->setContentSize({ 300, 2000 });
        // The delegate is attached last, so nothing the set-up itself causes can get into the
        // recorded calls.
        scroll->setDelegate(recorder);
    }
    // A drag in steps 1/60 s apart on the manual clock.
    void drag(Point from, Point to, int steps)
    {
        window->mouseDown(from);
        // Counting from 1 to steps makes the last move land exactly on the end point: from y 350
        // to 150 in 10 steps the moves are at 330, 310 and so on down to 150. The button is then
        // released without advancing the clock, so the stroke still has its speed at release.
        for (int i = 1; i <= steps; ++i) {
            clock->advance(1.0 / 60);
            window->mouseMoved({ from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps });
        }
        window->mouseUp(to);
    }
    // Declared before the window and the view, so the manual clock is in place before they are
    // built and outlasts them on destruction.
    platform::ScopedManualClock clock;
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    std::shared_ptr<ScrollView> scroll = std::make_shared<ScrollView>(Rect(0, 0, 300, 400));
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

}  // namespace

TEST_F(ScrollViewTest, ASlowDragEndsWithoutDeceleration)
{
    window->mouseDown({ 100, 300 });
    for (int i = 1; i <= 10; ++i) {
        clock->advance(0.2);  // 10 points every 0.2 s: 50 points a second
        // Moving the pointer up raises the offset: ten moves of 10 points give the 100 expected
        // below.
        window->mouseMoved({ 100, 300.0 - 10 * i });
    }
    clock->advance(0.5);  // holding still before letting go
    window->mouseUp({ 100, 200 });
    // Three more seconds would bring out a glide, which would change both the offset and the list.
    qvtest::advanceMainLoop(clock.clock(), 3);
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 100 }));
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "willBeginDragging", "didScroll", "didEndDragging" }));
}

TEST_F(ScrollViewTest, AFlingDeceleratesAndReportsRestOnlyAtTheEnd)
{
    drag({ 100, 350 }, { 100, 150 }, 10);  // 200 points in 1/6 s
    // Checked before the main loop runs: the glide is announced during the release itself, not on
    // its first step.
    EXPECT_EQ(recorder->calls.back(), "willBeginDecelerating");
    EXPECT_TRUE(scroll->isDecelerating());
    double released = scroll->contentOffset().y;
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_GT(scroll->contentOffset().y, released);  // still moving on
    EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "didEndDecelerating"), 0);
    // Long enough for the glide to come to rest. The list can then be compared whole, with the end
    // of deceleration as its last entry.
    qvtest::advanceMainLoop(clock.clock(), 10);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(recorder->calls,
        (std::vector<std::string> { "willBeginDragging", "didScroll", "didEndDragging(decelerate)",
            "willBeginDecelerating", "didScroll", "didEndDecelerating" }));
    EXPECT_LE(scroll->contentOffset().y, 2000 - 400);
}

// Scroll views kept in step set one another's offsets on every scroll, the moving one's included:
// setting the offset a view already has leaves its glide going.
TEST_F(ScrollViewTest, SettingTheOffsetAViewAlreadyHasLetsItsGlideGoOn)
{
    recorder->echo = true;
    drag({ 100, 350 }, { 100, 150 }, 10);
    ASSERT_TRUE(scroll->isDecelerating());
    double released = scroll->contentOffset().y;
    qvtest::advanceMainLoop(clock.clock(), 0.2);
    EXPECT_TRUE(scroll->isDecelerating());
    // The drag ran at 200 points in 1/6 s, or 1200 a second, so 0.2 s at full speed would cover
    // 240. Asking for more than 50 allows for slowing down but rules out a glide that stopped
    // after its first steps.
    EXPECT_GT(scroll->contentOffset().y, released + 50);
    qvtest::advanceMainLoop(clock.clock(), 10);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");

    // A different offset still stops it where it is put.
    drag({ 100, 350 }, { 100, 150 }, 10);
    ASSERT_TRUE(scroll->isDecelerating());
    // With the echo off, the offset set on the next line is the only one that comes from outside
    // the view.
    recorder->echo = false;
    scroll->setContentOffset({ 0, 20 });
    EXPECT_FALSE(scroll->isDecelerating());
    // A glide that was still alive would carry the view away from 20 during this second.
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 20 }));
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsTheAnimationEndAndPlainOffsetOnlyScrolls)
{
    scroll->setContentOffset({ 0, 500 }, true);
    // An animated change leaves the offset alone at first; the main loop moves it.
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 0 }));
    // The sample must fall inside the animation, so this test needs the animation to last longer
    // than 0.15 s.
    qvtest::advanceMainLoop(clock.clock(), 0.15);
    double midway = scroll->contentOffset().y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 500);
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 500 }));
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "didScroll", "didEndScrollingAnimation" }));

    // Starts a fresh list, so the plain changes are judged without the animation's calls.
    recorder->calls.clear();
    scroll->setContentOffset({ 0, 100 });
    scroll->setContentOffset({ 0, 100 });  // no change, no call
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "didScroll" }));
}

TEST_F(ScrollViewTest, WithoutBouncingADragStopsAtTheEdges)
{
    scroll->setBounces(false);
    // The pull is 290 points past the top, where the offset is already 0, so none of it may show.
    drag({ 100, 100 }, { 100, 390 }, 10);  // pulling down at the top
    qvtest::advanceMainLoop(clock.clock(), 3);
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 0 }));
    // With bouncing it follows at half speed and springs back.
    scroll->setBounces(true);
    recorder->calls.clear();
    window->mouseDown({ 100, 100 });
    // The pauses keep the stroke slow, so the way back to 0 comes from the spring and not from a
    // fling.
    clock->advance(0.5);
    window->mouseMoved({ 100, 120 });
    clock->advance(0.5);
    window->mouseMoved({ 100, 200 });
    EXPECT_EQ(scroll->contentOffset().y, -50);  // 100 points pulled, half followed
    clock->advance(0.5);
    window->mouseUp({ 100, 200 });
    qvtest::advanceMainLoop(clock.clock(), 2);
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 0 }));
    // The spring back counts as a deceleration and reports its end like a glide does.
    EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");
}

TEST_F(ScrollViewTest, PagingStopsOnWholePages)
{
    scroll->setPagingEnabled(true);
    // A page is the view's height, 400. The drag covers 200 points, half a page, and the flick
    // must settle on 400 and not fall back to 0 or run on to 800.
    drag({ 100, 300 }, { 100, 100 }, 10);  // a quick flick up: the next page
    qvtest::advanceMainLoop(clock.clock(), 2);
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 400 }));
    EXPECT_EQ(recorder->calls.back(), "didEndDecelerating");
}

TEST_F(ScrollViewTest, TheWheelScrollsAsADragWithoutDeceleration)
{
    window->scrollWheel({ 100, 100 }, 0, 40);
    // The second turn joins the drag the first one began, which is why the list below has a single
    // willBeginDragging.
    window->scrollWheel({ 100, 100 }, 0, 40);
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 80 }));
    // From 80 this asks for -320. The wheel stops at 0 at once, without the pull past the edge
    // that a bouncing drag shows.
    window->scrollWheel({ 100, 100 }, 0, -400);  // clamped at the top
    EXPECT_EQ(scroll->contentOffset(), (Point { 0, 0 }));
    // The end of a wheel drag comes from the main loop after a short wait, so the list is complete
    // only after this.
    qvtest::advanceMainLoop(clock.clock(), 1);
    EXPECT_EQ(recorder->calls, (std::vector<std::string> { "willBeginDragging", "didScroll", "didEndDragging" }));
}

TEST_F(ScrollViewTest, AScrollViewThatCannotScrollLeavesTheTouchToItsContent)
{
    // Content as high as the view leaves no range to scroll.
    scroll->setContentSize({ 300, 400 });
    struct Probe : View {
        using View::View;
        int cancelled = 0, ended = 0;
        void touchesCancelled(const std::vector<Touch>&) override { ++cancelled; }
        void touchesEnded(const std::vector<Touch>&) override { ++ended; }
    };
    // The probe fills the view, so the presses below land on it.
    auto probe = std::make_shared<Probe>(Rect(0, 0, 300, 400));
    scroll->addSubview(probe);
    drag({ 100, 300 }, { 100, 100 }, 10);
    EXPECT_EQ(probe->ended, 1);
    EXPECT_EQ(probe->cancelled, 0);
    EXPECT_TRUE(recorder->calls.empty());
    // Scrollable again: the drag is taken from the content, which is told it was cancelled.
    scroll->setContentSize({ 300, 2000 });
    drag({ 100, 300 }, { 100, 100 }, 10);
    // The counters run on across both drags: the second adds one cancel, and ended stays at 1 from
    // the first.
    EXPECT_EQ(probe->cancelled, 1);
    EXPECT_EQ(probe->ended, 1);
}

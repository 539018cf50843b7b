/*
 * Checks that changes to views and windows yield the right rectangles to draw again, pixel copies
 * and layout passes. A change to a view reaches its window as damage in window coordinates, and
 * the first one since the last frame asks for a new frame through the render request handler.
 * Taking the frame lays out marked views, hands over what has gathered and empties it, so that the
 * next change asks again. Building a tree leaves damage and layout marks of its own, so tests that
 * compare exact results take a frame after the setup. Window tests add rectangles and copies
 * directly, to pin down how these are joined, cut, moved and bounded.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "testing/MainLoopPump.h"
#include "ui/View.h"
#include "ui/ViewAnimation.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Puts rectangles in a fixed order, so that comparisons do not depend on the order in which the
// window gathered them. Height is not part of the key: two rectangles that differ in height alone
// may come out in either order.
std::vector<Rect> sorted(std::vector<Rect> rects)
{
    std::sort(rects.begin(), rects.end(), [](const Rect& a, const Rect& b) {
        return std::tie(a.origin.y, a.origin.x, a.size.width) < std::tie(b.origin.y, b.origin.x, b.size.width);
    });
    return rects;
}

// A window of 600 x 400 with, in window coordinates:
//   container (50, 50, 200, 100), not clipping, holding
//     box (60, 60, 40, 20) and overhang (230, 130, 60, 40), which reaches out of the container;
//   clipper (300, 200, 50, 50), clipping, holding inner at (340, 240) of 30 x 30, of which
//     (340, 240, 10, 10) shows.
struct Scene {
    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 600, 400));
    std::shared_ptr<View> container = View::make(Rect(50, 50, 200, 100));
    // Frames are in the superview's coordinates. The box at (10, 10) in a container at (50, 50)
    // therefore damages (60, 60) in the window.
    std::shared_ptr<View> box = View::make(Rect(10, 10, 40, 20));
    std::shared_ptr<View> overhang = View::make(Rect(180, 80, 60, 40));
    std::shared_ptr<View> clipper = View::make(Rect(300, 200, 50, 50));
    std::shared_ptr<View> inner = View::make(Rect(40, 40, 30, 30));

    Scene()
    {
        container->addSubview(box);
        container->addSubview(overhang);
        clipper->setClipsToBounds(true);
        clipper->addSubview(inner);
        window->addSubview(container);
        window->addSubview(clipper);
        // Drops the damage that building the tree caused. Without this, the first frame() of a
        // test would report the setup along with the change.
        window->takeDamageForFrame();
    }
    // The damage since the last frame.
    std::vector<Rect> frame() { return sorted(window->takeDamageForFrame()); }
};

// One row of the table. The change runs on a scene with no damage pending and may take a frame
// itself, to leave out of the result what its preparing steps damaged. The expected rectangles are
// in window coordinates and may stand in any order.
struct DamageCase {
    const char* name;
    std::function<void(Scene&)> change;
    std::vector<Rect> expected;
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in its messages,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const DamageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Holds no state: the test body makes a new Scene for each row, so no row sees what another
// changed.
class DamageTest : public testing::TestWithParam<DamageCase> { };

TEST_P(DamageTest, AChangeDamagesWhereTheViewWasAndWhereItIsInWindowCoordinates)
{
    const auto& c = GetParam();
    Scene scene;
    c.change(scene);
    auto damage = scene.frame();
    EXPECT_EQ(damage, sorted(c.expected)) << c.name;
}

// Changes are written in superview coordinates, results in window coordinates: x = 100 in the
// container becomes 150. Two places are joined when their common box is no larger than the two
// together. Moved by 10, the box gives 50 x 20 = 1000 against 800 + 800, so one rectangle. Turned
// a quarter about its centre (80, 70), it covers (70, 50, 20, 40), and the common box with the old
// frame is 40 x 40 = 1600, just equal, so joined as well.
INSTANTIATE_TEST_SUITE_P(Table, DamageTest,
    testing::Values(
        DamageCase { "moved: the old and the new frame", [](Scene& s) { s.box->setFrame(Rect(100, 10, 40, 20)); },
            { Rect(60, 60, 40, 20), Rect(150, 60, 40, 20) } },
        DamageCase { "moved a little: the two frames joined", [](Scene& s) { s.box->setFrame(Rect(20, 10, 40, 20)); },
            { Rect(60, 60, 50, 20) } },
        DamageCase { "hidden: where it was", [](Scene& s) { s.box->setHidden(true); }, { Rect(60, 60, 40, 20) } },
        DamageCase { "shown again: where it is",
            [](Scene& s) {
                s.box->setHidden(true);
                // Hiding and showing damage the same rectangle. Taking the frame in between makes
                // sure that the one expected comes from the showing.
                s.window->takeDamageForFrame();
                s.box->setHidden(false);
            },
            { Rect(60, 60, 40, 20) } },
        DamageCase { "changed inside a hidden ancestor: nothing",
            [](Scene& s) {
                s.container->setHidden(true);
                // Takes away the damage of hiding the container, so that whatever remains would
                // come from the box inside it.
                s.window->takeDamageForFrame();
                s.box->setFrame(Rect(0, 0, 10, 10));
                s.box->setNeedsDisplay();
            },
            {} },
        DamageCase { "translated by its transform: the old and the new place",
            [](Scene& s) { s.box->setTransform(AffineTransform::translation(100, 0)); },
            { Rect(60, 60, 40, 20), Rect(160, 60, 40, 20) } },
        DamageCase { "turned a quarter: the box of the turned view joined with the old frame",
            [](Scene& s) { s.box->setTransform(AffineTransform::rotation(M_PI / 2)); }, { Rect(60, 50, 40, 40) } },
        DamageCase { "faded: its frame", [](Scene& s) { s.box->setAlpha(0.5); }, { Rect(60, 60, 40, 20) } },
        DamageCase { "a moved view that does not clip: its subviews' overhang too",
            [](Scene& s) { s.container->setFrame(Rect(50, 200, 200, 100)); },
            { Rect(50, 50, 240, 120), Rect(50, 200, 240, 120) } },
        DamageCase { "a moved view that clips: its bounds only",
            [](Scene& s) { s.clipper->setFrame(Rect(300, 100, 50, 50)); },
            { Rect(300, 200, 50, 50), Rect(300, 100, 50, 50) } },
        DamageCase { "content of a clipped subview: cut to the clipping ancestor",
            [](Scene& s) { s.inner->setNeedsDisplay(); }, { Rect(340, 240, 10, 10) } },
        DamageCase { "scrolled (bounds origin moved): the clipping view's bounds",
            [](Scene& s) { s.clipper->setBounds(Rect(20, 20, 50, 50)); }, { Rect(300, 200, 50, 50) } },
        DamageCase { "part of the content: that part only",
            [](Scene& s) { s.box->setNeedsDisplayInRect(Rect(0, 0, 10, 10)); }, { Rect(60, 60, 10, 10) } },
        DamageCase { "a fractional rectangle: rounded out to whole points",
            [](Scene& s) { s.box->setNeedsDisplayInRect(Rect(0.5, 0.5, 2, 2)); }, { Rect(60, 60, 3, 3) } },
        DamageCase {
            "removed: where it was", [](Scene& s) { s.box->removeFromSuperview(); }, { Rect(60, 60, 40, 20) } },
        DamageCase { "added: where it goes", [](Scene& s) { s.window->addSubview(View::make(Rect(500, 10, 20, 20))); },
            { Rect(500, 10, 20, 20) } },
        DamageCase { "brought to the front: the view", [](Scene& s) { s.container->bringSubviewToFront(s.box.get()); },
            { Rect(60, 60, 40, 20) } },
        DamageCase { "partly off the window: cut to the window",
            [](Scene& s) { s.box->setFrame(Rect(530, 10, 40, 20)); }, { Rect(60, 60, 40, 20), Rect(580, 60, 20, 20) } },
        DamageCase { "a view in no window: nothing",
            [](Scene& s) {
                // Never added to the scene's window, so neither adding a subview, moving nor
                // marking it has a window to damage.
                auto loose = View::make(Rect(0, 0, 10, 10));
                loose->addSubview(View::make(Rect(0, 0, 5, 5)));
                loose->setFrame(Rect(5, 5, 10, 10));
                loose->setNeedsDisplay();
            },
            {} }));

TEST(WindowDamage, RectanglesInsideOthersAreDroppedOverlappingOnesJoinedAndTheirNumberIsBounded)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 1000, 1000));
    int requests = 0;
    window->setRenderRequestHandler([&] { ++requests; });
    window->addDamage(Rect(0, 0, 100, 100));
    EXPECT_EQ(requests, 1) << "the first damage asks for a frame";
    // Lies wholly within the first rectangle, so the list stays as it is.
    window->addDamage(Rect(10, 10, 20, 20));
    window->addDamage(Rect(2000, 0, 10, 10));  // outside the window
    EXPECT_EQ(window->damage(), (std::vector<Rect> { Rect(0, 0, 100, 100) }));
    // The common box would be 190 x 100 = 19000, more than 10000 + 5000, so they stay apart. The
    // overlap is cut from the new one: x from 90 to 190 becomes 100 to 190, and no pixel is listed
    // twice.
    window->addDamage(Rect(90, 0, 100, 50));  // their joint box would be larger than the two
    EXPECT_EQ(window->damage(), (std::vector<Rect> { Rect(0, 0, 100, 100), Rect(100, 0, 90, 50) }));
    // With the first rectangle the box is 200 x 100 = 20000, less than 10000 + 15000, so they
    // join. The result also covers (100, 0, 90, 50), which drops out.
    window->addDamage(Rect(50, 0, 150, 100));  // joined: the box is no larger than the two apart
    EXPECT_EQ(window->damage(), (std::vector<Rect> { Rect(0, 0, 200, 100) }));
    // Strips that meet along a whole side (those one scroll uncovers in views above one another)
    // are one; meeting along part of a side, or at a corner, they stay two.
    window->addDamage(Rect(0, 300, 3, 60));
    // The common box is 3 x 340 = 1020, exactly 180 + 840, so joining adds no area.
    window->addDamage(Rect(0, 360, 3, 280));
    window->addDamage(Rect(500, 300, 40, 10));
    // Touches the one before along half a side. The box would be 80 x 15 = 1200 against 400 + 400,
    // so both stay.
    window->addDamage(Rect(540, 305, 40, 10));
    window->addDamage(Rect(700, 300, 10, 10));
    window->addDamage(Rect(710, 310, 10, 10));
    EXPECT_EQ(window->damage(),
        (std::vector<Rect> { Rect(0, 0, 200, 100), Rect(0, 300, 3, 340), Rect(500, 300, 40, 10),
            Rect(540, 305, 40, 10), Rect(700, 300, 10, 10), Rect(710, 310, 10, 10) }));
    EXPECT_EQ(requests, 1) << "more damage before the frame asks for nothing more";
    // Empties the list and lets the next damage ask for a frame again, which is the second request
    // counted at the end.
    window->takeDamageForFrame();
    // Adds one rectangle more than the list may hold. Neighbours at y = 500 have a common box of
    // 110 x 10 = 1100, which adds 900 to their own 200. The one at y = 10 would make a far taller
    // box with any other, so it is never the cheapest to join.
    for (int i = 0; i < int(Window::kMaxDamageRects) + 1; ++i)
        window->addDamage(Rect(i * 100, i == 3 ? 10 : 500, 10, 10));
    EXPECT_EQ(window->damage().size(), Window::kMaxDamageRects);
    // The two that joined are the first pair whose union adds the least area.
    EXPECT_NE(
        std::find(window->damage().begin(), window->damage().end(), Rect(0, 500, 110, 10)), window->damage().end());
    EXPECT_EQ(requests, 2);
}

// The presentation of a moving view is damaged frame by frame: where it was drawn last and where
// it is now, and at the end where it rests.
TEST(WindowDamage, AnAnimationDamagesItsWayFrameByFrame)
{
    // Time moves when the test advances it, so the positions below are exact.
    platform::ScopedManualClock clock;
    Scene scene;
    // In the window the box goes from x = 60 to x = 260, linearly over one second. At 0.5 it
    // stands at 60 + 0.5 * 200 = 160.
    ViewAnimation::animate(
        1, [&] { scene.box->setFrame(Rect(210, 10, 40, 20)); }, {}, 0, ViewAnimation::Curve::Linear);
    EXPECT_EQ(scene.frame(), (std::vector<Rect> { Rect(60, 60, 40, 20) })) << "nothing has moved yet";
    qvtest::advanceMainLoop(clock.clock(), 0.5);
    EXPECT_EQ(scene.frame(), (std::vector<Rect> { Rect(60, 60, 40, 20), Rect(160, 60, 40, 20) }));
    // The time is now 1.1, past the end. The box rests at 260 and does not overshoot, and the
    // place drawn at 0.5 is damaged so that it gets cleared.
    qvtest::advanceMainLoop(clock.clock(), 0.6);
    EXPECT_EQ(scene.frame(), (std::vector<Rect> { Rect(160, 60, 40, 20), Rect(260, 60, 40, 20) }));
    EXPECT_TRUE(scene.frame().empty());
}

namespace {
// Counts its layout passes and can run a function in the middle of one, which lets a test mark
// other views while the pass is under way.
struct Laid : View {
    using View::View;
    int passes = 0;
    std::function<void()> during;
    void layoutSubviews() override
    {
        ++passes;
        if (during) during();
    }
};
}  // namespace

TEST(LayoutMarks, AMarkLeadsFromTheWindowToTheViewAndThePassLaysOutOnlyWhatIsMarked)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 300, 300));
    auto outer = std::make_shared<Laid>(Rect(0, 0, 300, 100));
    auto middle = std::make_shared<Laid>(Rect(0, 0, 300, 100));
    auto deep = std::make_shared<Laid>(Rect(0, 0, 100, 100));
    auto sibling = std::make_shared<Laid>(Rect(0, 100, 300, 100));
    middle->addSubview(deep);
    outer->addSubview(middle);
    window->addSubview(outer);
    window->addSubview(sibling);
    // Taking the damage also runs the layout pass, so the passes counted below start from a tree
    // with no marks left.
    window->takeDamageForFrame();
    EXPECT_EQ(deep->passes, 1) << "a new tree is laid out once";
    EXPECT_FALSE(window->needsLayout());

    int requests = 0;
    window->setRenderRequestHandler([&] { ++requests; });
    deep->setNeedsLayout();
    EXPECT_EQ(requests, 1) << "a mark that reaches the window asks for a frame";
    EXPECT_TRUE(window->needsLayout());
    // needsLayout() is also true for a view that merely has a marked view below it. The pass goes
    // through such a view without calling its layoutSubviews(), so the counts of outer and middle
    // stay at 1.
    EXPECT_TRUE(outer->needsLayout());
    EXPECT_FALSE(sibling->needsLayout());
    // The view is already marked, so the window is not asked for another frame.
    deep->setNeedsLayout();
    EXPECT_EQ(requests, 1);
    window->takeDamageForFrame();
    EXPECT_EQ(deep->passes, 2);
    EXPECT_EQ(middle->passes, 1);
    EXPECT_EQ(outer->passes, 1);
    EXPECT_EQ(sibling->passes, 1);
    EXPECT_FALSE(window->needsLayout());

    // A layout that marks a view laid out before it in the same pass is followed in the same frame.
    deep->during = [&] {
        deep->during = nullptr;
        outer->setNeedsLayout();
    };
    deep->setNeedsLayout();
    // The pass reaches outer on the way to deep, whose layout then marks outer. One call still
    // brings outer to its second pass and leaves no mark on the window.
    window->takeDamageForFrame();
    EXPECT_EQ(deep->passes, 3);
    EXPECT_EQ(outer->passes, 2);
    EXPECT_EQ(sibling->passes, 1);
    EXPECT_FALSE(window->needsLayout());
}

}  // namespace

// A copy of pixels: damage gathered before it moves with it (cut to its rectangle, where it lies
// inside), damage after it stays, and the strip nothing moves into is damaged. A second copy of the
// same rectangle joins the first; a copy that leaves nothing of its rectangle, or that comes after
// the last one allowed, damages the rectangle instead.
TEST(WindowDamage, ACopyMovesTheDamageBeforeItAndDamagesTheStripItUncovers)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 400, 300));
    int requests = 0;
    window->setRenderRequestHandler([&] { ++requests; });
    const Rect grid(100, 100, 200, 100);
    // The offset is how far the pixels move: up by 20, so nothing moves into the bottom 20 points,
    // y from 180 to 200, and these are damaged.
    window->addCopy(grid, { 0, -20 });  // the content scrolled down by 20
    EXPECT_EQ(requests, 1) << "a copy on a clean window asks for a frame";
    EXPECT_EQ(window->damage(), (std::vector<Rect> { Rect(100, 180, 200, 20) }));
    window->takeFrame();

    window->addDamage(Rect(120, 110, 10, 10));  // inside: moves
    // Spans x from 290 to 320 while the grid ends at 300. The copy by -15 takes the part from 290
    // to 300 along to 275, and the part from 300 to 320 stays.
    window->addDamage(Rect(290, 150, 30, 10));  // across the edge: the part inside moves
    window->addDamage(Rect(0, 0, 10, 10));  // outside: stays
    window->addCopy(grid, { -15, 0 });
    window->addDamage(Rect(150, 150, 10, 10));  // after: stays
    auto frame = window->takeFrame();
    EXPECT_EQ(frame.copies, (std::vector<Window::Copy> { { grid, { -15, 0 } } }));
    // Looks for exactly this rectangle, wherever it stands in the list. A rectangle joined with
    // another or cut differently does not count.
    auto has
        = [&](const Rect& r) { return std::find(frame.damage.begin(), frame.damage.end(), r) != frame.damage.end(); };
    EXPECT_TRUE(has(Rect(105, 110, 10, 10)));
    EXPECT_TRUE(has(Rect(300, 150, 20, 10))) << "outside the rectangle, where it was";
    EXPECT_TRUE(has(Rect(275, 150, 10, 10))) << "inside, moved along";
    EXPECT_TRUE(has(Rect(0, 0, 10, 10)));
    EXPECT_TRUE(has(Rect(150, 150, 10, 10)));
    EXPECT_TRUE(has(Rect(285, 100, 15, 100))) << "the strip that comes into view";

    window->addCopy(grid, { 0, 10 });
    window->addCopy(Rect(0, 0, 50, 50), { 5, 0 });  // elsewhere: the first still joins
    // Offsets of copies of an equal rectangle add up, 10 + 15 = 25, and the joined copy keeps the
    // place of the first in the list.
    window->addCopy(grid, { 0, 15 });
    EXPECT_EQ(window->copies(), (std::vector<Window::Copy> { { grid, { 0, 25 } }, { Rect(0, 0, 50, 50), { 5, 0 } } }));
    // The sum is now zero, so the copy is taken out of the list and the other one remains.
    window->addCopy(grid, { 0, -25 });
    EXPECT_EQ(window->copies(), (std::vector<Window::Copy> { { Rect(0, 0, 50, 50), { 5, 0 } } }))
        << "back where it was: no copy";
    // The grid is 100 high, so a move by 100 pushes all of its pixels out. There is nothing to
    // copy, and the whole rectangle is damaged.
    window->addCopy(grid, { 0, 100 });
    EXPECT_EQ(window->copies().size(), 1u) << "nothing of it survives";
    EXPECT_TRUE(std::find(window->damage().begin(), window->damage().end(), grid) != window->damage().end());
    window->takeFrame();

    // The rectangles lie 40 apart and are 30 wide, so none is equal to another and no copies join.
    // The last one finds the list full and becomes damage. The x = 320 expected below is 8 * 40,
    // so it has to change along with kMaxCopies.
    for (int i = 0; i < int(Window::kMaxCopies) + 1; ++i)
        window->addCopy(Rect(i * 40, 250, 30, 30), { 0, 3 });
    EXPECT_EQ(window->copies().size(), Window::kMaxCopies);
    EXPECT_TRUE(
        std::find(window->damage().begin(), window->damage().end(), Rect(320, 250, 30, 30)) != window->damage().end());
    // This call returns rectangles without any copies, for a caller that draws again instead of
    // moving pixels, and the bound on their number holds here too.
    EXPECT_EQ(window->takeDamageForFrame().size(), Window::kMaxDamageRects) << "a frame that does not copy";
}

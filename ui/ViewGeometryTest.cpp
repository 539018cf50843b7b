/*
 * Pins down view geometry with small trees whose expected values can be worked out by hand. The
 * tests cover frame, bounds and centre, conversion through turned and scrolled views, hit testing,
 * subview order, window membership and autoresizing. Several tests change one tree step by step,
 * so later expectations depend on the earlier steps. The autoresizing cases come from a table that
 * runs one test body per row.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ui/Control.h"
#include "ui/View.h"
#include "ui/Window.h"

using namespace ui;

namespace {

// Rotations go through sine and cosine, and the cosine of a quarter turn is a tiny number rather
// than exactly 0, so exact comparison would fail.
void expectNear(Point a, Point b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

void expectNear(const Rect& a, const Rect& b)
{
    EXPECT_NEAR(a.minX(), b.minX(), 1e-9);
    EXPECT_NEAR(a.minY(), b.minY(), 1e-9);
    EXPECT_NEAR(a.width(), b.width(), 1e-9);
    EXPECT_NEAR(a.height(), b.height(), 1e-9);
}

}  // namespace

TEST(ViewGeometry, FrameBoundsAndCentreFollowEachOther)
{
    auto v = View::make(Rect(10, 20, 100, 50));
    EXPECT_EQ(v->bounds(), Rect(0, 0, 100, 50));
    expectNear(v->center(), Point { 60, 45 });
    // Moving the centre moves the frame and keeps the size: 100 - 50 = 50 and 100 - 25 = 75.
    v->setCenter({ 100, 100 });
    expectNear(v->frame(), Rect(50, 75, 100, 50));
    // The new size spreads around the centre at (100, 100), so the origin becomes 100 - 20 = 80
    // both ways.
    v->setBounds(Rect(0, 0, 40, 40));  // the centre stays
    expectNear(v->frame(), Rect(80, 80, 40, 40));
}

TEST(ViewGeometry, AQuarterTurnSwapsTheFrameAndConvertsPoints)
{
    // A strip turned counter-clockwise about its centre, as a horizontal table is made.
    auto parent = View::make(Rect(0, 0, 300, 100));
    // This gives (100, -100, 100, 300), whose centre (150, 50) is also the strip's, so the turned
    // table covers the strip exactly.
    auto table = View::make(Rect((300 - 100) / 2, (100 - 300) / 2, 100, 300));
    parent->addSubview(table);
    table->setTransform(AffineTransform::rotation(-M_PI / 2));
    expectNear(table->frame(), Rect(0, 0, 300, 100));
    // The table's first row (its top) is at the strip's left edge.
    expectNear(table->convertPointTo(Point { 50, 10 }, parent.get()), Point { 10, 50 });
    // The opposite direction: 10 short of the strip's right end is 10 short of the table's bottom,
    // 300 - 10 = 290.
    expectNear(table->convertPointFrom(Point { 290, 50 }, parent.get()), Point { 50, 290 });
    // Setting the frame keeps the turn and fits the bounds.
    table->setFrame(Rect(0, 0, 400, 100));
    // Width and height trade places through the turn, so a frame of 400 x 100 needs bounds of 100
    // x 400.
    expectNear(table->bounds(), Rect(0, 0, 100, 400));
}

TEST(ViewGeometry, BoundsOriginScrollsTheContentInConversions)
{
    auto window = std::make_shared<Window>(Rect(0, 0, 1024, 768));
    auto scroller = View::make(Rect(100, 100, 200, 200));
    auto content = View::make(Rect(0, 300, 50, 50));
    window->addSubview(scroller);
    scroller->addSubview(content);
    // Scrolled down by 250, content at y 300 shows 50 below the scroller's top, which is y 150 in
    // the window.
    scroller->setBounds(Rect(0, 250, 200, 200));
    // A null target means window coordinates; the next line gets the same place by naming the
    // window.
    expectNear(content->convertPointTo(Point {}, nullptr), Point { 100, 150 });
    expectNear(window->convertRectFrom(content->bounds(), content.get()), Rect(100, 150, 50, 50));
    // The scroller's own coordinates are the ones its subviews' frames use, so the scroll offset
    // does not appear: y stays 300.
    expectNear(content->convertRectTo(Rect(0, 0, 10, 10), scroller.get()), Rect(0, 300, 10, 10));
}

TEST(ViewGeometry, HitTestingSkipsHiddenTransparentAndNonInteractiveViews)
{
    auto root = View::make(Rect(0, 0, 200, 200));
    auto back = View::make(Rect(0, 0, 100, 100));
    auto front = View::make(Rect(0, 0, 100, 100));
    auto child = View::make(Rect(10, 10, 20, 20));
    root->addSubview(back);
    // Added after `back` with the same frame, so it lies on top and takes the touch wherever both
    // match.
    root->addSubview(front);
    front->addSubview(child);
    EXPECT_EQ(root->hitTest({ 15, 15 }), child.get());
    EXPECT_EQ(root->hitTest({ 50, 50 }), front.get());
    EXPECT_EQ(root->hitTest({ 150, 150 }), root.get());
    EXPECT_EQ(root->hitTest({ 250, 10 }), nullptr);

    // The child is still enabled itself, but the search does not enter a disabled parent, and the
    // touch falls to `back`.
    front->setUserInteractionEnabled(false);  // and with it its subviews
    EXPECT_EQ(root->hitTest({ 15, 15 }), back.get());
    front->setUserInteractionEnabled(true);
    front->setHidden(true);
    EXPECT_EQ(root->hitTest({ 15, 15 }), back.get());
    // Each obstacle is undone before the next is set, so every check has a single cause.
    front->setHidden(false);
    front->setAlpha(0);
    EXPECT_EQ(root->hitTest({ 15, 15 }), back.get());
    front->setAlpha(1);

    // A subview outside its superview's bounds cannot be hit there, clipped or not.
    auto outside = View::make(Rect(150, 0, 20, 20));
    front->addSubview(outside);
    // The point is inside the subview's frame, but x 155 is beyond the 100-wide `front`, so only
    // the root is left to answer.
    EXPECT_EQ(root->hitTest({ 155, 5 }), root.get());

    // A disabled control lets the touch through to what lies behind it.
    auto control = std::make_shared<Control>(Rect(0, 0, 100, 100));
    // Last added, so it covers `front` until it is disabled.
    root->addSubview(control);
    EXPECT_EQ(root->hitTest({ 50, 50 }), control.get());
    control->setEnabled(false);
    EXPECT_EQ(root->hitTest({ 50, 50 }), front.get());
}

TEST(ViewGeometry, SubviewOrderAndTags)
{
    auto root = View::make(Rect(0, 0, 100, 100));
    auto a = View::make(), b = View::make(), c = View::make(), d = View::make();
    a->setTag(1);
    b->setTag(2);
    c->setTag(3);
    d->setTag(4);
    root->addSubview(a);
    root->addSubview(c);
    // From tags 1, 3 this makes 1, 2, 3, and placing `d` just above `a` then gives 1, 4, 2, 3.
    root->insertSubviewBelow(b, c.get());
    root->insertSubviewAbove(d, a.get());
    auto tags = [&] {
        std::vector<int64_t> t;
        for (auto& v : root->subviews())
            t.push_back(v->tag());
        return t;
    };
    EXPECT_EQ(tags(), (std::vector<int64_t> { 1, 4, 2, 3 }));
    root->bringSubviewToFront(a.get());
    EXPECT_EQ(tags(), (std::vector<int64_t> { 4, 2, 3, 1 }));
    // Inserting a view that is already a subview moves it, and no second entry appears.
    root->insertSubview(a, 0);
    EXPECT_EQ(tags(), (std::vector<int64_t> { 1, 4, 2, 3 }));
    auto grandchild = View::make();
    grandchild->setTag(801);
    c->addSubview(grandchild);
    // The search goes below direct subviews: the match sits under `c`.
    EXPECT_EQ(root->viewWithTag(801), grandchild.get());
    EXPECT_EQ(root->viewWithTag(99), nullptr);
    // Moving a view to another superview takes it out of the first.
    a->addSubview(grandchild);
    EXPECT_TRUE(c->subviews().empty());
    EXPECT_EQ(grandchild->superview(), a.get());
    grandchild->removeFromSuperview();
    EXPECT_EQ(grandchild->superview(), nullptr);
    // `a` is still under the root, so the tag is missing only because the grandchild was detached.
    EXPECT_EQ(root->viewWithTag(801), nullptr);
}

// The child is never added to the window itself; it gains and loses its window through its parent.
TEST(ViewGeometry, InAWindowOnlyWhileTheTreeReachesOne)
{
    auto window = std::make_shared<Window>();
    auto v = View::make(), child = View::make();
    v->addSubview(child);
    EXPECT_FALSE(child->isInWindow());
    window->addSubview(v);
    EXPECT_TRUE(child->isInWindow());
    EXPECT_EQ(child->window(), window.get());
    v->removeFromSuperview();
    EXPECT_FALSE(child->isInWindow());
}

// One table row. The name becomes part of the test's name, so it must stay unique after the
// replacement of characters below.
struct ResizeCase {
    const char* name;
    unsigned mask;
    Rect expected;  // child frame after the parent grows from 200 x 100 to 300 x 150
};

class AutoresizingTest : public testing::TestWithParam<ResizeCase> { };

// The parent grows by 100 across and 50 down, and the child must be added first for the resize to
// reach it. Parts not marked flexible keep their size; flexible ones share the growth in
// proportion to their old sizes.
TEST_P(AutoresizingTest, SpringsAndStrutsShareTheGrowth)
{
    const auto& c = GetParam();
    auto parent = View::make(Rect(0, 0, 200, 100));
    auto child = View::make(Rect(20, 10, 100, 50));  // right margin 80, bottom margin 40
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame(Rect(0, 0, 300, 150));
    expectNear(child->frame(), c.expected);
}

// Width and right margin share 100 as 100:80, so the width gains 100 * 100 / 180, about 55.6. Two
// flexible margins of 20 and 80 gain 20 and 80, which moves x from 20 to 40. A single flexible
// part takes all the growth.
INSTANTIATE_TEST_SUITE_P(Table, AutoresizingTest,
    testing::Values(ResizeCase { "fixed", AutoresizingNone, Rect(20, 10, 100, 50) },
        ResizeCase { "flexible width", AutoresizingFlexibleWidth, Rect(20, 10, 200, 50) },
        ResizeCase { "flexible height", AutoresizingFlexibleHeight, Rect(20, 10, 100, 100) },
        ResizeCase { "pinned right", AutoresizingFlexibleLeftMargin, Rect(120, 10, 100, 50) },
        ResizeCase { "pinned bottom", AutoresizingFlexibleTopMargin, Rect(20, 60, 100, 50) },
        ResizeCase { "width and right margin in proportion 100:80",
            AutoresizingFlexibleWidth | AutoresizingFlexibleRightMargin, Rect(20, 10, 100 + 100 * 100.0 / 180, 50) },
        ResizeCase { "centred: both margins 20:80", AutoresizingFlexibleLeftMargin | AutoresizingFlexibleRightMargin,
            Rect(40, 10, 100, 50) },
        ResizeCase {
            "width and height", AutoresizingFlexibleWidth | AutoresizingFlexibleHeight, Rect(20, 10, 200, 100) }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "flexible width" becomes
        // "flexible_width". The cast matters because isalnum() is undefined for negative char
        // values.
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

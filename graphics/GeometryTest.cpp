/*
 * Checks rectangle arithmetic, affine transforms and the bounds of paths. Rectangle results are
 * compared through near, which allows for rounding and treats null rectangles apart from empty
 * ones. The two tables hold operations on rectangles and rectangles mapped by a transform; the
 * plain tests cover edges, containment, the order of concatenation, inverses and rounded corners.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "graphics/AffineTransform.h"
#include "graphics/Path.h"
#include "graphics/Rect.h"

namespace graphics {

// A null rectangle is printed as a word, so that a failure message tells it apart from one that is
// merely empty.
void PrintTo(const Rect& r, std::ostream* os)
{
    if (r.isNull())
        *os << "null";
    else
        *os << "{" << r.origin.x << ", " << r.origin.y << ", " << r.size.width << ", " << r.size.height << "}";
}

}  // namespace graphics

using graphics::AffineTransform;
using graphics::EdgeInsets;
using graphics::Point;
using graphics::Rect;

namespace {

::testing::AssertionResult near(const Rect& a, const Rect& b)
{
    // Null is settled before any numbers are compared: two nulls match, and a null never matches a
    // real rectangle, not even an empty one.
    if (a.isNull() && b.isNull()) return ::testing::AssertionSuccess();
    if (a.isNull() != b.isNull()) return ::testing::AssertionFailure() << "one of the rectangles is null";
    // The tolerance absorbs the rounding of sines, cosines and square roots; a quarter turn by
    // M_PI / 2 does not give an exact zero.
    auto close = [](double x, double y) { return std::abs(x - y) < 1e-9; };
    // The accessors answer standardized values, so a rectangle with a negative size matches its
    // positive form.
    if (close(a.minX(), b.minX()) && close(a.minY(), b.minY()) && close(a.width(), b.width())
        && close(a.height(), b.height()))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "{" << a.minX() << ", " << a.minY() << ", " << a.width() << ", "
                                         << a.height() << "} vs {" << b.minX() << ", " << b.minY() << ", " << b.width()
                                         << ", " << b.height() << "}";
}

// The result is already computed when the table is built; the test body only compares it with the
// expected rectangle.
struct RectCase {
    const char* name;
    Rect result;
    Rect expected;
};

void PrintTo(const RectCase& c, std::ostream* os)
{
    *os << c.name;
}

class RectOperationTest : public testing::TestWithParam<RectCase> { };

TEST_P(RectOperationTest, AnswersTheExpectedRectangle)
{
    const auto& c = GetParam();
    EXPECT_TRUE(near(c.result, c.expected)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, RectOperationTest,
    testing::Values(
        RectCase { "overlapping intersection", Rect(0, 0, 10, 10).intersection(Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5) },
        RectCase { "disjoint intersection is null", Rect(0, 0, 10, 10).intersection(Rect(20, 0, 5, 5)), Rect::null() },
        RectCase { "touching intersection is an empty edge", Rect(0, 0, 10, 10).intersection(Rect(10, 0, 5, 5)),
            Rect(10, 0, 0, 5) },
        RectCase { "intersection standardizes negative sizes", Rect(10, 10, -10, -10).intersection(Rect(0, 0, 5, 5)),
            Rect(0, 0, 5, 5) },
        RectCase { "union spans both", Rect(0, 0, 10, 10).unionWith(Rect(20, 5, 5, 10)), Rect(0, 0, 25, 15) },
        RectCase { "union with null is the other", Rect::null().unionWith(Rect(1, 2, 3, 4)), Rect(1, 2, 3, 4) },
        RectCase { "inset shrinks every edge", Rect(0, 0, 10, 20).insetBy(2, 3), Rect(2, 3, 6, 14) },
        RectCase { "negative inset grows", Rect(5, 5, 10, 10).insetBy(-5, -5), Rect(0, 0, 20, 20) },
        RectCase { "inset beyond the size is null", Rect(0, 0, 10, 10).insetBy(6, 0), Rect::null() },
        RectCase { "edge insets", Rect(0, 0, 100, 50).inset(EdgeInsets { 1, 2, 3, 4 }), Rect(2, 1, 94, 46) },
        RectCase { "offset", Rect(1, 2, 3, 4).offsetBy(10, -2), Rect(11, 0, 3, 4) },
        RectCase { "offset of null stays null", Rect::null().offsetBy(10, 10), Rect::null() },
        RectCase { "integral covers fractions", Rect(0.5, 1.2, 10.1, 2.3).integral(), Rect(0, 1, 11, 3) },
        RectCase { "integral keeps whole values", Rect(-1, -2, 3, 4).integral(), Rect(-1, -2, 3, 4) }));

TEST(RectTest, EdgesAndContainment)
{
    Rect r(10, 20, 30, 40);
    EXPECT_EQ(r.minX(), 10);
    EXPECT_EQ(r.midX(), 25);
    EXPECT_EQ(r.maxX(), 40);
    EXPECT_EQ(r.minY(), 20);
    EXPECT_EQ(r.midY(), 40);
    EXPECT_EQ(r.maxY(), 60);
    // Starts at the far corner of r and runs backwards, so it covers the same area: 40 - 30 = 10
    // and 60 - 40 = 20.
    Rect flipped(40, 60, -30, -40);
    EXPECT_EQ(flipped.minX(), 10);
    EXPECT_EQ(flipped.maxY(), 60);
    EXPECT_EQ(flipped.width(), 30);

    // The minimum edges belong to the rectangle and the maximum edges do not, so a point on the
    // border of two adjoining rectangles lies in just one of them.
    EXPECT_TRUE(r.contains(Point { 10, 20 }));
    EXPECT_FALSE(r.contains(Point { 40, 30 })) << "the maximum edge is outside";
    // For a rectangle inside another the maximum edges may coincide, unlike for a point.
    EXPECT_TRUE(r.contains(Rect(10, 20, 30, 40)));
    EXPECT_TRUE(r.contains(Rect(15, 25, 5, 5)));
    EXPECT_FALSE(r.contains(Rect(15, 25, 50, 5)));
    EXPECT_FALSE(r.contains(Rect(15, 25, 0, 0))) << "an empty rectangle lies inside nothing";
    // The overlap is a single unit square, from (10, 20) to (11, 21).
    EXPECT_TRUE(r.intersects(Rect(0, 0, 11, 21)));
    // Although intersects is false here, intersection of touching rectangles answers an empty edge
    // and not null, as the table above shows.
    EXPECT_FALSE(r.intersects(Rect(0, 0, 10, 100))) << "touching is not intersecting";

    EXPECT_TRUE(Rect::null().isNull());
    EXPECT_TRUE(Rect::null().isEmpty());
    EXPECT_FALSE(Rect::null().contains(Point { 0, 0 }));
    // Every null rectangle is empty, but a rectangle with no width still has a position and is not
    // null.
    EXPECT_TRUE(Rect(5, 5, 0, 10).isEmpty());
    EXPECT_FALSE(Rect(5, 5, 0, 10).isNull());
}

struct TransformCase {
    const char* name;
    AffineTransform transform;
    Rect input;
    Rect expected;
};

void PrintTo(const TransformCase& c, std::ostream* os)
{
    *os << c.name;
}

class TransformRectTest : public testing::TestWithParam<TransformCase> { };

// A turned rectangle is in general no longer aligned with the axes, so apply answers the smallest
// upright rectangle around the mapped corners.
TEST_P(TransformRectTest, MapsToTheBoundingBoxOfTheCorners)
{
    const auto& c = GetParam();
    EXPECT_TRUE(near(c.transform.apply(c.input), c.expected)) << c.name;
}

// Scaling x by -2 maps 1..4 to -8..-2, so the origin becomes -8 and the width 6. The quarter turn
// takes (x, y) to (-y, x), which puts a 10 by 20 rectangle at x -20..0 and y 0..10. In the scale
// then translate case the call written last acts first: (1, 1) is scaled to (2, 2) and then moved
// to (12, 2).
INSTANTIATE_TEST_SUITE_P(Table, TransformRectTest,
    testing::Values(TransformCase { "identity", AffineTransform::identity(), Rect(1, 2, 3, 4), Rect(1, 2, 3, 4) },
        TransformCase { "translation", AffineTransform::translation(10, 20), Rect(1, 2, 3, 4), Rect(11, 22, 3, 4) },
        TransformCase { "negative scale flips into a positive rectangle", AffineTransform::scale(-2, 1),
            Rect(1, 0, 3, 4), Rect(-8, 0, 6, 4) },
        TransformCase { "quarter turn", AffineTransform::rotation(M_PI / 2), Rect(0, 0, 10, 20), Rect(-20, 0, 20, 10) },
        TransformCase { "eighth turn grows the box", AffineTransform::rotation(M_PI / 4), Rect(0, 0, 2, 2),
            Rect(-std::sqrt(2.0), 0, 2 * std::sqrt(2.0), 2 * std::sqrt(2.0)) },
        TransformCase { "scale then translate", AffineTransform::identity().translatedBy(10, 0).scaledBy(2, 2),
            Rect(1, 1, 1, 1), Rect(12, 2, 2, 2) },
        TransformCase { "null stays null", AffineTransform::scale(2, 2), Rect::null(), Rect::null() }));

TEST(AffineTransformTest, ConcatenationAppliesTheReceiverFirst)
{
    auto scale = AffineTransform::scale(2, 3);
    auto move = AffineTransform::translation(5, 7);
    Point p { 1, 1 };
    // Scaling first gives (2, 3), and the move makes it (7, 10). The other order moves to (6, 8)
    // and then scales to (12, 24).
    EXPECT_EQ(scale.concatenating(move).apply(p), (Point { 7, 10 }));
    EXPECT_EQ(move.concatenating(scale).apply(p), (Point { 12, 24 }));
    // scaledBy puts the scale before the transform it is called on, so it equals the scale
    // concatenated with the move.
    EXPECT_EQ(move.scaledBy(2, 3), scale.concatenating(move));
}

TEST(AffineTransformTest, InverseUndoesAndSingularAnswersNothing)
{
    auto t = AffineTransform::identity().translatedBy(3, -4).rotatedBy(0.7).scaledBy(2, 0.5);
    auto inverse = t.inverted();
    ASSERT_TRUE(inverse.has_value());
    Point p { 12.5, -3.25 };
    Point back = inverse->apply(t.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-9);
    EXPECT_NEAR(back.y, p.y, 1e-9);
    // The product is the identity up to rounding, so it has to be invertible as well.
    EXPECT_TRUE(t.concatenating(*inverse).inverted().has_value());
    EXPECT_FALSE(AffineTransform::scale(0, 1).inverted().has_value());
    // Neither scale factor is zero here, but the determinant 1 * 4 - 2 * 2 is, so checking the
    // factors alone would miss it.
    AffineTransform singular { 1, 2, 2, 4, 0, 0 };
    EXPECT_FALSE(singular.inverted().has_value());
}

TEST(PathTest, RoundedRectRadiusIsLimitedToHalfTheShorterSide)
{
    auto path = graphics::Path::roundedRect(Rect(0, 0, 40, 10), 50);
    EXPECT_TRUE(near(path.bounds(), Rect(0, 0, 40, 10)));
    // The radius 50 is cut to half the height, 10 / 2 = 5, so the outline starts on the top edge 5
    // in from the corner.
    EXPECT_EQ(path.elements().front().points[0], (Point { 5, 0 }));
    // A path without elements has null bounds rather than an empty rectangle at the origin.
    EXPECT_TRUE(graphics::Path().bounds().isNull());
}

}  // namespace

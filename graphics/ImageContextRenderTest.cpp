/*
 * Draws small scenes through ImageContext and compares the pixels of the image it makes with exact
 * values, or with near ones where blending or edge coverage can round. Colours read back are
 * 0xRRGGBBAA and not multiplied by alpha, and pixel coordinates are points times the context's
 * scale. Most tests draw first and call makeImage() afterwards, as an image shows only what was
 * drawn before it was made. Two parameterized suites run tables of rectangles through fillRect and
 * moveRect. Other cases wrap a QPainter that belongs to the caller, where the pixels have to be
 * read from the painter's own target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <QImage>
#include <QPainter>

#include "graphics/Image.h"
#include "graphics/ImageContext.h"
#include "graphics/qt/ImageContextImpl.h"
#include "graphics/qt/ImageImpl.h"

using graphics::AffineTransform;
using graphics::Color;
using graphics::Image;
using graphics::ImageContext;
using graphics::Point;
using graphics::Rect;
using graphics::Size;

namespace {

// Whether two 0xRRGGBBAA pixels differ by at most `tolerance` in every component.
::testing::AssertionResult pixelNear(uint32_t actual, uint32_t expected, int tolerance = 2)
{
    // Goes through the four components from alpha up to red. They are compared one by one because
    // a single step in red changes the whole value by 0x01000000.
    for (int shift = 0; shift < 32; shift += 8) {
        // Converted to int before subtracting: as unsigned values, 3 - 5 would wrap round instead
        // of giving -2.
        int a = int(actual >> shift & 0xFF), e = int(expected >> shift & 0xFF);
        if (std::abs(a - e) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << expected;
    }
    return ::testing::AssertionSuccess();
}

// The size is in points, so the image has size times scale pixels: 2 x 2 points at scale 2 make 4
// x 4 pixels.
Image solid(Size size, Color color, double scale = 1.0)
{
    ImageContext context(size, scale);
    context.setFillColor(color);
    context.fillRect(Rect(0, 0, size.width, size.height));
    return context.makeImage();
}

TEST(ImageContextRenderTest, StartsTransparentAtItsScale)
{
    ImageContext context(Size { 10, 5 }, 2);
    Image image = context.makeImage();
    EXPECT_EQ(image.pixelWidth(), 20);
    EXPECT_EQ(image.pixelHeight(), 10);
    EXPECT_EQ(image.size(), (Size { 10, 5 }));
    // Row 7 exists only because of the scale: 5 points at scale 2 give rows 0 to 9.
    EXPECT_EQ(image.rgbaAt(7, 7), 0u);
}

TEST(ImageContextRenderTest, FillsRoundedRectanglesInsideTheirCorners)
{
    ImageContext context(Size { 40, 40 });
    context.setFillColor(Color::redColor());
    context.fillRoundedRect(Rect(0, 0, 40, 40), 12);
    Image image = context.makeImage();
    EXPECT_EQ(image.rgbaAt(20, 20), 0xFF0000FFu);
    // With radius 12 on a side of 40, the straight part of an edge runs from 12 to 28, so pixel 20
    // is fully covered.
    EXPECT_EQ(image.rgbaAt(20, 0), 0xFF0000FFu) << "middle of the top edge";
    EXPECT_EQ(image.rgbaAt(0, 20), 0xFF0000FFu) << "middle of the left edge";
    // The exact 0 holds because these pixels lie wholly outside the arc. The arc's centre is (12,
    // 12), and the nearest point of pixel (2, 2), its corner (3, 3), is about 12.7 away, more than
    // the radius of 12.
    for (auto [x, y] : { std::pair { 0, 0 }, { 39, 0 }, { 0, 39 }, { 39, 39 }, { 2, 2 } })
        EXPECT_EQ(image.rgbaAt(x, y), 0u) << "corner pixel " << x << "," << y;
    // The farthest corner of this pixel, (6, 6), is about 8.5 from the arc's centre, so no edge
    // blending touches it.
    EXPECT_EQ(image.rgbaAt(6, 6), 0xFF0000FFu) << "inside the arc";
}

TEST(ImageContextRenderTest, DrawsPointsAtTheScale)
{
    ImageContext context(Size { 10, 10 }, 2);
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(0, 0, 5, 5));
    Image image = context.makeImage();
    // 5 points at scale 2 cover pixels 0 to 9, so 9 is the last one painted and 10 the first left
    // alone.
    EXPECT_EQ(image.rgbaAt(9, 9), 0x0000FFFFu);
    EXPECT_EQ(image.rgbaAt(10, 10), 0u);
}

TEST(ImageContextRenderTest, ImageAlphaBlendsOverWhatIsThere)
{
    // A translucent black overlay at alpha 0.8 over a poster, the unplayable look.
    ImageContext context(Size { 100, 150 });
    // Neither image has the shape of the target. Both are stretched over the full 100 x 150, so
    // the middle pixel shows the blend of the two.
    context.drawImage(solid(Size { 10, 10 }, Color::whiteColor()), Rect(0, 0, 100, 150));
    context.drawImage(solid(Size { 20, 30 }, Color::blackColor()), Rect(0, 0, 100, 150), 0.8);
    Image poster = context.makeImage();
    EXPECT_EQ(poster.pixelWidth(), 100);
    EXPECT_EQ(poster.pixelHeight(), 150);
    EXPECT_TRUE(pixelNear(poster.rgbaAt(50, 75), 0x333333FF));  // 255 x 0.2 = 51

    ImageContext halves(Size { 4, 4 });
    // The two alphas multiply: 0.5 x 0.5 = 0.25, and 255 x 0.25 is about 64, or 0x40. Red still
    // reads 0xFF because the colour comes back undone from its alpha.
    halves.setAlpha(0.5);
    halves.drawImage(solid(Size { 4, 4 }, Color::redColor()), Rect(0, 0, 4, 4), 0.5);
    EXPECT_TRUE(pixelNear(halves.makeImage().rgbaAt(1, 1), 0xFF000040)) << "global alpha times image alpha";
}

TEST(ImageContextRenderTest, DrawsAnImageScaledIntoTheRectangle)
{
    ImageContext context(Size { 20, 20 });
    context.setInterpolationQuality(graphics::InterpolationQuality::Low);
    // Drawn at a point, the image takes its size in points, not its 4 x 4 pixels. In this context
    // at scale 1 it covers pixels 5 and 6, so (7, 7) stays clear.
    context.drawImage(solid(Size { 2, 2 }, Color::greenColor(), 2), Point { 5, 5 });  // 2 x 2 points
    // One pixel stretched to 10 x 5 covers columns 10 to 19 and rows 10 to 14; row 15 is the first
    // beyond it.
    context.drawImage(solid(Size { 1, 1 }, Color::redColor()), Rect(10, 10, 10, 5));
    Image image = context.makeImage();
    EXPECT_EQ(image.rgbaAt(6, 6), 0x00FF00FFu);
    EXPECT_EQ(image.rgbaAt(7, 7), 0u);
    EXPECT_EQ(image.rgbaAt(19, 14), 0xFF0000FFu);
    EXPECT_EQ(image.rgbaAt(19, 15), 0u);
}

// An image drawn pixel for pixel (at its own size on whole pixels, also at a context scale with an
// image of that scale) keeps every pixel, blended by the alpha, and is clipped as anything else.
TEST(ImageContextRenderTest, AnImageAtItsOwnSizeKeepsEveryPixel)
{
    for (double scale : { 1.0, 2.0 }) {
        ImageContext source(Size { 4, 3 }, scale);
        // Gives each of the 4 x 3 points its own opaque colour, row by row, so that a shifted or
        // swapped pixel shows. The largest factor is 11, so the components stay within a byte:
        // 220, 35 and 77.
        for (int i = 0; i < 12; ++i) {
            source.setFillColor(Color::fromBytes(uint8_t(i * 20), uint8_t(255 - i * 20), uint8_t(i * 7)));
            source.fillRect(Rect(i % 4, i / 4, 1, 1));
        }
        Image picture = source.makeImage();
        ImageContext context(Size { 20, 10 }, scale);
        // A white ground makes the half-alpha result easy to predict, and a clipped pixel can be
        // told from the picture, which has no white.
        context.setFillColor(Color::whiteColor());
        context.fillRect(Rect(0, 0, 20, 10));
        // Everything after this is moved by (2, 1): the copies below land at (3, 3), (12, 3) and
        // (3, 7) in points, which the checks multiply by the scale.
        context.translate(2, 1);
        context.drawImage(picture, Point { 1, 2 });
        context.drawImage(picture, Rect(10, 2, 4, 3), 0.5);
        // On the surface this clip spans (4, 7) to (6, 8). It is set after the first two copies,
        // so it cuts only the third.
        context.clipToRect(Rect(2, 6, 2, 1));
        context.drawImage(picture, Point { 1, 6 });  // only its right half, first row, shows
        Image drawn = context.makeImage();
        int s = int(scale);
        for (int y = 0; y < 3 * s; ++y)
            for (int x = 0; x < 4 * s; ++x) {
                uint32_t expected = picture.rgbaAt(x, y);
                EXPECT_EQ(drawn.rgbaAt(3 * s + x, 3 * s + y), expected) << "scale " << scale << " at " << x << "," << y;
                // Builds the colour halfway to white, component by component and rounded up, with
                // alpha kept at 0xFF: 220 becomes (220 + 255 + 1) / 2 = 238.
                uint32_t half = 0xFF;
                for (int shift = 8; shift < 32; shift += 8)
                    half |= ((((expected >> shift) & 0xFF) + 255 + 1) / 2) << shift;
                EXPECT_TRUE(pixelNear(drawn.rgbaAt(12 * s + x, 3 * s + y), half, 2)) << "scale " << scale;
            }
        // The clipped copy starts at point 3, so point 4 on the surface shows the picture's second
        // column, which starts at its pixel s.
        EXPECT_EQ(drawn.rgbaAt(4 * s, 7 * s), picture.rgbaAt(s, 0)) << "inside the clip";
        EXPECT_EQ(drawn.rgbaAt(3 * s, 7 * s), 0xFFFFFFFFu) << "left of the clip";
        EXPECT_EQ(drawn.rgbaAt(4 * s, 8 * s), 0xFFFFFFFFu) << "below the clip";
    }
}

TEST(ImageContextRenderTest, StretchedImagesKeepTheirCaps)
{
    // 3 x 3 pixels: red corners, green edges, blue centre.
    ImageContext source(Size { 3, 3 });
    // The order of the fills matters: green covers everything, then red and blue replace the
    // corners and the centre, leaving green on the edges alone.
    source.setFillColor(Color::greenColor());
    source.fillRect(Rect(0, 0, 3, 3));
    source.setFillColor(Color::redColor());
    for (auto [x, y] : { std::pair { 0, 0 }, { 2, 0 }, { 0, 2 }, { 2, 2 } })
        source.fillRect(Rect(x, y, 1, 1));
    source.setFillColor(Color::blueColor());
    source.fillRect(Rect(1, 1, 1, 1));
    // Caps of 1 on the left and top leave one stretching column and row, so the right and bottom
    // caps are 3 - 1 - 1 = 1 pixel as well.
    Image button = source.makeImage().stretchable(1, 1);

    ImageContext context(Size { 30, 20 });
    context.setInterpolationQuality(graphics::InterpolationQuality::Low);
    context.drawImage(button, Rect(0, 0, 30, 20));
    Image image = context.makeImage();
    EXPECT_EQ(image.rgbaAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(image.rgbaAt(29, 19), 0xFF0000FFu);
    // Without caps each source pixel would grow to 10 columns, and (1, 1) would be red. Blue here
    // shows that the corner stayed one pixel wide.
    EXPECT_EQ(image.rgbaAt(1, 1), 0x0000FFFFu) << "caps keep their one-pixel size";
    EXPECT_EQ(image.rgbaAt(15, 0), 0x00FF00FFu);
    EXPECT_EQ(image.rgbaAt(0, 10), 0x00FF00FFu);
    EXPECT_EQ(image.rgbaAt(15, 10), 0x0000FFFFu);
}

TEST(ImageContextRenderTest, ClipsAndRestoresState)
{
    ImageContext context(Size { 20, 20 });
    context.saveState();
    context.clipToRect(Rect(5, 5, 5, 5));
    EXPECT_EQ(context.clipBoundingBox(), Rect(5, 5, 5, 5));
    context.setFillColor(Color::redColor());
    context.setAlpha(0.5);
    // The clip was set before this move and stays where it was on the surface. The fill below
    // covers columns from 2 on, but only 5 to 9 are painted.
    context.translate(2, 0);
    context.fillRect(Rect(0, 0, 20, 20));
    context.restoreState();
    EXPECT_EQ(context.alpha(), 1.0);
    // Restoring brings back the alpha, the transform and the clip together, and the fill below
    // shows that the colour comes back too.
    EXPECT_TRUE(context.currentTransform().isIdentity());
    EXPECT_EQ(context.clipBoundingBox(), Rect(0, 0, 20, 20));
    context.fillRect(Rect(0, 0, 1, 1));  // black again, unclipped, opaque
    context.restoreState();  // without a matching save: ignored

    Image image = context.makeImage();
    EXPECT_TRUE(pixelNear(image.rgbaAt(7, 7), 0xFF000080));
    // Column 4 lies within the moved fill but left of the clip, and column 10 is the first to the
    // right of it, so both test the clip and not the fill's extent.
    EXPECT_EQ(image.rgbaAt(4, 7), 0u);
    EXPECT_EQ(image.rgbaAt(10, 7), 0u);
    EXPECT_EQ(image.rgbaAt(0, 0), 0x000000FFu);
}

// The clip box is kept beside the clip through transforms and state changes: at a scale, moved,
// turned (the box of the turned clip), empty, and from a wrapped painter's own clip.
TEST(ImageContextRenderTest, TheClipBoxFollowsClipsAndTransforms)
{
    ImageContext context(Size { 100, 80 }, 2);
    EXPECT_EQ(context.clipBoundingBox(), Rect(0, 0, 100, 80));
    context.saveState();
    context.translate(10, 20);
    EXPECT_EQ(context.clipBoundingBox(), Rect(-10, -20, 100, 80)) << "the surface seen from the moved origin";
    // Given in the moved coordinates, so on the surface it starts at (15, 25), while the box read
    // back is in the same coordinates as the call.
    context.clipToRect(Rect(5, 5, 30, 20));
    EXPECT_EQ(context.clipBoundingBox(), Rect(5, 5, 30, 20));
    // Moves the origin to the clip's corner. The clip stays in place, so its box now starts at
    // zero.
    context.translate(5, 5);
    EXPECT_EQ(context.clipBoundingBox(), Rect(0, 0, 30, 20));
    context.saveState();
    // After a quarter turn, the new x runs down the surface and the new y runs to the left. The 30
    // x 20 box therefore reads as x from 0 to 20 and y from -30 to 0.
    context.rotate(M_PI / 2);
    Rect turned = context.clipBoundingBox();
    // Compared with a margin because the cosine of M_PI / 2 is not exactly 0 in a double.
    EXPECT_NEAR(turned.minX(), 0, 1e-9);
    EXPECT_NEAR(turned.minY(), -30, 1e-9);
    EXPECT_NEAR(turned.width(), 20, 1e-9);
    EXPECT_NEAR(turned.height(), 30, 1e-9);
    context.restoreState();
    // Boxes are cut here, not shapes: (10, 10)-(110, 110) with (0, 0)-(30, 20) leaves (10,
    // 10)-(30, 20). The circle itself, with centre (60, 60) and radius 50, reaches that box only
    // at its corner (30, 20).
    context.clipToPath(graphics::Path::ellipse(Rect(10, 10, 100, 100)));
    EXPECT_EQ(context.clipBoundingBox(), Rect(10, 10, 20, 10)) << "the path's box cut by the clip so far";
    context.clipToRect(Rect(50, 50, 5, 5));
    EXPECT_TRUE(context.clipBoundingBox().isNull()) << "nothing left to draw on";
    // Pairs with the first saveState, so both moves and all three clips are undone at once.
    context.restoreState();
    EXPECT_EQ(context.clipBoundingBox(), Rect(0, 0, 100, 80));

    QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    // The clip is taller than the context: 15 x 40 cut by the context's 20 x 20 leaves 15 x 20.
    painter.setClipRect(QRect(0, 0, 15, 40));
    ImageContext wrapped(graphics::ImageContext::Impl::wrapping(painter, Size { 20, 20 }, 1));
    EXPECT_EQ(wrapped.clipBoundingBox(), Rect(0, 0, 15, 20)) << "the painter's own clip counts";
}

struct FillCase {
    const char* name;
    Rect rect;
    // Horizontal move in points. At the test's scale of 2, multiples of 0.5 keep whole pixels
    // whole, while 3.25 does not.
    double dx;
};

// Holds no state of its own; it only gives the test its table of cases.
class RectangleFillTest : public testing::TestWithParam<FillCase> { };

// A rectangle fill paints exactly what filling the rectangle's path paints (on whole pixels
// directly, elsewhere with antialiased edges), under a transform and with alpha.
TEST_P(RectangleFillTest, PaintsWhatItsPathPaints)
{
    const auto& c = GetParam();
    // Paints the case on a new context under the same state both ways, so the route taken is the
    // only difference between the two images.
    auto paint = [&](bool asPath) {
        ImageContext context(Size { 40, 40 }, 2);
        context.translate(c.dx, 1.5);
        // Together with the colour's 0.8 this gives an alpha of 0.48. Being translucent, a pixel
        // painted twice or with different edge coverage would come out different, where opaque
        // paint could hide it.
        context.setAlpha(0.6);
        context.setFillColor(Color { 0.2, 0.4, 0.9, 0.8 });
        // The path takes the rectangle with its negative height resolved, (1, 14, 20, -10) as (1,
        // 4, 20, 10), while fillRect gets it as it is and has to reach the same area.
        if (asPath)
            context.fillPath(graphics::Path::rect(c.rect.standardized()));
        else
            context.fillRect(c.rect);
        return context.makeImage();
    };
    Image direct = paint(false), path = paint(true);
    int differing = 0, painted = 0;
    for (int y = 0; y < direct.pixelHeight(); ++y)
        for (int x = 0; x < direct.pixelWidth(); ++x) {
            // Counted and not asserted pixel by pixel, so a broken case reports one number instead
            // of up to 6400 failures.
            differing += !pixelNear(direct.rgbaAt(x, y), path.rgbaAt(x, y), 1);
            painted += (direct.rgbaAt(x, y) & 0xFF) != 0;
        }
    EXPECT_EQ(differing, 0) << c.name;
    // Two empty images would also agree, so the fill must have painted something; 20 x 10 points
    // are 800 pixels at this scale.
    EXPECT_GT(painted, 100) << c.name;
}

// In pixels, the first case starts at ((1 + 3) x 2, (2.5 + 1.5) x 2) = (8, 8), on whole pixels.
// The second starts at (9.1, 8.4), so its edges are partly covered.
INSTANTIATE_TEST_SUITE_P(Table, RectangleFillTest,
    testing::Values(FillCase { "on whole pixels", Rect(1, 2.5, 20, 10), 3 },
        FillCase { "fractional edges", Rect(1.3, 2.7, 20.45, 10.2), 3.25 },
        FillCase { "a negative height: the same area above", Rect(1, 14, 20, -10), 3 }));

TEST(ImageContextRenderTest, RoundedClipCutsTheCorners)
{
    ImageContext context(Size { 30, 30 });
    context.clipToRoundedRect(Rect(0, 0, 30, 30), 10);
    context.drawImage(solid(Size { 1, 1 }, Color::whiteColor()), Rect(0, 0, 30, 30));
    Image image = context.makeImage();
    EXPECT_EQ(image.rgbaAt(0, 0), 0u);
    EXPECT_EQ(image.rgbaAt(29, 29), 0u);
    EXPECT_EQ(image.rgbaAt(15, 15), 0xFFFFFFFFu);
    // Column 15 lies on the straight part of the top edge, between 10 and 20, where the clip cuts
    // nothing.
    EXPECT_EQ(image.rgbaAt(15, 0), 0xFFFFFFFFu);
}

TEST(ImageContextRenderTest, TransformsMoveWhatIsDrawn)
{
    ImageContext context(Size { 20, 20 });
    context.setFillColor(Color::redColor());
    context.translate(10, 0);
    context.scaleBy(2, 2);
    // The latest transform applies to a point first: (1, 1) is scaled to (2, 2) and then moved to
    // (12, 2).
    EXPECT_EQ(context.currentTransform().apply(Point { 1, 1 }), (Point { 12, 2 }));
    context.fillRect(Rect(0, 0, 1, 1));  // lands on (10, 0)-(12, 2)
    // The move goes in ahead of the scale, so 5 becomes 10 on the surface. Added after the scale
    // it would land at row 5, which the check at (11, 5) excludes.
    context.concat(AffineTransform::translation(0, 5));
    context.fillRect(Rect(0, 0, 1, 1));  // lands on (10, 10)-(12, 12)
    Image image = context.makeImage();
    EXPECT_EQ(image.rgbaAt(11, 1), 0xFF0000FFu);
    EXPECT_EQ(image.rgbaAt(12, 1), 0u);
    EXPECT_EQ(image.rgbaAt(11, 11), 0xFF0000FFu);
    EXPECT_EQ(image.rgbaAt(11, 5), 0u);

    ImageContext turned(Size { 20, 20 });
    turned.setFillColor(Color::blueColor());
    turned.translate(10, 10);
    turned.rotate(M_PI / 2);
    turned.fillRect(Rect(0, 0, 8, 2));  // turned down: (8..10, 10..18)
    Image rotated = turned.makeImage();
    EXPECT_EQ(rotated.rgbaAt(9, 15), 0x0000FFFFu);
    // An unturned rectangle would cover this pixel, so it tells a turn from a plain move.
    EXPECT_EQ(rotated.rgbaAt(15, 11), 0u);
}

TEST(ImageContextRenderTest, StrokesLinesAndRectangles)
{
    ImageContext context(Size { 20, 20 });
    context.setStrokeColor(Color::greenColor());
    context.setLineWidth(2);
    // A stroke is centred on its line: width 2 at y 5 covers rows 4 and 5 fully, with no blended
    // edge, so the colours can be compared exactly.
    context.strokeLine(Point { 0, 5 }, Point { 20, 5 });
    context.strokeRect(Rect(2, 10, 10, 8));
    Image image = context.makeImage();
    EXPECT_EQ(image.rgbaAt(10, 4), 0x00FF00FFu);
    EXPECT_EQ(image.rgbaAt(10, 5), 0x00FF00FFu);
    EXPECT_EQ(image.rgbaAt(10, 3), 0u);
    EXPECT_EQ(image.rgbaAt(7, 10), 0x00FF00FFu) << "the top edge";
    EXPECT_EQ(image.rgbaAt(7, 14), 0u) << "the inside is not filled";
}

TEST(ImageContextRenderTest, ClearRectAndGradient)
{
    ImageContext context(Size { 10, 40 });
    context.setFillColor(Color::blackColor());
    context.fillRect(Rect(0, 0, 10, 40));
    context.clearRect(Rect(0, 30, 10, 10));
    // Set after clearing, so that the gradient cannot touch the cleared rows from 30 on.
    context.clipToRect(Rect(0, 0, 10, 30));
    // White fades out over opaque black, so the brightness equals the gradient's alpha. Pixel
    // centres count: row 0 is at 0.5 of 20, giving 0.975 x 255, about 0xF9.
    context.drawLinearGradient(
        Point { 5, 0 }, Point { 5, 20 }, { { 0, Color::whiteColor() }, { 1, Color::whiteColor().withAlpha(0) } });
    Image image = context.makeImage();
    EXPECT_EQ(image.rgbaAt(5, 35), 0u);
    EXPECT_TRUE(pixelNear(image.rgbaAt(5, 0), 0xF9F9F9FF, 8)) << "white at the start";
    EXPECT_EQ(image.rgbaAt(5, 25), 0x000000FFu) << "nothing beyond the end";
    uint32_t middle = image.rgbaAt(5, 10);
    // Row 10 has its centre at 10.5, a little past the middle, which gives about 121 instead of
    // 128; the wide tolerance allows for that.
    EXPECT_TRUE(pixelNear(middle, 0x808080FF, 10));
}

TEST(ImageContextRenderTest, MadeImagesAreSnapshots)
{
    ImageContext context(Size { 4, 4 });
    // Taken before anything is drawn. If the image shared its pixels with the context, the red
    // fill would show up in it.
    Image before = context.makeImage();
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(before.rgbaAt(1, 1), 0u);
    EXPECT_EQ(context.makeImage().rgbaAt(1, 1), 0xFF0000FFu);
}

}  // namespace

namespace {

TEST(ImageContextRenderTest, WrapsAPainterTheCallerOwns)
{
    QImage target(40, 40, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the last check can rely on 0.
    target.fill(Qt::transparent);
    {
        // The block ends the painter before the target is read. The context is declared after the
        // painter, so it goes first and never outlives what it wraps.
        QPainter painter(&target);
        painter.translate(10, 20);  // the wrapped painter's own offset is the context's origin
        ImageContext context(graphics::ImageContext::Impl::wrapping(painter, Size { 20, 20 }, 1));
        EXPECT_TRUE(context.currentTransform().isIdentity());
        EXPECT_EQ(context.clipBoundingBox(), Rect(0, 0, 20, 20));
        context.setFillColor(Color::redColor());
        context.fillRect(Rect(0, 0, 2, 2));
        EXPECT_TRUE(context.makeImage().isNull()) << "the pixels belong to the caller";
    }
    Image image = graphics::imageFromQImage(target);
    // The 2 x 2 fill at the context's origin lands on (10, 20)-(12, 22) of the target.
    EXPECT_EQ(image.rgbaAt(11, 21), 0xFF0000FFu);
    EXPECT_EQ(image.rgbaAt(1, 1), 0u);
}

}  // namespace

namespace {

struct MoveCase {
    const char* name;
    double scale;
    Rect rect;  // points
    // The offset in points; multiplied by the scale it has to give whole pixels for a move to
    // happen.
    double dx, dy;
    // Both the value moveRect must return and whether pixels may change. It is true as well when
    // the offset exceeds the rectangle and no pixel is replaced.
    bool moves;
};

class ImageContextMoveRect : public testing::TestWithParam<MoveCase> { };

}  // namespace

// Moving the pixels of a rectangle by an offset, source and destination overlapping: every pixel of
// the rectangle whose source lies in it holds the source's old value, every other pixel keeps its
// own; an offset or rectangle off whole pixels moves nothing.
TEST_P(ImageContextMoveRect, MovesEachPixelFromItsSourceOrKeepsIt)
{
    const MoveCase& c = GetParam();
    ImageContext context(Size { 24, 16 }, c.scale);
    for (int y = 0; y < 16; ++y)  // every point a colour of its own, and a stroke across
        for (int x = 0; x < 24; ++x) {
            // Red follows the column and green the row, up to 230 and 225, so no two points share
            // a colour. Blue is wrapped to stay within a byte.
            context.setFillColor(Color::fromBytes(x * 10, y * 15, (x * y) % 256));
            context.fillRect(Rect(x, y, 1, 1));
        }
    // At scale 2 the four pixels of a point are alike; the thin slanting stroke makes pixels
    // within some points differ, so finer errors show too.
    context.setStrokeColor(Color { 1, 1, 1, 0.5 });
    context.setLineWidth(1.3);
    context.strokeLine({ 0, 3 }, { 24, 13 });
    const Image before = context.makeImage();

    EXPECT_EQ(context.moveRect(c.rect, c.dx, c.dy), c.moves) << c.name;
    const Image after = context.makeImage();
    // The cast is exact for cases that move: at scale 2, (1.5, 1, 20, 13.5) spans pixels 3 to 43
    // and 2 to 29. Where nothing moves, the bounds have no effect on the expected pixel.
    const int x0 = int(c.rect.minX() * c.scale), y0 = int(c.rect.minY() * c.scale);
    const int x1 = int(c.rect.maxX() * c.scale), y1 = int(c.rect.maxY() * c.scale);
    const int ox = int(std::lround(c.dx * c.scale)), oy = int(std::lround(c.dy * c.scale));
    int wrong = 0;
    for (int y = 0; y < before.pixelHeight(); ++y)
        for (int x = 0; x < before.pixelWidth(); ++x) {
            // Works backwards from each destination. With an offset of (3, 2) and a rectangle from
            // (2, 2), pixel (5, 4) takes the old (2, 2), while (4, 4) would need (1, 2), outside,
            // and keeps its own.
            const int sx = x - ox, sy = y - oy;
            const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
            const bool fromInside = sx >= x0 && sx < x1 && sy >= y0 && sy < y1;
            const uint32_t expected = c.moves && inside && fromInside ? before.rgbaAt(sx, sy) : before.rgbaAt(x, y);
            wrong += after.rgbaAt(x, y) != expected;
        }
    EXPECT_EQ(wrong, 0) << c.name;
}

// The cases are named by index because their descriptions hold spaces and punctuation, which test
// names do not allow. The directions vary since overlapping pixels must be copied in an order that
// depends on the offset.
INSTANTIATE_TEST_SUITE_P(Table, ImageContextMoveRect,
    testing::Values(MoveCase { "down and right", 1, Rect(2, 2, 18, 12), 3, 2, true },
        MoveCase { "up", 1, Rect(2, 2, 18, 12), 0, -5, true }, MoveCase { "left", 1, Rect(0, 0, 24, 16), -7, 0, true },
        MoveCase { "diagonal, up and right", 1, Rect(4, 1, 16, 14), 5, -3, true },
        MoveCase { "further than the rectangle: nothing comes in", 1, Rect(2, 2, 10, 10), 11, 0, true },
        MoveCase { "half points at twice the scale are whole pixels", 2, Rect(1.5, 1, 20, 13.5), -2.5, 1.5, true },
        MoveCase { "half a pixel: nothing moves", 1, Rect(2, 2, 18, 12), 0.5, 2, false },
        MoveCase { "a rectangle off the pixels: nothing moves", 1, Rect(2.25, 2, 18, 12), 1, 0, false }),
    [](const testing::TestParamInfo<MoveCase>& info) { return "case" + std::to_string(info.index); });

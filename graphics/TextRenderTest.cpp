/*
 * Draws short texts into small bitmaps and judges the result by its pixels, mostly through the box
 * of the inked ones. Other checks compare measured sizes with what Font answers for the same text.
 * The last test uses the process-wide layout counter to show that drawing a kept layout makes no
 * new one.
 */
#include <gtest/gtest.h>

#include "graphics/Image.h"
#include "graphics/ImageContext.h"
#include "graphics/TextLayout.h"

using graphics::Color;
using graphics::Font;
using graphics::Image;
using graphics::ImageContext;
using graphics::LineBreakMode;
using graphics::Rect;
using graphics::Size;
using graphics::TextAlignment;
using graphics::TextLayout;
using graphics::TextStyle;

namespace {

// The box of the pixels that are not transparent, in pixels; null when there are none.
Rect inkBox(const Image& image)
{
    // Starting from null lets the first inked pixel set the box. Each pixel adds a 1 x 1
    // rectangle, so a single one at (3, 4) gives maxX 4 and maxY 5: the maximum edges lie just
    // past the ink.
    Rect box = Rect::null();
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            if ((image.rgbaAt(x, y) & 0xFF) != 0) box = box.unionWith(Rect(x, y, 1, 1));
    return box;
}

// The defaults give one line shortened at its end. Passing 0 for `lines` leaves the rectangle's
// height as the limit.
TextStyle styleWith(TextAlignment alignment, int lines = 1, LineBreakMode mode = LineBreakMode::TruncateTail)
{
    TextStyle style;
    style.font = Font::systemFont(16);
    style.color = Color::blackColor();
    style.alignment = alignment;
    style.numberOfLines = lines;
    style.lineBreakMode = mode;
    return style;
}

TEST(TextRenderTest, DrawnTextChangesPixelsInsideItsRectangle)
{
    ImageContext context(Size { 200, 60 });
    Size used = context.drawText("Hello", Rect(10, 10, 180, 40), styleWith(TextAlignment::Left));
    Rect ink = inkBox(context.makeImage());
    // Stops here when nothing was drawn: a null box has infinite minimum edges, which would pass
    // the two checks that follow.
    ASSERT_FALSE(ink.isNull());
    EXPECT_GE(ink.minX(), 10);
    EXPECT_GE(ink.minY(), 10);
    // Ink may reach one pixel past the measured width, but not past the measured height.
    EXPECT_LE(ink.maxX(), 10 + used.width + 1);
    EXPECT_LE(ink.maxY(), 10 + used.height);
    EXPECT_NEAR(used.width, Font::systemFont(16).sizeOfText("Hello").width, 1) << "drawn as measured";
}

TEST(TextRenderTest, AlignmentPlacesTheLine)
{
    auto inkFor = [](TextAlignment alignment) {
        ImageContext context(Size { 300, 30 });
        context.drawText("Hi", Rect(0, 0, 300, 30), styleWith(alignment));
        return inkBox(context.makeImage());
    };
    Rect left = inkFor(TextAlignment::Left);
    Rect center = inkFor(TextAlignment::Center);
    Rect right = inkFor(TextAlignment::Right);
    // The word is far narrower than the 300 points available, so each alignment leaves its ink in
    // a separate part of the line. The centre gets a tolerance because the ink of the glyphs need
    // not be centred in their measured width.
    EXPECT_LT(left.maxX(), 50);
    EXPECT_NEAR(center.midX(), 150, 3);
    EXPECT_GT(right.minX(), 250);
    EXPECT_LE(right.maxX(), 300);
}

TEST(TextRenderTest, LongTextIsTruncatedOrWrappedWithinTheRectangle)
{
    const char* text = "A rather long title that cannot fit in the narrow space of a poster strip";
    // The bitmap is much wider than the 120 point rectangle, so text running over its edge would
    // leave ink that the check can see.
    ImageContext single(Size { 300, 100 });
    Size one = single.drawText(text, Rect(0, 0, 120, 100), styleWith(TextAlignment::Left));
    Rect ink = inkBox(single.makeImage());
    EXPECT_LE(ink.maxX(), 120);
    EXPECT_LE(one.width, 120);
    EXPECT_LE(ink.maxY(), Font::systemFont(16).lineHeight() + 1) << "one line";

    ImageContext wrapped(Size { 300, 200 });
    Size many
        = wrapped.drawText(text, Rect(0, 0, 120, 200), styleWith(TextAlignment::Left, 0, LineBreakMode::WordWrap));
    Rect wrappedInk = inkBox(wrapped.makeImage());
    EXPECT_LE(wrappedInk.maxX(), 120);
    // Ink below three line heights means that at least a fourth line was drawn.
    EXPECT_GT(wrappedInk.maxY(), 3 * Font::systemFont(16).lineHeight());
    EXPECT_NEAR(many.height, Font::systemFont(16).sizeOfText(text, 120, LineBreakMode::WordWrap).height, 1);

    ImageContext limited(Size { 300, 200 });
    double lineHeight = Font::systemFont(16).lineHeight();
    // The text needs more than three lines at this width, as the wrapped case shows, and the style
    // sets no line limit. Only the height, two lines and one point, can stop it here.
    limited.drawText(text, Rect(0, 0, 120, 2 * lineHeight + 1), styleWith(TextAlignment::Left, 0));
    EXPECT_LE(inkBox(limited.makeImage()).maxY(), 2 * lineHeight + 1) << "no more lines than the height holds";
}

TEST(TextRenderTest, TextScalesWithTheContext)
{
    ImageContext normal(Size { 100, 30 }, 1);
    ImageContext retina(Size { 100, 30 }, 2);
    normal.drawText("Wide", Rect(0, 0, 100, 30), styleWith(TextAlignment::Left));
    retina.drawText("Wide", Rect(0, 0, 100, 30), styleWith(TextAlignment::Left));
    double w1 = inkBox(normal.makeImage()).width();
    double w2 = inkBox(retina.makeImage()).width();
    // Ink boxes end on whole pixels, so the ratio is seldom exact: widths of 36 and 73 would give
    // about 2.03.
    EXPECT_NEAR(w2 / w1, 2.0, 0.15);
}

TEST(TextRenderTest, TextTakesItsColourAndTheGlobalAlpha)
{
    ImageContext context(Size { 100, 40 });
    context.setAlpha(0.5);
    TextStyle style = styleWith(TextAlignment::Left);
    style.font = Font::boldSystemFont(30);
    style.color = Color::redColor();
    context.drawText("I", Rect(0, 0, 100, 40), style);
    Image image = context.makeImage();
    // Edge pixels are only partly covered and so weaker. The strongest alpha comes from the inside
    // of the thick stroke, where half of 255 gives 127 or 128.
    uint32_t strongest = 0;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            strongest = std::max(strongest, image.rgbaAt(x, y) & 0xFF);
    EXPECT_NEAR(double(strongest), 128, 2);
    Rect ink = inkBox(image);
    // The middle of the ink box falls inside the stroke of the "I". Shifting out the alpha byte
    // leaves the colour, which must read as full red although the pixel is half transparent, so
    // the channels are expected without alpha multiplied in.
    EXPECT_EQ(image.rgbaAt(int(ink.midX()), int(ink.midY())) >> 8, 0xFF0000u);
}

// One row of the table below. A width of 0 sets no width limit, and 0 lines sets no line limit.
struct LayoutCase {
    const char* name;
    const char* text;
    double width;
    LineBreakMode mode;
    int lines;
};

class TextLayoutSizeTest : public testing::TestWithParam<LayoutCase> { };

// A kept layout measures what the font measures for the same text and rules.
TEST_P(TextLayoutSizeTest, MeasuresAsTheFontDoes)
{
    const auto& c = GetParam();
    Font font = Font::systemFont(15);
    TextLayout layout(c.text, font, c.width, c.mode, c.lines);
    // Rows without a width are compared with the font's plain one-argument measurement. Sizes must
    // match exactly, since both sides round up in the same way.
    Size expected = c.width > 0 ? font.sizeOfText(c.text, c.width, c.mode, c.lines) : font.sizeOfText(c.text);
    EXPECT_EQ(layout.size(), expected) << c.name;
    EXPECT_EQ(layout.lineHeight(), font.lineHeight());
}

// The rows cover an unlimited line, shortening, and wrapping with and without a line limit. In the
// last row the width leaves room for both words, so the break comes from the line end.
INSTANTIATE_TEST_SUITE_P(Table, TextLayoutSizeTest,
    testing::Values(LayoutCase { "one unlimited line", "Evening news", 0, LineBreakMode::TruncateTail, 1 },
        LayoutCase {
            "shortened at the tail", "A title far too long for the strip", 80, LineBreakMode::TruncateTail, 1 },
        LayoutCase { "wrapped without limit", "A title far too long for the strip", 80, LineBreakMode::WordWrap, 0 },
        LayoutCase { "wrapped into two lines", "A title far too long for the strip", 80, LineBreakMode::WordWrap, 2 },
        LayoutCase { "line ends on several lines", "Director\nCast", 200, LineBreakMode::WordWrap, 0 }));

// Drawing a kept layout, as often as wanted, paints what drawing the text paints, and lays nothing out.
TEST(TextRenderTest, AKeptLayoutDrawsWhatTheTextDrawsWithoutLayingItOutAgain)
{
    const char* text = "A rather long title that is wrapped onto lines";
    TextStyle style = styleWith(TextAlignment::Center, 2, LineBreakMode::WordWrap);
    Rect rect(5, 5, 140, 2 * style.font.lineHeight());
    ImageContext direct(Size { 150, 60 }, 2);
    direct.drawText(text, rect, style);
    // Takes the same text, font, width, mode and line limit as the direct drawing; a difference in
    // one of them could change the pixels compared below.
    TextLayout layout(text, style.font, rect.width(), style.lineBreakMode, 2);
    // Read after the direct drawing and the layout's own construction, so that only the two
    // drawings of the kept layout could raise it.
    uint64_t made = TextLayout::madeCount();
    ImageContext kept(Size { 150, 60 }, 2);
    kept.drawTextLayout(layout, rect, style.color, style.alignment);
    // Wipes the first drawing, so the pixels compared come from the second use of the layout.
    kept.clearRect(Rect(0, 0, 150, 60));
    Size used = kept.drawTextLayout(layout, rect, style.color, style.alignment);
    EXPECT_EQ(TextLayout::madeCount(), made);
    EXPECT_EQ(used.height, 2 * style.font.lineHeight());
    Image a = direct.makeImage(), b = kept.makeImage();
    int differing = 0;
    for (int y = 0; y < a.pixelHeight(); ++y)
        for (int x = 0; x < a.pixelWidth(); ++x)
            differing += a.rgbaAt(x, y) != b.rgbaAt(x, y);
    EXPECT_EQ(differing, 0);
    // Two blank images would also show no difference, so the text must have left ink.
    EXPECT_FALSE(inkBox(b).isNull());
}

}  // namespace

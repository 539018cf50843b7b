/*
 * Checks the mapping of font names to installed families and the measuring of text. Measured sizes
 * are mostly compared with each other or within a tolerance, since the exact numbers depend on the
 * installed fonts and on rounding up. The wrapping test also compares the one-line and the
 * wrapping measurement of the same text, and the last test measures on a second thread.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <thread>

#include <QFontInfo>
#include <QGuiApplication>

#include "graphics/Font.h"
#include "graphics/TextStyle.h"
#include "graphics/qt/GuiApplication.h"
#include "graphics/qt/TextLayoutImpl.h"

using graphics::Font;
using graphics::LineBreakMode;
using graphics::Size;

namespace {

struct NameCase {
    const char* name;
    const char* family;
    bool bold;
    bool italic;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class FontNameTest : public testing::TestWithParam<NameCase> { };

TEST_P(FontNameTest, MapsTheSystemNamesToInstalledFonts)
{
    const auto& c = GetParam();
    Font font = Font::named(c.name, 14);
    EXPECT_EQ(font.family(), c.family) << c.name;
    EXPECT_EQ(font.isBold(), c.bold) << c.name;
    EXPECT_EQ(font.isItalic(), c.italic) << c.name;
    EXPECT_EQ(font.pointSize(), 14);
    // QFontInfo looks up a real font, which needs the GUI application; the name mapping checked
    // above does not.
    graphics::ensureGuiApplication();
    // QFontInfo reports the font Qt actually picked, so a missing family shows up here under the
    // name of its substitute.
    QFontInfo resolved(graphics::toQFont(font));
    EXPECT_EQ(resolved.family().toStdString(), c.family) << "the family is installed";
    EXPECT_EQ(resolved.bold(), c.bold) << c.name;
}

// Arial and Helvetica reach "DejaVu Sans" through the same default as the unknown name; only the
// Times and Courier rows match a prefix.
INSTANTIATE_TEST_SUITE_P(Table, FontNameTest,
    testing::Values(NameCase { "Arial", "DejaVu Sans", false, false },
        NameCase { "Arial-BoldMT", "DejaVu Sans", true, false },
        NameCase { "Arial-ItalicMT", "DejaVu Sans", false, true },
        NameCase { "Helvetica", "DejaVu Sans", false, false },
        NameCase { "Helvetica-Bold", "DejaVu Sans", true, false },
        NameCase { "Helvetica-BoldOblique", "DejaVu Sans", true, true },
        NameCase { "HelveticaNeue-Bold", "DejaVu Sans", true, false },
        NameCase { "TimesNewRomanPS-BoldMT", "DejaVu Serif", true, false },
        NameCase { "Courier", "DejaVu Sans Mono", false, false },
        NameCase { "SomethingUnknown", "DejaVu Sans", false, false }));

TEST(FontTest, SystemFonts)
{
    EXPECT_EQ(Font::systemFont(12), Font("DejaVu Sans", 12));
    EXPECT_TRUE(Font::boldSystemFont(12).isBold());
    EXPECT_TRUE(Font::italicSystemFont(12).isItalic());
    EXPECT_EQ(Font().pointSize(), 17);
}

TEST(FontTest, MeasuredWidthGrowsWithTheTextAndTheSize)
{
    Font font = Font::systemFont(14);
    Size one = font.sizeOfText("M");
    Size two = font.sizeOfText("MM");
    Size many = font.sizeOfText("MMMMMMMM");
    EXPECT_GT(one.width, 0);
    EXPECT_GT(two.width, one.width);
    // Eight letters are about four times as wide as two; asking for more than three times leaves
    // room for the rounding.
    EXPECT_GT(many.width, 3 * two.width);
    EXPECT_EQ(one.height, two.height) << "one line";
    EXPECT_EQ(font.sizeOfText("").width, 0);
    // Doubling the point size about doubles the width, and 1.8 allows for both widths having been
    // rounded up.
    EXPECT_GT(Font::systemFont(28).sizeOfText("MM").width, 1.8 * two.width);
    EXPECT_GT(Font::boldSystemFont(14).sizeOfText("MMMM").width, font.sizeOfText("MMMM").width);
    EXPECT_EQ(font.sizeOfText("a\nb").height, one.height) << "a line end counts as a space on one line";
}

TEST(FontTest, LineHeightFollowsThePointSize)
{
    double h12 = Font::systemFont(12).lineHeight();
    double h24 = Font::systemFont(24).lineHeight();
    EXPECT_GT(h12, 12);
    EXPECT_LT(h12, 18);
    EXPECT_NEAR(h24, 2 * h12, 1.0);
    Font font = Font::systemFont(20);
    // Line height may include extra leading between the lines besides ascent and descent, hence
    // the tolerance.
    EXPECT_NEAR(font.ascender() + font.descender(), font.lineHeight(), 1.5);
}

TEST(FontTest, WrappedTextIsNoWiderThanItsWidth)
{
    Font font = Font::systemFont(14);
    const char* text = "The quick brown fox jumps over the lazy dog and keeps on running far away";
    Size line = font.sizeOfText(text);
    Size wrapped = font.sizeOfText(text, 100, LineBreakMode::WordWrap);
    EXPECT_LE(wrapped.width, 100);
    EXPECT_GE(wrapped.height, 5 * std::floor(font.lineHeight()));
    Size twoLines = font.sizeOfText(text, 100, LineBreakMode::TruncateTail, 2);
    EXPECT_NEAR(twoLines.height, std::ceil(2 * font.lineHeight()), 1);
    // The width is finite, so this goes through the wrapping path, yet everything fits on one
    // line. Its size has to equal that of the one-line overload, which takes the short path.
    Size unlimited = font.sizeOfText(text, 10000, LineBreakMode::WordWrap);
    EXPECT_EQ(unlimited.width, line.width);
    EXPECT_EQ(unlimited.height, line.height);
    Size paragraphs = font.sizeOfText("one\ntwo\nthree", 10000, LineBreakMode::WordWrap);
    EXPECT_NEAR(paragraphs.height, std::ceil(3 * font.lineHeight()), 1) << "line ends always break";
    Size longer = font.sizeOfText(std::string(text) + " " + text, 100, LineBreakMode::WordWrap);
    EXPECT_GT(longer.height, wrapped.height);
}

TEST(FontTest, MeasuresOnOtherThreadsToo)
{
    // The application is made on this thread before the worker starts, so the worker finds it
    // already there.
    graphics::ensureGuiApplication();
    Size there;
    std::thread worker([&] { there = Font::systemFont(14).sizeOfText("Parallel"); });
    // Joining first makes the worker's write to the captured size visible here, so no lock is
    // needed.
    worker.join();
    Size here = Font::systemFont(14).sizeOfText("Parallel");
    EXPECT_EQ(here, there);
    // A further call has to answer the running application, as Qt allows only one at a time.
    EXPECT_EQ(graphics::ensureGuiApplication(), qGuiApp) << "the existing application is reused";
}

}  // namespace

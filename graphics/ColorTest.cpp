/*
 * Checks how colours are read from hexadecimal text, colon-separated text and 24-bit numbers, and
 * how they are turned back into packed bytes. The two text readers run as tables that share one
 * case type, in which an empty optional marks text that must be refused. Expected components are
 * written as a byte divided by 255, because colours are compared exactly, without a tolerance.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "graphics/Color.h"

namespace graphics {

// GoogleTest finds this printer through the argument's namespace, so it has to stand in graphics
// rather than in the unnamed namespace below.
void PrintTo(const Color& c, std::ostream* os)
{
    *os << "(" << c.red << ", " << c.green << ", " << c.blue << ", " << c.alpha << ")";
}

}  // namespace graphics

using graphics::Color;

namespace {

struct TextCase {
    const char* name;
    const char* text;
    std::optional<Color> expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class HexColorTest : public testing::TestWithParam<TextCase> { };

TEST_P(HexColorTest, ReadsTheHexForms)
{
    const auto& c = GetParam();
    EXPECT_EQ(Color::fromHexText(c.text), c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, HexColorTest,
    testing::Values(TextCase { "hash", "#FF8000", Color { 1, 128.0 / 255, 0, 1 } },
        TextCase { "bare", "ff8000", Color { 1, 128.0 / 255, 0, 1 } },
        TextCase { "0x prefix", "0xFF8000", Color { 1, 128.0 / 255, 0, 1 } },
        TextCase { "with alpha", "#00FF0080", Color { 0, 1, 0, 128.0 / 255 } },
        TextCase { "surrounding blanks", "  #000000\n", Color { 0, 0, 0, 1 } }, TextCase { "empty", "", std::nullopt },
        TextCase { "hash only", "#", std::nullopt }, TextCase { "three digits", "#FFF", std::nullopt },
        TextCase { "seven digits", "#FFFFFFF", std::nullopt }, TextCase { "not hex", "#GG0000", std::nullopt },
        TextCase { "sign", "-FFFFF", std::nullopt }, TextCase { "double prefix", "#0xFF0000", std::nullopt },
        TextCase { "inner blank", "#FF 0000", std::nullopt }));

class ARGBColorTest : public testing::TestWithParam<TextCase> { };

TEST_P(ARGBColorTest, ReadsFourColonSeparatedBytes)
{
    const auto& c = GetParam();
    EXPECT_EQ(Color::fromARGBText(c.text), c.expected) << c.name;
}

// The trailing colon in "255:abc:12x:" makes an empty fourth part, which reads as 0, so the text
// still has four parts. In the translucent case 51 / 255 gives the alpha 0.2.
INSTANTIATE_TEST_SUITE_P(Table, ARGBColorTest,
    testing::Values(TextCase { "alpha first", "255:0:128:255", Color { 0, 128.0 / 255, 1, 1 } },
        TextCase { "translucent", "51:255:255:255", Color { 1, 1, 1, 0.2 } },
        TextCase { "decimals in the C locale", "255:127.5:0:0", Color { 0.5, 0, 0, 1 } },
        TextCase { "no number reads 0", "255:abc:12x:", Color { 0, 12.0 / 255, 0, 1 } },
        TextCase { "above 255 is held to 255", "300:256:1000:1e9", Color { 1, 1, 1, 1 } },
        TextCase { "below 0 is held to 0", "-1:-0.5:-255:-1e308", Color { 0, 0, 0, 0 } },
        TextCase { "infinity and not-a-number read 0", "inf:nan:255:-inf", Color { 0, 1, 0, 0 } },
        TextCase { "three parts", "255:0:0", std::nullopt }, TextCase { "five parts", "255:0:0:0:0", std::nullopt },
        TextCase { "empty", "", std::nullopt }));

TEST(ColorTest, FromRGBIgnoresTheHighByte)
{
    // The parentheses around the braced colour keep its commas from splitting the macro's
    // arguments.
    EXPECT_EQ(Color::fromRGB(0xFF8000), (Color { 1, 128.0 / 255, 0, 1 }));
    EXPECT_EQ(Color::fromRGB(0xAB00FF00), Color::greenColor());
    EXPECT_EQ(Color::fromRGB(0xFF8000).rgba32(), 0xFF8000FFu);
}

TEST(ColorTest, NamedColoursAndAlpha)
{
    EXPECT_EQ(Color::clearColor().rgba32(), 0x00000000u);
    EXPECT_EQ(Color::whiteColor().rgba32(), 0xFFFFFFFFu);
    EXPECT_EQ(Color::blackColor().rgba32(), 0x000000FFu);
    EXPECT_EQ(Color::redColor().rgba32(), 0xFF0000FFu);
    // 0.5 * 255 is 127.5, which rounds up to 128, or 0x80; a conversion that cut off the fraction
    // would give 0x7F.
    EXPECT_EQ(Color::grayColor().rgba32(), 0x808080FFu);
    EXPECT_EQ(Color::darkGrayColor().rgba32(), 0x555555FFu);
    EXPECT_EQ(Color::lightGrayColor().rgba32(), 0xAAAAAAFFu);
    EXPECT_EQ(Color::blueColor().withAlpha(0.5).rgba32(), 0x0000FF80u);
    EXPECT_TRUE(Color::redColor().withAlpha(0).isClear());
    // 2 is held to 1 and gives FF, -1 is held to 0 and gives 00.
    EXPECT_EQ((Color { 2, -1, 0.5, 1 }).rgba32(), 0xFF0080FFu) << "components are clamped to bytes";
}

}  // namespace

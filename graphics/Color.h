#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace graphics {

// A colour as red, green, blue and alpha components from 0 to 1 (not premultiplied).
// Components outside 0..1 are kept as given and clamped where the colour is drawn.
struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    // The opaque colour of a 24-bit number 0xRRGGBB; bits above the lowest 24 are ignored.
    static Color fromRGB(uint32_t rgb);
    // 0-255 components (not clamped).
    static Color fromBytes(double red, double green, double blue, double alpha = 255);
    // "#RRGGBB", "RRGGBB", "0xRRGGBB" (opaque) and "#RRGGBBAA", "RRGGBBAA", "0xRRGGBBAA" (with
    // alpha); hexadecimal digits in either case; surrounding white space is ignored. Any other
    // text answers nothing.
    static std::optional<Color> fromHexText(std::string_view text);
    // Four numbers 0 to 255 joined by ":" in the order alpha, red, green, blue ("255:0:128:255").
    // Each part is read as a decimal number in the C locale from its start (0 when it starts with
    // no number) and held to 0..255; a text without exactly four parts answers nothing.
    static std::optional<Color> fromARGBText(std::string_view text);

    static Color clearColor() { return { 0, 0, 0, 0 }; }
    static Color whiteColor() { return { 1, 1, 1, 1 }; }
    static Color blackColor() { return { 0, 0, 0, 1 }; }
    static Color grayColor() { return { 0.5, 0.5, 0.5, 1 }; }
    static Color lightGrayColor() { return { 2.0 / 3, 2.0 / 3, 2.0 / 3, 1 }; }
    static Color darkGrayColor() { return { 1.0 / 3, 1.0 / 3, 1.0 / 3, 1 }; }
    static Color redColor() { return { 1, 0, 0, 1 }; }
    static Color greenColor() { return { 0, 1, 0, 1 }; }
    static Color blueColor() { return { 0, 0, 1, 1 }; }
    static Color cyanColor() { return { 0, 1, 1, 1 }; }
    static Color yellowColor() { return { 1, 1, 0, 1 }; }
    static Color magentaColor() { return { 1, 0, 1, 1 }; }
    static Color orangeColor() { return { 1, 0.5, 0, 1 }; }
    static Color purpleColor() { return { 0.5, 0, 0.5, 1 }; }
    static Color brownColor() { return { 0.6, 0.4, 0.2, 1 }; }

    Color withAlpha(double a) const { return { red, green, blue, a }; }
    // The components as 0-255 bytes, clamped and rounded.
    uint32_t rgba32() const;  // 0xRRGGBBAA
    bool isClear() const { return alpha <= 0; }

    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace graphics

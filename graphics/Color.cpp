/*
 * Reads colours from hexadecimal or colon-separated text and packs them into 32 bits. Both readers
 * collect byte values from 0 to 255 and pass them through fromBytes, which scales them to 0..1;
 * rgba32 goes the other way through toByte. Malformed hexadecimal text gives no colour, while an
 * unreadable number between colons counts as 0.
 */
#include "graphics/Color.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace graphics {

namespace {

std::string_view trimmed(std::string_view text)
{
    auto isSpace
        = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == '\v'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The number at the start of the text (after white space), 0 when there is none.
double leadingNumber(std::string_view text)
{
    text = trimmed(text);
    // std::from_chars accepts a minus sign but no plus sign, so a plus is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // Text after the number is ignored, so "12px" gives 12; a number out of range, infinite or NaN
    // gives 0.
    if (error != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

uint32_t toByte(double component)
{
    // Written as a negation so that NaN also becomes 0 and never reaches the conversion.
    if (!(component > 0)) return 0;
    if (component >= 1) return 255;
    return static_cast<uint32_t>(std::lround(component * 255));
}

}  // namespace

Color Color::fromRGB(uint32_t rgb)
{
    return fromBytes((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Color Color::fromBytes(double red, double green, double blue, double alpha)
{
    return { red / 255, green / 255, blue / 255, alpha / 255 };
}

std::optional<Color> Color::fromHexText(std::string_view text)
{
    text = trimmed(text);
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.remove_prefix(2);
    // The prefix is gone by now, so the three-digit short form is refused, and eight digits just
    // fill the 32-bit value.
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char ch : text) {
        int digit;
        if (ch >= '0' && ch <= '9')
            digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f')
            digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F')
            digit = ch - 'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | static_cast<uint32_t>(digit);
    }
    if (text.size() == 6) return fromRGB(value);
    // Alpha comes last here but first in fromARGBText: "#FF000080" is red 255 with alpha 128.
    return fromBytes((value >> 24) & 0xFF, (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::optional<Color> Color::fromARGBText(std::string_view text)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t colon = text.find(':', start);
        if (colon == std::string_view::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        // Empty parts are kept, so "255:0::7" still has four components and its green is 0.
        parts.push_back(text.substr(start, colon - start));
        start = colon + 1;
    }
    if (parts.size() != 4) return std::nullopt;
    // Each component is a byte: a text outside 0..255 is held to it, so no component leaves 0..1.
    auto component = [&parts](size_t i) { return std::clamp(leadingNumber(parts[i]), 0.0, 255.0); };
    return fromBytes(component(1), component(2), component(3), component(0));
}

uint32_t Color::rgba32() const
{
    // toByte never exceeds 255, so the shifted bytes cannot overlap; red ends up in the highest
    // one.
    return toByte(red) << 24 | toByte(green) << 16 | toByte(blue) << 8 | toByte(alpha);
}

}  // namespace graphics

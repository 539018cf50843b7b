/*
 * Turns raw UTF-8 into a bounded line of text: screenText decodes one code point at a time,
 * replaces or skips it, and encodes the rest again with append. Malformed input does not stop the
 * loop, since decode moves on by at least one byte.
 */
#include "shell/ScreenText.h"

#include <cstdint>

namespace {

// The code point starting at `text[i]` and its length in bytes; U+FFFD and one byte when the
// sequence is malformed (overlong, surrogate, beyond U+10FFFF or cut short).
std::pair<char32_t, std::size_t> decode(std::string_view text, std::size_t i)
{
    constexpr std::pair<char32_t, std::size_t> bad { 0xFFFD, 1 };
    const auto byte = [&](std::size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) return { lead, 1 };
    std::size_t length;
    char32_t cp;
    char32_t minimum;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return bad;
    }
    if (i + length > text.size()) return bad;
    // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and then 0x20AC.
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return bad;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // The minimum catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return bad;
    return { cp, length };
}

void append(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

bool breaksLine(char32_t cp)
{
    return cp == U'\t' || cp == U'\n' || cp == U'\r' || cp == 0x2028 || cp == 0x2029;
}

bool isDropped(char32_t cp)
{
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

}  // namespace

std::string screenText(std::string_view text, std::size_t maxCodePoints)
{
    std::string out;
    out.reserve(text.size() < 4 * maxCodePoints ? text.size() : 4 * maxCodePoints);
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size() && count < maxCodePoints;) {
        auto [cp, length] = decode(text, i);
        i += length;
        // Tab, line feed and carriage return are also below 0x20, so this test must come before
        // isDropped or words would run together. Each gives its own blank: CR LF becomes two.
        if (breaksLine(cp)) {
            cp = U' ';
        } else if (isDropped(cp)) {
            continue;
        }
        append(out, cp);
        // Only code points that were written count towards the limit; dropped ones do not.
        ++count;
    }
    return out;
}

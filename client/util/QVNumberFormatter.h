#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number formatting and parsing with one shared formatter per style, made on first use and kept
// for the life of the process; each call holds that formatter's lock, since a formatter must not
// be used by two threads at once. Safe from any thread.
//
// Numbers on the wire are read in the C locale whatever the user's locale: the decimal style parses
// plain decimal text only ("54,5" is no number).
class QVNumberFormatter {
public:
    enum Style { Decimal = 1, Currency = 2, Percent = 3, Scientific = 4, SpellOut = 5 };

    // The number formatted in that style; nothing for a style other than 1 to 5.
    static std::optional<std::string> stringWithNumberStyle(double number, int style);
    // The text parsed in that style; nothing when it does not parse or the style is not 1 to 5.
    static std::optional<double> numberWithString(std::string_view text, int style);

    // The decimal-style number truncated toward zero, saturated to the range of the type; 0 when
    // there is no number.
    static int64_t integerWithString(std::optional<std::string_view> text);
    // The leading integer of the text (blanks, an optional sign and decimal digits; the rest is
    // ignored), saturated; 0 when there is none.
    static int64_t leadingIntegerOfString(std::string_view text);
    // The leading floating-point number of the text (blanks, then the longest number); 0 when none.
    static double leadingDoubleOfString(std::string_view text);
    // A double truncated toward zero and saturated into 32 or 64 bits (0 for not-a-number).
    static int64_t saturatedInt64(double value);
    static int32_t saturatedInt32(int64_t value);
};

#include "client/util/QVNumberFormatter.h"

#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace {

struct SharedFormatter {
    std::mutex lock;
    UNumberFormat* formatter = nullptr;  // guarded by lock; made once, never closed
    bool failed = false;  // guarded by lock
};

SharedFormatter* sharedFormatter(int style)
{
    static SharedFormatter formatters[5];
    if (style < 1 || style > 5) return nullptr;
    return &formatters[style - 1];
}

// Made under the formatter's own lock, which the caller holds.
UNumberFormat* formatterLocked(SharedFormatter& shared, int style)
{
    if (!shared.formatter && !shared.failed) {
        UErrorCode status = U_ZERO_ERROR;
        shared.formatter = unum_open(UNumberFormatStyle(style), nullptr, 0, "en_US_POSIX", nullptr, &status);
        if (U_FAILURE(status)) {
            if (shared.formatter) unum_close(shared.formatter);
            shared.formatter = nullptr;
            shared.failed = true;
        }
    }
    return shared.formatter;
}

std::string_view trimmedView(std::string_view text)
{
    const char* blanks = " \t\n\r\v\f";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::optional<double> parseDecimal(std::string_view text)
{
    text = trimmedView(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        bool allowed = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == 'E' || c == '+';
        if (!allowed) return std::nullopt;  // no "inf", "nan", hex or grouping
    }
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> QVNumberFormatter::stringWithNumberStyle(double number, int style)
{
    SharedFormatter* shared = sharedFormatter(style);
    if (!shared) return std::nullopt;
    std::lock_guard guard(shared->lock);
    UNumberFormat* formatter = formatterLocked(*shared, style);
    if (!formatter) return std::nullopt;
    UChar buffer[256];
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = unum_formatDouble(formatter, number, buffer, 256, nullptr, &status);
    if (U_FAILURE(status) || length > 256) return std::nullopt;
    char utf8[1024];
    int32_t utf8Length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(utf8, sizeof utf8, &utf8Length, buffer, length, &status);
    if (U_FAILURE(status) || utf8Length > int32_t(sizeof utf8)) return std::nullopt;
    return std::string(utf8, size_t(utf8Length));
}

std::optional<double> QVNumberFormatter::numberWithString(std::string_view text, int style)
{
    SharedFormatter* shared = sharedFormatter(style);
    if (!shared) return std::nullopt;
    if (style == Decimal) return parseDecimal(text);  // the wire's numbers: C locale, no formatter state needed
    if (text.size() > 4096) return std::nullopt;
    UChar buffer[4096];
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(buffer, 4096, &length, text.data(), int32_t(text.size()), &status);
    if (U_FAILURE(status) || length > 4096 || length == 0) return std::nullopt;
    std::lock_guard guard(shared->lock);
    UNumberFormat* formatter = formatterLocked(*shared, style);
    if (!formatter) return std::nullopt;
    int32_t position = 0;
    status = U_ZERO_ERROR;
    double value = unum_parseDouble(formatter, buffer, length, &position, &status);
    if (U_FAILURE(status) || position != length) return std::nullopt;
    return value;
}

int64_t QVNumberFormatter::saturatedInt64(double value)
{
    if (std::isnan(value)) return 0;
    if (value >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (value <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return int64_t(value);
}

int32_t QVNumberFormatter::saturatedInt32(int64_t value)
{
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}

int64_t QVNumberFormatter::integerWithString(std::optional<std::string_view> text)
{
    if (!text) return 0;
    auto number = numberWithString(*text, Decimal);
    return number ? saturatedInt64(*number) : 0;
}

int64_t QVNumberFormatter::leadingIntegerOfString(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        int digit = text[i] - '0';
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
            saturated = true;
            break;
        }
        value = value * 10 + digit;
    }
    if (saturated) return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return negative ? -value : value;
}

double QVNumberFormatter::leadingDoubleOfString(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    text.remove_prefix(i);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()
        || !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '-' || text.front() == '.'))
        return 0;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

/*
 * Reduces values from a peer to a narrow form or refuses them: a URI passes or fails whole, a
 * position falls back to "0", a random number to nothing. The overloads taking a Value sort by
 * type first and send a string through the same check as plain text.
 */
#include "multiscreen/MSEPeerInput.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Call only after isHex() has accepted the character; the last line assumes A to F.
int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// RFC 3986 path characters (unreserved, sub-delims, ":", "@") and "/"; "%" is checked on its own.
bool isPathChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // strchr also matches the terminator, so a NUL byte has to be excluded.
    return std::strchr("-._~!$&'()*+,;=:@/", c) != nullptr && c != '\0';
}

std::string wholeSeconds(double v)
{
    if (v == -1.0) return "-1";
    // The + 1.0 lets 1000000000.5 through, to be truncated to 1000000000. The range test must
    // precede the cast, which is undefined for values int64_t cannot hold.
    if (!std::isfinite(v) || v < 0 || v >= MSEPeerInput::kMaxPosition + 1.0) return "0";
    return std::to_string(static_cast<int64_t>(v));  // truncated; "-0" cannot come out
}

}  // namespace

bool MSEPeerInput::isPlainBackOfficePath(std::string_view uri)
{
    if (uri.empty() || uri.size() > kMaxUriLength || uri[0] != '/') return false;
    if (uri.size() > 1 && uri[1] == '/') return false;  // "//host/..." names another server
    if (uri.find("..") != std::string_view::npos || uri.find("://") != std::string_view::npos) return false;
    for (size_t i = 0; i < uri.size(); ++i) {
        char c = uri[i];
        if (c == '%') {
            // Both digits must exist: in "/vod%2" the percent is at 4, and 4 + 2 reaches the size,
            // 6.
            if (i + 2 >= uri.size()) return false;
            if (!isHex(uri[i + 1]) || !isHex(uri[i + 2])) return false;
            // %2e gives 2 * 16 + 14 = 46, a dot, which may not come escaped.
            int byte = hexValue(uri[i + 1]) * 16 + hexValue(uri[i + 2]);
            if (byte == 0 || byte == '.' || byte == '/' || byte == '\\' || byte < 0x20 || byte == 0x7F) return false;
            i += 2;
            continue;
        }
        if (!isPathChar(c)) return false;
    }
    return true;
}

std::string MSEPeerInput::position(std::string_view text)
{
    if (text.empty()) return "0";
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12abc" parses as 12 but stops at "a".
    if (ec != std::errc() || end != text.data() + text.size()) return "0";
    return wholeSeconds(v);
}

std::string MSEPeerInput::position(const platform::Value& value)
{
    if (auto text = value.string()) return position(std::string_view(*text));
    if (value.isNumber()) return wholeSeconds(*value.asReal());
    return "0";
}

std::optional<std::string> MSEPeerInput::randomNumber(std::string_view text)
{
    if (text.empty() || text.size() > kMaxRandomNumberDigits) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    return std::string(text);
}

std::optional<std::string> MSEPeerInput::randomNumber(const platform::Value& value)
{
    if (auto text = value.string()) return randomNumber(std::string_view(*text));
    if (value.isInteger()) {
        int64_t n = *value.asInteger();
        if (n < 0 || n > 9'999'999'999) return std::nullopt;
        return std::to_string(n);
    }
    return std::nullopt;
}

std::string MSEPeerInput::printable(std::string_view text, size_t limit)
{
    std::string out;
    out.reserve(std::min(text.size(), limit));
    for (char c : text) {
        if (out.size() >= limit) break;
        // Unsigned, since with a signed char the bytes above 0x7F would compare as below 0x20 and
        // be lost.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) continue;
        out.push_back(c);
    }
    return out;
}

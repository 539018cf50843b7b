/*
 * Builds URL text from checked parts and percent-encodes bytes that may not stand as they are.
 * make() draws on the rest: it tests the host with isHost and the path by running it through
 * escapeForSending, then joins the parts. The functions keep no state between calls, and the
 * checks signal bad input by false or an empty optional.
 */
#include "platform/URL.h"

#include <cstring>

#include <arpa/inet.h>

namespace platform {

namespace {

constexpr const char* kHexDigits = "0123456789ABCDEF";
constexpr size_t kMaxHostName = 253;
constexpr size_t kMaxLabel = 63;

bool isAsciiLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool isUnreserved(unsigned char c)
{
    return isAsciiLetterOrDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The byte is unsigned so that non-ASCII values index the table correctly: 0xC3 gives digits 12
// and 3, hence "%C3".
void appendEscape(std::string& out, unsigned char c)
{
    out.push_back('%');
    out.push_back(kHexDigits[c >> 4]);
    out.push_back(kHexDigits[c & 15]);
}

bool isAddress(int family, std::string_view text)
{
    if (text.empty() || text.size() > 45) return false;  // the longest IPv6 text form
    // inet_pton needs a terminated string, which a string_view does not promise; 45 characters and
    // the NUL fill the buffer.
    char buffer[46];
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    unsigned char address[16];
    return inet_pton(family, buffer, address) == 1;
}

bool isHostName(std::string_view text)
{
    if (text.empty() || text.size() > kMaxHostName) return false;
    std::string_view last;
    size_t start = 0;
    // Using <= rather than < lets a trailing dot yield a final empty label: in "a." start reaches
    // 2, the size, and the name is refused.
    while (start <= text.size()) {
        size_t dot = text.find('.', start);
        if (dot == std::string_view::npos) dot = text.size();
        std::string_view label = text.substr(start, dot - start);
        if (label.empty() || label.size() > kMaxLabel || label.front() == '-' || label.back() == '-') return false;
        for (unsigned char c : label) {
            if (!isAsciiLetterOrDigit(c) && c != '-') return false;
        }
        last = label;
        start = dot + 1;
    }
    // A name whose last label is a number reads as an IPv4 address to resolvers ("1.2.3", "127.1"):
    // only the dotted-decimal form checked above is taken.
    for (unsigned char c : last) {
        if (c < '0' || c > '9') return true;
    }
    return false;
}

}  // namespace

std::string URL::encodeComponent(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (isUnreserved(c))
            out.push_back(char(c));
        else
            appendEscape(out, c);
    }
    return out;
}

std::string URL::escapeForSending(std::string_view url)
{
    static const char* allowed = "-._~:/?#[]@!$&'()*+,;=";
    std::string out;
    out.reserve(url.size());
    for (size_t i = 0; i < url.size(); ++i) {
        const auto c = static_cast<unsigned char>(url[i]);
        // strchr also matches the terminating NUL of its string, so a zero byte is kept out of
        // that test and gets escaped.
        if (isAsciiLetterOrDigit(c) || (c != 0 && std::strchr(allowed, c))) {
            out.push_back(char(c));
        } else if (c == '%' && i + 2 < url.size() && isHexDigit(url[i + 1]) && isHexDigit(url[i + 2])) {
            out.push_back('%');  // an escape made when the URL was built: never escaped twice
        } else {
            appendEscape(out, c);
        }
    }
    return out;
}

bool URL::isHost(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        return isAddress(AF_INET6, text.substr(1, text.size() - 2));
    return isAddress(AF_INET, text) || isAddress(AF_INET6, text) || isHostName(text);
}

std::optional<uint16_t> URL::port(std::string_view text)
{
    // Five digits at most keep value under 100000, so it cannot overflow; "65536" gets through the
    // loop and fails the range check.
    if (text.empty() || text.size() > 5 || text.front() == '0') return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + unsigned(c - '0');
    }
    if (value > 65535) return std::nullopt;
    return uint16_t(value);
}

std::optional<std::string> URL::make(
    std::string_view scheme, std::string_view host, uint16_t port, std::string_view path)
{
    if (scheme != "http" && scheme != "https") return std::nullopt;
    if (!isHost(host)) return std::nullopt;
    // A path that escaping would change is refused, not repaired: "/a b" fails, "/a%20b" passes.
    // "?" and "#" count as allowed here.
    if (path.empty() || path.front() != '/' || escapeForSending(path) != path) return std::nullopt;
    std::string url(scheme);
    url += "://";
    const bool bareIPv6 = host.find(':') != std::string_view::npos && host.front() != '[';
    if (bareIPv6) url += '[';
    url += host;
    if (bareIPv6) url += ']';
    if (port != 0) url += ":" + std::to_string(port);
    url += path;
    return url;
}

}  // namespace platform

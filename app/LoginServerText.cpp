/*
 * Turns the text of the server field into a server, host and port, or into the number of the alert
 * to show. parse() strips the scheme, splits the rest at colons and then checks host and port in
 * turn; the first rule broken decides the alert. The loopback check is separate and takes a bare
 * host, such as the one parse() returns. Nothing is kept between calls.
 */
#include "app/LoginServerText.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <arpa/inet.h>

namespace {

// The prefix must be given in lower case, since only the text is lowered. The length test comes
// first because the comparison reads as many characters as the prefix has.
bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(),
        [](char lowerPrefix, char c) { return std::tolower(static_cast<unsigned char>(c)) == lowerPrefix; });
}

// An empty text does not count as digits, which is how "tv.example:" is refused with 3.
bool allDigits(const std::string& text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// Gives at least one part and keeps empty ones: "" gives one empty part, "a:" gives "a" and "".
// parse() may therefore read the first part without a check.
std::vector<std::string> splitAtColons(const std::string& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t colon; (colon = text.find(':', start)) != std::string::npos; start = colon + 1)
        parts.push_back(text.substr(start, colon - start));
    parts.push_back(text.substr(start));
    return parts;
}

// Leaves server, host and port empty, so a refused text hands out no half-read values.
LoginServerText::Parsed refused(int alertType)
{
    LoginServerText::Parsed parsed;
    parsed.serverConfigurationAlert = alertType;
    return parsed;
}

}  // namespace

LoginServerText::Parsed LoginServerText::parse(const std::string& text)
{
    if (text.empty()) return refused(1);
    std::string scheme = "https";
    std::string rest = text;
    if (startsWithNoCase(text, "http://")) {
        scheme = "http";
        rest = text.substr(7);
    } else if (startsWithNoCase(text, "https://")) {
        rest = text.substr(8);
    }
    // The scheme's own ":" is gone: what is left is the host and at most one port.
    const std::vector<std::string> parts = splitAtColons(rest);
    // Checked before the host, so "[::1]:4446", which falls into four parts, gets the generic
    // alert.
    if (parts.size() > 2) return refused(kAnyServerConfigurationError);
    const std::string& host = parts[0];
    if (host.empty()) return refused(1);
    const bool badCharacter = std::any_of(host.begin(), host.end(), [](char c) {
        return c == '/' || c == '?' || c == '#' || c == '@' || std::isspace(static_cast<unsigned char>(c));
    });
    if (badCharacter) return refused(kAnyServerConfigurationError);

    Parsed parsed;
    parsed.server = scheme + "://" + host;
    parsed.host = host;
    if (parts.size() == 1) {
        parsed.port = scheme == "http" ? kHttpDefaultPort : kHttpsDefaultPort;
        return parsed;
    }
    parsed.explicitPort = true;
    const std::string& port = parts[1];
    // Only a minus followed by digits counts as out of range; a lone "-" goes on to the digit
    // check and gets 3.
    const bool negative = port.size() > 1 && port[0] == '-' && allDigits(port.substr(1));
    if (negative) return refused(4);
    if (!allDigits(port)) return refused(3);
    // Drops leading zeros, "08080" to "8080". A port of nothing but zeros has no such position and
    // counts as 0.
    const auto firstNonZero = port.find_first_not_of('0');
    if (firstNonZero == std::string::npos) return refused(3);
    const std::string digits = port.substr(firstNonZero);
    // The length is tested first, because std::stol throws on a number too long for a long. Five
    // digits fit: "70000" is converted and then refused.
    if (digits.size() > 5 || std::stol(digits) > 65535) return refused(4);
    parsed.port = digits;
    return parsed;
}

bool LoginServerText::isLoopbackHost(const std::string& host)
{
    std::string lower(host.size(), '\0');
    std::transform(host.begin(), host.end(), lower.begin(),
        [](char c) { return char(std::tolower(static_cast<unsigned char>(c))); });
    if (lower == "localhost" || lower == "localhost.") return true;
    in_addr v4 {};
    if (inet_pton(AF_INET, lower.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    std::string bare = lower;
    // inet_pton does not accept the brackets that a URL puts around an IPv6 address.
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    in6_addr v6 {};
    return inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

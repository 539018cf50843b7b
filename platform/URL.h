#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The one place where URL text is made or checked: the percent-encoding of a component, the
// escaping of a whole URL before it is sent, and the checks on a host and a port that come from
// outside. A URL is built from checked parts, never by joining outside text into it.
class URL {
public:
    // `text` as one query or form value (or name, or path segment): the unreserved characters
    // (ASCII letters, digits, "-", ".", "_", "~") stay, every other byte becomes "%XX" (upper-case
    // hexadecimal), UTF-8 byte by byte.
    static std::string encodeComponent(std::string_view text);

    // A whole URL escaped for sending: what may stand in a URL stays (ASCII letters, digits and
    // "-._~:/?#[]@!$&'()*+,;="), an escape "%XX" already made when the URL was built stays as it is
    // (never escaped twice), and every other byte (a lone "%", blanks, quotes, braces, non-ASCII)
    // becomes "%XX".
    static std::string escapeForSending(std::string_view url);

    // Whether `text` names a host and nothing else: a host name (labels of ASCII letters, digits and
    // "-", none empty, none starting or ending with "-", at most 63 bytes each and 253 in all, the
    // last not all digits), a dotted-decimal IPv4 address, or an IPv6 address (bare or in
    // brackets). A port, a path, user info, escapes, blanks or control characters make it no host.
    static bool isHost(std::string_view text);

    // The port a text names: 1 to 65535 in decimal digits only (no sign, blank or leading zero);
    // nothing otherwise.
    static std::optional<uint16_t> port(std::string_view text);

    // "scheme://host[:port]path" from parts that pass the checks above: the scheme "http" or
    // "https", `isHost(host)` (an IPv6 address is put in brackets), port 0 for none, and a path that
    // starts with "/" and needs no escaping; nothing otherwise.
    static std::optional<std::string> make(
        std::string_view scheme, std::string_view host, uint16_t port, std::string_view path);
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.h"

// Checks on the values a paired screen sends, before the tablet acts on them or logs them.
class MSEPeerInput {
public:
    static constexpr size_t kMaxUriLength = 2048;
    static constexpr size_t kMaxRandomNumberDigits = 10;
    static constexpr int64_t kMaxPosition = 1'000'000'000;  // seconds

    // Whether a pushed get URI is a plain back-office path: it starts with one "/", holds only path
    // characters, no "..", "?", "#", "\", "://", whitespace or control characters, no "%00" and no
    // percent-escape of ".", "/" or "\" (so "/%2e%2e/" cannot stand for ".."), at most 2,048 bytes.
    static bool isPlainBackOfficePath(std::string_view uri);

    // A pushed start position: "-1" (the item's own bookmark) or a number from 0 to kMaxPosition
    // truncated to whole seconds and printed as a plain integer, from a JSON number or its text;
    // anything else ("-0" reads 0, "1e308" is out of range) gives "0".
    static std::string position(const platform::Value& value);
    static std::string position(std::string_view text);

    // A random number to echo: a string of 1 to 10 digits, or a JSON integer 0 to 9999999999 as its
    // text; anything else gives nothing.
    static std::optional<std::string> randomNumber(const platform::Value& value);
    static std::optional<std::string> randomNumber(std::string_view text);

    // The text with control characters (and DEL) removed, at most `limit` bytes, for log lines.
    static std::string printable(std::string_view text, size_t limit = 512);
};

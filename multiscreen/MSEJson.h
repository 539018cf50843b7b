#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/Value.h"

// The JSON of the multiscreen transports, on the platform's JSON: peer text is parsed without
// exceptions, nested at most 64 deep, and a message must be a JSON object; objects are written
// compactly. Every member is type-checked by its reader.
class MSEJson {
public:
    // The object the text holds, or nothing when the text is no JSON object (or not UTF-8).
    static std::optional<platform::Value::Dictionary> parseObject(std::string_view text);
    // Any JSON value (used for reply bodies whose top level may be an array).
    static std::optional<platform::Value> parse(std::string_view text);
    // Compact JSON text; an error for values JSON cannot carry (data, objects, text that is not
    // UTF-8, reals that are not finite).
    static platform::Result<std::string> serialize(const platform::Value::Dictionary& object);

    static bool isValidUTF8(std::string_view text);
};

/*
 * Passes JSON work to the platform's parser and serializer, adding the depth limit and the demand
 * for an object at top level; the UTF-8 check is done by hand, byte by byte.
 */
#include "multiscreen/MSEJson.h"

#include "platform/Json.h"

using platform::Value;

namespace {
constexpr size_t kMaxDepth = 64;  // deeper than any message of the protocol
}

bool MSEJson::isValidUTF8(std::string_view text)
{
    size_t i = 0;
    const size_t n = text.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end is
        // refused rather than read past.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses overlong forms: C0 AF decodes to 0x2F, which fits in one byte.
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
        // Surrogates and values above the Unicode range are refused even when their bytes are well
        // formed.
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<Value> MSEJson::parse(std::string_view text)
{
    auto value = platform::Json::parse(text, kMaxDepth);
    if (!value) return std::nullopt;
    return std::move(*value);
}

std::optional<Value::Dictionary> MSEJson::parseObject(std::string_view text)
{
    auto value = parse(text);
    // An array or a plain number parses but is refused here.
    if (!value || !value->isDictionary()) return std::nullopt;
    return std::move(*value->dictionary());
}

platform::Result<std::string> MSEJson::serialize(const Value::Dictionary& object)
{
    return platform::Json::serialize(Value(object));
}

#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/Result.h"
#include "platform/Value.h"

namespace platform {

inline constexpr const char* kPropertyListErrorDomain = "PlatformPropertyListErrorDomain";
enum PropertyListErrorCode : int64_t {
    kPropertyListErrorMalformed = 1,  // not a property list, or one libplist cannot read
    kPropertyListErrorTooLarge = 2,  // beyond the byte limit
    kPropertyListErrorTooDeep = 3,  // nesting beyond the depth limit
    kPropertyListErrorTooMany = 4,  // more values than the node limit (shared objects count once per use)
    kPropertyListErrorUnwritable = 5,  // a null or object value, or a date outside the format's range
};

enum class PropertyListFormat { Xml, Binary };

// Bounds checked on the raw bytes before libplist sees them: libplist parses recursively and expands
// every reference of a binary plist, so a deep or self-multiplying document would exhaust the stack
// or the memory.
struct PropertyListLimits {
    size_t maxBytes = 16 * 1024 * 1024;
    size_t maxDepth = 256;  // containers inside containers; a flat dictionary has depth 1
    size_t maxNodes = 1 << 20;  // values after expansion of shared references
    // The text and data of every value, keys included, once read (a binary list can name one long
    // string many times), at most this multiple of the bytes read; 0: no bound but the others.
    size_t maxExpansion = 0;
};

// Property lists (XML and binary) as Values. Dictionaries, arrays, strings, integers, reals,
// booleans, dates and data map one to one; a keyed-archive UID reads as an integer. Integers are
// 64-bit: an unsigned value above INT64_MAX reads as its two's-complement negative. Dates keep
// microseconds in binary; XML keeps whole seconds (the format's own resolution).
class PropertyList {
public:
    static Result<Value> read(std::string_view bytes, const PropertyListLimits& limits = {});
    static Result<std::string> write(const Value& value, PropertyListFormat format);

    static Result<Value> readFile(const std::filesystem::path& path, const PropertyListLimits& limits = {});
    // Written atomically; nothing is written when the value cannot be represented.
    static Result<void> writeFile(
        const std::filesystem::path& path, const Value& value, PropertyListFormat format, mode_t mode = 0644);
};

}  // namespace platform

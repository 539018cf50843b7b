#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Result.h"
#include "platform/Value.h"

namespace platform {

inline constexpr const char* kJsonErrorDomain = "PlatformJSONErrorDomain";
enum JsonErrorCode : int64_t {
    kJsonErrorMalformed = 1,  // not JSON: syntax, truncation, trailing text, invalid UTF-8
    kJsonErrorTooDeep = 2,  // arrays and objects nested beyond the limit
    kJsonErrorUnwritable = 3,  // a value JSON cannot carry (data, object, NaN, infinity, bad UTF-8)
};

// JSON text <-> Value. Reading: objects become dictionaries (a repeated key keeps its last value),
// integers stay integers (an unsigned number beyond INT64_MAX becomes a real), any value may stand
// at the top. Writing: dates become numbers of seconds since 1970; data and object references are
// refused rather than given an encoding the peer would have to guess; dictionary keys come out sorted.
// Nothing throws.
class Json {
public:
    static constexpr size_t kDefaultMaxDepth = 256;

    static Result<Value> parse(std::string_view text, size_t maxDepth = kDefaultMaxDepth);
    // Whether arrays and objects in the text nest at most `maxDepth` deep (strings are skipped), told
    // without parsing: code that walks a parsed document recursively checks the text first.
    static bool nestingWithin(std::string_view text, size_t maxDepth);
    // Compact text, or indented by `indent` blanks when `indent` > 0.
    static Result<std::string> serialize(const Value& value, int indent = 0);
};

}  // namespace platform

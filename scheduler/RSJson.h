#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// Reading the remote scheduler's JSON without trusting it: parsing never throws, and every member
// is type-checked before it is read. A member of another type than expected reads as missing.
class RSJson {
public:
    using json = nlohmann::json;

    // The parsed document, or nothing for a text that is not JSON (an empty text included) or that
    // nests deeper than 64 levels.
    static std::optional<json> parse(std::string_view text);

    // The member `key` of `object` when `object` is an object holding one, else null.
    static const json* member(const json& object, const char* key);
    // The member when it is an object, else null.
    static const json* objectMember(const json& object, const char* key);
    static std::optional<std::string> stringMember(const json& object, const char* key);
    static std::optional<double> numberMember(const json& object, const char* key);
    // The decimal text of a number member (integers without fraction), else nothing.
    static std::optional<std::string> numberTextMember(const json& object, const char* key);
    // A number as its decimal text or a string unchanged; anything else gives nothing.
    static std::optional<std::string> numberOrStringMember(const json& object, const char* key);
    // A boolean, or a number read as a boolean (non-zero is YES); anything else, absence included, is NO.
    static bool boolMember(const json& object, const char* key);
    // A member that may hold one object or an array of them: the objects, in order; other types and
    // non-object array elements are left out.
    static std::vector<const json*> objectElements(const json& object, const char* key);

    static std::optional<std::string> numberText(const json& value);
};

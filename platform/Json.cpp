/*
 * Converts between JSON text and Value by way of nlohmann's json tree. Reading scans the raw text
 * for nesting depth, parses it without exceptions, then copies the tree with toValue. Writing
 * builds a tree with toJson, which may refuse a value, and then dumps it. Both conversions
 * recurse, so both are bounded: the scan guards toValue, while toJson counts its own levels.
 * Failures come back as errors in the JSON domain, and no state is kept between calls.
 */
#include "platform/Json.h"

#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using nlohmann::json;

Error jsonError(int64_t code, const std::string& what)
{
    return Error(kJsonErrorDomain, code, { { kLocalizedDescriptionKey, Value(what) } });
}

Value toValue(const json& j)
{
    switch (j.type()) {
    case json::value_t::null:
        return Value();
    case json::value_t::boolean:
        return Value(j.get<bool>());
    case json::value_t::number_integer:
        return Value(j.get<int64_t>());
    case json::value_t::number_unsigned: {
        uint64_t u = j.get<uint64_t>();
        // The parser stores non-negative integers as unsigned, so a plain 5 arrives here and
        // becomes the integer 5. 18446744073709551615 is above INT64_MAX and becomes a real,
        // rounded to 2^64.
        if (u <= uint64_t(INT64_MAX)) return Value(int64_t(u));
        return Value(double(u));
    }
    case json::value_t::number_float:
        return Value(j.get<double>());
    case json::value_t::string:
        return Value(j.get_ref<const std::string&>());
    case json::value_t::array: {
        Value::Array array;
        array.reserve(j.size());
        for (const auto& item : j)
            array.push_back(toValue(item));
        return Value(std::move(array));
    }
    case json::value_t::object: {
        Value::Dictionary dict;
        for (const auto& [key, item] : j.items())
            dict.insert_or_assign(key, toValue(item));
        return Value(std::move(dict));
    }
    default:
        return Value();
    }
}

Result<json> toJson(const Value& value, size_t depth)
{
    // The top value is at depth 0, so with the limit of 256 a value at depth 257 is refused. This
    // bounds the recursion for values built in code, which no text scan has checked.
    if (depth > Json::kDefaultMaxDepth) return jsonError(kJsonErrorTooDeep, "value nested too deeply");
    auto number = [](double d) -> Result<json> {
        // Shared by reals and dates. Without this check the library would write NaN and infinity
        // as null, losing the value silently.
        if (!std::isfinite(d)) return jsonError(kJsonErrorUnwritable, "a number that is not finite has no JSON form");
        return json(d);
    };
    switch (value.type()) {
    case Value::Type::Null:
        return json(nullptr);
    case Value::Type::Bool:
        return json(*value.asBool());
    case Value::Type::Integer:
        return json(*value.asInteger());
    case Value::Type::Real:
        return number(*value.asReal());
    case Value::Type::String:
        return json(*value.string());
    case Value::Type::Date:
        return number(value.asDate()->secondsSince1970);
    case Value::Type::Data:
        return jsonError(kJsonErrorUnwritable, "data has no JSON form");
    case Value::Type::Object:
        return jsonError(kJsonErrorUnwritable, "an object reference has no JSON form");
    case Value::Type::Array: {
        json array = json::array();
        for (const auto& item : *value.array()) {
            auto converted = toJson(item, depth + 1);
            // The first item that cannot be converted ends the whole conversion; no partial array
            // is returned.
            if (!converted) return converted;
            array.push_back(std::move(converted.value()));
        }
        return array;
    }
    case Value::Type::Dictionary: {
        // The library keeps object keys in an ordered map, which is what sorts them in the output.
        json object = json::object();
        for (const auto& [key, item] : *value.dictionary()) {
            auto converted = toJson(item, depth + 1);
            if (!converted) return converted;
            object[key] = std::move(converted.value());
        }
        return object;
    }
    }
    return jsonError(kJsonErrorUnwritable, "unknown value type");
}

}  // namespace

Result<Value> Json::parse(std::string_view text, size_t maxDepth)
{
    // Must come before toValue, whose recursion goes as deep as the text nests.
    if (!Json::nestingWithin(text, maxDepth)) return jsonError(kJsonErrorTooDeep, "JSON nested too deeply");
    try {
        json parsed = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
        // With exceptions off, a syntax error shows only as a discarded tree.
        if (parsed.is_discarded()) return jsonError(kJsonErrorMalformed, "malformed JSON");
        return toValue(parsed);
    } catch (const std::exception& e) {  // allocation failures; parse errors do not throw here
        return jsonError(kJsonErrorMalformed, e.what());
    }
}

Result<std::string> Json::serialize(const Value& value, int indent)
{
    auto converted = toJson(value, 0);
    if (!converted) return converted.error();
    try {
        // The library puts line breaks in for an indent of 0, so 0 and below are mapped to -1, its
        // compact form. The strict handler throws on invalid UTF-8 instead of replacing or
        // dropping bytes.
        return converted->dump(indent > 0 ? indent : -1, ' ', /*ensure_ascii=*/false, json::error_handler_t::strict);
    } catch (const std::exception& e) {  // a string that is not UTF-8
        return jsonError(kJsonErrorUnwritable, e.what());
    }
}

bool Json::nestingWithin(std::string_view text, size_t maxDepth)
{
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so the quote in \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[[" fails at the second bracket; with maxDepth 0 only text without
            // arrays or objects passes.
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth test above keeps a stray closer from wrapping the unsigned counter.
            // Bracket kinds are not matched: "[}" passes here and is left for the parser to
            // reject.
            --depth;
        }
    }
    return true;
}

}  // namespace platform

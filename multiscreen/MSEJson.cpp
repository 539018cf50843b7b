#include "multiscreen/MSEJson.h"

#include <cmath>

#include <nlohmann/json.hpp>

using platform::Value;

namespace {

constexpr const char* kJsonErrorDomain = "MSEJsonErrorDomain";

Value fromJson(const nlohmann::json& j, int depth = 0)
{
    if (depth > 64) return Value();  // deeper than any message of the protocol
    switch (j.type()) {
    case nlohmann::json::value_t::boolean:
        return Value(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
        return Value(j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
        uint64_t u = j.get<uint64_t>();
        if (u <= uint64_t(INT64_MAX)) return Value(int64_t(u));
        return Value(double(u));
    }
    case nlohmann::json::value_t::number_float:
        return Value(j.get<double>());
    case nlohmann::json::value_t::string:
        return Value(j.get_ref<const std::string&>());
    case nlohmann::json::value_t::array: {
        Value::Array a;
        a.reserve(j.size());
        for (auto& e : j)
            a.push_back(fromJson(e, depth + 1));
        return Value(std::move(a));
    }
    case nlohmann::json::value_t::object: {
        Value::Dictionary d;
        for (auto it = j.begin(); it != j.end(); ++it)
            d[it.key()] = fromJson(it.value(), depth + 1);
        return Value(std::move(d));
    }
    default:
        return Value();
    }
}

bool toJson(const Value& v, nlohmann::json& out, std::string& problem, int depth)
{
    if (depth > 64) {
        problem = "nested too deeply";
        return false;
    }
    switch (v.type()) {
    case Value::Type::Null:
        out = nullptr;
        return true;
    case Value::Type::Bool:
        out = *v.asBool();
        return true;
    case Value::Type::Integer:
        out = *v.asInteger();
        return true;
    case Value::Type::Real:
        if (!std::isfinite(*v.asReal())) {
            problem = "number is not finite";
            return false;
        }
        out = *v.asReal();
        return true;
    case Value::Type::String:
        if (!MSEJson::isValidUTF8(*v.string())) {
            problem = "text is not UTF-8";
            return false;
        }
        out = *v.string();
        return true;
    case Value::Type::Array: {
        out = nlohmann::json::array();
        for (auto& e : *v.array()) {
            nlohmann::json item;
            if (!toJson(e, item, problem, depth + 1)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }
    case Value::Type::Dictionary: {
        out = nlohmann::json::object();
        for (auto& [key, e] : *v.dictionary()) {
            if (!MSEJson::isValidUTF8(key)) {
                problem = "key is not UTF-8";
                return false;
            }
            nlohmann::json item;
            if (!toJson(e, item, problem, depth + 1)) return false;
            out[key] = std::move(item);
        }
        return true;
    }
    default:
        problem = "value has no JSON form";
        return false;
    }
}

}  // namespace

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
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return false;
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

std::optional<Value> MSEJson::parse(std::string_view text)
{
    if (!isValidUTF8(text)) return std::nullopt;
    auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return fromJson(j);
}

std::optional<Value::Dictionary> MSEJson::parseObject(std::string_view text)
{
    auto value = parse(text);
    if (!value || !value->isDictionary()) return std::nullopt;
    return std::move(*value->dictionary());
}

platform::Result<std::string> MSEJson::serialize(const Value::Dictionary& object)
{
    nlohmann::json j;
    std::string problem;
    if (!toJson(Value(object), j, problem, 0))
        return platform::Error(kJsonErrorDomain, 1, { { platform::kLocalizedDescriptionKey, Value(problem) } });
    return j.dump();
}

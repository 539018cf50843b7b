/*
 * Reads the scheduler's JSON leniently: a missing member or one of the wrong type gives an empty
 * answer, not an exception. The typed readers go through member(), which also copes with a parent
 * that is no object. Pointers handed out refer into the parsed document, so it must outlive them
 * and stay unchanged.
 */
#include "scheduler/RSJson.h"

#include "platform/Json.h"

#include <cmath>
#include <cstdio>

namespace {

// The service's replies nest a few levels deep. A document nested much deeper is refused before it
// is parsed: printing or comparing such a value recurses once per level and would exhaust the stack.
constexpr int kMaxDepth = 64;

}  // namespace

std::optional<RSJson::json> RSJson::parse(std::string_view text)
{
    if (!platform::Json::nestingWithin(text, kMaxDepth)) return std::nullopt;
    // The last argument turns exceptions off; bad input then comes back as a discarded value,
    // tested next.
    auto document = json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return document;
}

const RSJson::json* RSJson::member(const json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    auto found = object.find(key);
    if (found == object.end()) return nullptr;
    return &*found;
}

const RSJson::json* RSJson::objectMember(const json& object, const char* key)
{
    auto value = member(object, key);
    return value && value->is_object() ? value : nullptr;
}

std::optional<std::string> RSJson::stringMember(const json& object, const char* key)
{
    auto value = member(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::optional<double> RSJson::numberMember(const json& object, const char* key)
{
    auto value = member(object, key);
    if (!value || !value->is_number()) return std::nullopt;
    double number = value->get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    return number;
}

std::optional<std::string> RSJson::numberText(const json& value)
{
    // The unsigned test comes first because is_number_integer() is also true for unsigned numbers,
    // and those above the int64_t limit would come out wrong.
    if (value.is_number_unsigned()) return std::to_string(value.get<uint64_t>());
    if (value.is_number_integer()) return std::to_string(value.get<int64_t>());
    if (!value.is_number_float()) return std::nullopt;
    double number = value.get<double>();
    if (!std::isfinite(number)) return std::nullopt;
    // Whole reals lose their fraction part, so 5.0 gives "5" and matches an id sent as an integer.
    // Below 9.0e15 a double holds every whole number exactly; 2.5 or 1e16 go on to the general
    // format.
    if (number == std::trunc(number) && std::fabs(number) < 9.0e15) return std::to_string(int64_t(number));
    char text[40];
    std::snprintf(text, sizeof text, "%.15g", number);  // the C locale: the wire never has a decimal comma
    return std::string(text);
}

std::optional<std::string> RSJson::numberTextMember(const json& object, const char* key)
{
    auto value = member(object, key);
    return value ? numberText(*value) : std::nullopt;
}

std::optional<std::string> RSJson::numberOrStringMember(const json& object, const char* key)
{
    auto value = member(object, key);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    return numberText(*value);
}

bool RSJson::boolMember(const json& object, const char* key)
{
    auto value = member(object, key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) return value->get<double>() != 0;
    return false;
}

// Treats a lone object as a list of one, so callers can loop over either form; array entries that
// are not objects are skipped.
std::vector<const RSJson::json*> RSJson::objectElements(const json& object, const char* key)
{
    std::vector<const json*> elements;
    auto value = member(object, key);
    if (!value) return elements;
    if (value->is_object()) {
        elements.push_back(value);
    } else if (value->is_array()) {
        for (auto& element : *value)
            if (element.is_object()) elements.push_back(&element);
    }
    return elements;
}

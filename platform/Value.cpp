/*
 * Reads and changes the dynamic value through std::get_if on its variant, so asking for the wrong
 * type gives an empty optional or a null pointer and never throws. The pointers and references
 * handed out point into the value itself and last only while it is neither reassigned nor
 * destroyed. Lookups that miss share one static null value, which lets them be chained without
 * checks.
 */
#include "platform/Value.h"

#include <cmath>

namespace platform {

std::optional<bool> Value::asBool() const
{
    if (auto b = std::get_if<bool>(&v_)) return *b;
    return std::nullopt;
}

std::optional<int64_t> Value::asInteger() const
{
    if (auto i = std::get_if<int64_t>(&v_)) return *i;
    if (auto d = std::get_if<double>(&v_)) {
        // The range is tested before the cast because converting a real outside int64_t is
        // undefined; 9.2e18 lies just below the limit of about 9.223e18. So 3.0 gives 3, while
        // 1.5, infinity and 1e19 give nothing.
        if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9.2e18 && *d <= 9.2e18) return int64_t(*d);
    }
    return std::nullopt;
}

std::optional<double> Value::asReal() const
{
    if (auto d = std::get_if<double>(&v_)) return *d;
    if (auto i = std::get_if<int64_t>(&v_)) return double(*i);
    return std::nullopt;
}

std::optional<Date> Value::asDate() const
{
    if (auto d = std::get_if<Date>(&v_)) return *d;
    return std::nullopt;
}

const std::string* Value::string() const
{
    return std::get_if<std::string>(&v_);
}
const Data* Value::data() const
{
    return std::get_if<Data>(&v_);
}
const Value::Array* Value::array() const
{
    return std::get_if<Array>(&v_);
}
Value::Array* Value::array()
{
    return std::get_if<Array>(&v_);
}
const Value::Dictionary* Value::dictionary() const
{
    return std::get_if<Dictionary>(&v_);
}
Value::Dictionary* Value::dictionary()
{
    return std::get_if<Dictionary>(&v_);
}
const ObjectRef* Value::object() const
{
    return std::get_if<ObjectRef>(&v_);
}

std::string Value::stringOr(std::string fallback) const
{
    if (auto s = string()) return *s;
    return fallback;
}

const Value& Value::null()
{
    static const Value nullValue;
    return nullValue;
}

const Value& Value::operator[](const std::string& key) const
{
    if (auto d = dictionary()) {
        if (auto found = d->find(key); found != d->end()) return found->second;
    }
    return null();
}

const Value& Value::operator[](size_t index) const
{
    if (auto a = array(); a && index < a->size()) return (*a)[index];
    return null();
}

bool Value::contains(const std::string& key) const
{
    auto d = dictionary();
    // True also for a key that holds null, which operator[] cannot tell from a missing one.
    return d && d->count(key) != 0;
}

void Value::set(const std::string& key, Value value)
{
    // Only null is turned into a dictionary, so a string or an array is not overwritten by a stray
    // set().
    if (isNull()) v_ = Dictionary {};
    if (auto d = dictionary()) (*d)[key] = std::move(value);
}

void Value::append(Value value)
{
    if (isNull()) v_ = Array {};
    if (auto a = array()) a->push_back(std::move(value));
}

size_t Value::size() const
{
    if (auto a = array()) return a->size();
    if (auto d = dictionary()) return d->size();
    if (auto s = string()) return s->size();
    if (auto b = data()) return b->size();
    return 0;
}

}  // namespace platform

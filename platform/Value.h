#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <variant>
#include <vector>

namespace platform {

// A point in time: seconds since 1970-01-01 00:00 UTC.
struct Date {
    double secondsSince1970 = 0;
    friend bool operator==(const Date&, const Date&) = default;
    friend auto operator<=>(const Date&, const Date&) = default;
};

using Data = std::vector<uint8_t>;

// A reference to an object of any class, carried by a value (a notification's user info, a reply
// element dictionary). Two references are equal when they name the same object.
class ObjectRef {
public:
    ObjectRef() = default;
    template <class T>
    explicit ObjectRef(std::shared_ptr<T> object)
        : object_(std::move(object))
        , type_(typeid(T))
    {
    }

    // The object when it was stored as exactly T, else nothing.
    template <class T> std::shared_ptr<T> get() const
    {
        if (type_ != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(object_);
    }
    const void* identity() const { return object_.get(); }
    friend bool operator==(const ObjectRef& a, const ObjectRef& b) { return a.object_ == b.object_; }

private:
    std::shared_ptr<void> object_;
    std::type_index type_ = typeid(void);
};

// The one dynamic value of the system: null, bool, integer, real, string, data, date, array,
// dictionary or object reference. It carries property lists, JSON documents, reply element
// dictionaries and notification user info. Accessors answer nothing when the value holds
// another type; lookups of missing keys answer the null value.
class Value {
public:
    using Array = std::vector<Value>;
    using Dictionary = std::map<std::string, Value>;
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary, Object };

    Value() = default;
    Value(std::nullptr_t) { }
    Value(bool b)
        : v_(b)
    {
    }
    Value(int i)
        : v_(int64_t(i))
    {
    }
    Value(unsigned i)
        : v_(int64_t(i))
    {
    }
    Value(long i)
        : v_(int64_t(i))
    {
    }
    Value(long long i)
        : v_(int64_t(i))
    {
    }
    Value(unsigned long i)
        : v_(int64_t(i))
    {
    }
    Value(unsigned long long i)
        : v_(int64_t(i))
    {
    }
    Value(double d)
        : v_(d)
    {
    }
    Value(const char* s)
        : v_(std::string(s))
    {
    }
    Value(std::string s)
        : v_(std::move(s))
    {
    }
    Value(std::string_view s)
        : v_(std::string(s))
    {
    }
    Value(Data d)
        : v_(std::move(d))
    {
    }
    Value(Date d)
        : v_(d)
    {
    }
    Value(Array a)
        : v_(std::move(a))
    {
    }
    Value(Dictionary d)
        : v_(std::move(d))
    {
    }
    Value(ObjectRef o)
        : v_(std::move(o))
    {
    }

    Type type() const { return Type(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isObject() const { return type() == Type::Object; }

    std::optional<bool> asBool() const;
    std::optional<int64_t> asInteger() const;  // integers, and reals with no fraction in range
    std::optional<double> asReal() const;  // integers and reals
    std::optional<Date> asDate() const;
    const std::string* string() const;
    const Data* data() const;
    const Array* array() const;
    Array* array();
    const Dictionary* dictionary() const;
    Dictionary* dictionary();
    const ObjectRef* object() const;

    // Convenience: the string or the given default.
    std::string stringOr(std::string fallback = {}) const;

    // Dictionary lookup: the null value when this is no dictionary or the key is missing.
    const Value& operator[](const std::string& key) const;
    // Array element: the null value when this is no array or the index is outside it.
    const Value& operator[](size_t index) const;
    bool contains(const std::string& key) const;
    // Writes a key, turning a null value into a dictionary first. Does nothing on other types.
    void set(const std::string& key, Value value);
    // Appends to an array, turning a null value into an array first.
    void append(Value value);
    size_t size() const;  // elements of an array or dictionary, bytes of data or string, else 0

    friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

    static const Value& null();

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Data, Date, Array, Dictionary, ObjectRef> v_;
};

}  // namespace platform

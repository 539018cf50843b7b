#pragma once

#include <atomic>
#include <mutex>
#include <type_traits>
#include <utility>

namespace platform {

// One field of a value object whose getter and setter are each safe against concurrent use: a
// reader never sees a half-replaced value. There is no lock over several fields, so two fields
// read one after the other may come from different updates. Copying copies the value only.
template <class T> constexpr bool isLocklessField()
{
    if constexpr (std::is_trivially_copyable_v<T>)
        return std::atomic<T>::is_always_lock_free;
    else
        return false;
}

template <class T, bool Lockless = isLocklessField<T>()> class AtomicField;

template <class T> class AtomicField<T, true> {
public:
    AtomicField() = default;
    AtomicField(T value)
        : value_(value)
    {
    }
    AtomicField(const AtomicField& other)
        : value_(other.get())
    {
    }
    AtomicField& operator=(const AtomicField& other)
    {
        set(other.get());
        return *this;
    }

    T get() const { return value_.load(); }
    void set(T value) { value_.store(value); }

private:
    std::atomic<T> value_ {};
};

template <class T> class AtomicField<T, false> {
public:
    AtomicField() = default;
    AtomicField(T value)
        : value_(std::move(value))
    {
    }
    AtomicField(const AtomicField& other)
        : value_(other.get())
    {
    }
    AtomicField& operator=(const AtomicField& other)
    {
        if (this != &other) set(other.get());
        return *this;
    }

    T get() const
    {
        std::lock_guard guard(lock_);
        return value_;
    }
    void set(T value)
    {
        T previous;
        {
            std::lock_guard guard(lock_);
            std::swap(previous, value_);
            value_ = std::move(value);
        }
        // the previous value is released outside the lock
    }

private:
    mutable std::mutex lock_;
    T value_ {};
};

}  // namespace platform

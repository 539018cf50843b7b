#pragma once

#include <memory>

#include "platform/AtomicField.h"

// A field holding a shared reference to a value object (an access info, an attached view model)
// that copying duplicates through the object's clone(), so a copy of the holder never shares it.
// Getter and setter are individually atomic.
template <class T> class ClonedField {
public:
    ClonedField() = default;
    ClonedField(const ClonedField& other)
    {
        if (auto value = other.get()) field_.set(std::static_pointer_cast<T>(value->clone()));
    }
    ClonedField& operator=(const ClonedField&) = delete;

    std::shared_ptr<T> get() const { return field_.get(); }
    void set(std::shared_ptr<T> value) { field_.set(std::move(value)); }

private:
    platform::AtomicField<std::shared_ptr<T>> field_;
};

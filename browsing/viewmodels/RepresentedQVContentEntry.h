#pragma once

#include <cstdint>

// The type code of a view model's class: the resource type of the model class it is made from,
// or 255 for the generic classes. Nothing branches on it; screens may use it to tell snapshots
// apart.
class RepresentedQVContentEntry {
public:
    virtual ~RepresentedQVContentEntry() = default;

    virtual int32_t representedQVContentEntry() const = 0;
};

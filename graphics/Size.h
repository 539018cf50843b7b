#pragma once

namespace graphics {

// A width and a height in points.
struct Size {
    double width = 0;
    double height = 0;

    bool isEmpty() const { return !(width > 0 && height > 0); }

    friend bool operator==(const Size&, const Size&) = default;
};

}  // namespace graphics

#pragma once

namespace graphics {

// Distances in points inwards from the four edges of a rectangle (negative values grow it).
struct EdgeInsets {
    double top = 0;
    double left = 0;
    double bottom = 0;
    double right = 0;

    bool isZero() const { return top == 0 && left == 0 && bottom == 0 && right == 0; }

    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

}  // namespace graphics

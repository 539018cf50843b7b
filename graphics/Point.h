#pragma once

namespace graphics {

// A position in points; y grows downwards, as on the screen.
struct Point {
    double x = 0;
    double y = 0;

    Point offset(double dx, double dy) const { return { x + dx, y + dy }; }

    friend bool operator==(const Point&, const Point&) = default;
};

}  // namespace graphics

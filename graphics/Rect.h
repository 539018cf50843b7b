#pragma once

#include "graphics/EdgeInsets.h"
#include "graphics/Point.h"
#include "graphics/Size.h"

namespace graphics {

// A rectangle in points: an origin (the top-left corner) and a size.
//
// A rectangle whose width or height is negative stands for the same area as its standardized form
// (origin moved, size made positive); every operation below standardizes first. The null rectangle
// (Rect::null()) is what an intersection of disjoint rectangles answers: it contains nothing, is
// absorbed by union, and is unchanged by inset, offset and integral.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point o, Size s)
        : origin(o)
        , size(s)
    {
    }
    constexpr Rect(double x, double y, double width, double height)
        : origin { x, y }
        , size { width, height }
    {
    }

    static Rect null();
    static Rect zero() { return {}; }

    bool isNull() const;
    // Null, or of zero width or height.
    bool isEmpty() const;

    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    double width() const;  // always >= 0
    double height() const;  // always >= 0
    Point center() const { return { midX(), midY() }; }

    Rect standardized() const;
    // Points on the minimum edges are inside, points on the maximum edges outside.
    bool contains(Point p) const;
    // Whether all of `other` lies inside; an empty or null `other` lies inside no rectangle.
    bool contains(const Rect& other) const;
    // Whether the two share an area of positive size.
    bool intersects(const Rect& other) const;
    // The common area, or the null rectangle when there is none (rectangles that only touch
    // answer an empty rectangle on the common edge).
    Rect intersection(const Rect& other) const;
    // The smallest rectangle that holds both; a null rectangle takes no part.
    Rect unionWith(const Rect& other) const;
    // Moves each edge inwards by dx (left, right) and dy (top, bottom); the null rectangle when
    // nothing is left.
    Rect insetBy(double dx, double dy) const;
    Rect inset(const EdgeInsets& insets) const;
    Rect offsetBy(double dx, double dy) const;
    // The smallest rectangle with integral coordinates that holds this one.
    Rect integral() const;

    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace graphics

#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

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
    static constexpr double kInfinity = std::numeric_limits<double>::infinity();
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

    static Rect null() { return { kInfinity, kInfinity, 0, 0 }; }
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

// The small questions a renderer asks of every view of a frame are answered inline.
inline bool Rect::isNull() const
{
    return std::isinf(origin.x) || std::isinf(origin.y);
}

inline bool Rect::isEmpty() const
{
    return isNull() || size.width == 0 || size.height == 0;
}

inline Rect Rect::standardized() const
{
    if (isNull()) return null();
    Rect r = *this;
    if (r.size.width < 0) {
        r.origin.x += r.size.width;
        r.size.width = -r.size.width;
    }
    if (r.size.height < 0) {
        r.origin.y += r.size.height;
        r.size.height = -r.size.height;
    }
    return r;
}

inline double Rect::minX() const
{
    return standardized().origin.x;
}

inline double Rect::minY() const
{
    return standardized().origin.y;
}

inline double Rect::maxX() const
{
    Rect r = standardized();
    return r.origin.x + r.size.width;
}

inline double Rect::maxY() const
{
    Rect r = standardized();
    return r.origin.y + r.size.height;
}

inline double Rect::midX() const
{
    Rect r = standardized();
    return r.origin.x + r.size.width / 2;
}

inline double Rect::midY() const
{
    Rect r = standardized();
    return r.origin.y + r.size.height / 2;
}

inline double Rect::width() const
{
    return std::abs(size.width);
}

inline double Rect::height() const
{
    return std::abs(size.height);
}

inline bool Rect::intersects(const Rect& other) const
{
    // Renderers ask this for every view of a frame: one standardization of each, no rectangle made.
    if (isNull() || other.isNull()) return false;
    Rect a = standardized(), b = other.standardized();
    double x0 = std::max(a.origin.x, b.origin.x);
    double y0 = std::max(a.origin.y, b.origin.y);
    double x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    double y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return x1 > x0 && y1 > y0;
}

inline bool Rect::contains(const Rect& other) const
{
    if (isEmpty() || other.isEmpty()) return false;
    const Rect a = standardized(), b = other.standardized();
    return b.origin.x >= a.origin.x && b.origin.x + b.size.width <= a.origin.x + a.size.width
        && b.origin.y >= a.origin.y && b.origin.y + b.size.height <= a.origin.y + a.size.height;
}

inline Rect Rect::offsetBy(double dx, double dy) const
{
    if (isNull()) return null();
    Rect r = standardized();
    return { r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height };
}

}  // namespace graphics

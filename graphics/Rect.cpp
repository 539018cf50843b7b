#include "graphics/Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace graphics {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The standardized form of a rectangle known not to be null.
Rect normal(const Rect& r)
{
    Rect n = r;
    if (n.size.width < 0) {
        n.origin.x += n.size.width;
        n.size.width = -n.size.width;
    }
    if (n.size.height < 0) {
        n.origin.y += n.size.height;
        n.size.height = -n.size.height;
    }
    return n;
}

}  // namespace

Rect Rect::null()
{
    return { kInf, kInf, 0, 0 };
}

bool Rect::isNull() const
{
    return std::isinf(origin.x) || std::isinf(origin.y);
}

bool Rect::isEmpty() const
{
    return isNull() || size.width == 0 || size.height == 0;
}

Rect Rect::standardized() const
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

double Rect::minX() const
{
    return standardized().origin.x;
}

double Rect::minY() const
{
    return standardized().origin.y;
}

double Rect::maxX() const
{
    Rect r = standardized();
    return r.origin.x + r.size.width;
}

double Rect::maxY() const
{
    Rect r = standardized();
    return r.origin.y + r.size.height;
}

double Rect::midX() const
{
    Rect r = standardized();
    return r.origin.x + r.size.width / 2;
}

double Rect::midY() const
{
    Rect r = standardized();
    return r.origin.y + r.size.height / 2;
}

double Rect::width() const
{
    return std::abs(size.width);
}

double Rect::height() const
{
    return std::abs(size.height);
}

bool Rect::contains(Point p) const
{
    if (isNull()) return false;
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}

bool Rect::contains(const Rect& other) const
{
    if (isEmpty() || other.isEmpty()) return false;
    return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() && other.maxY() <= maxY();
}

bool Rect::intersects(const Rect& other) const
{
    // Renderers ask this for every view of a frame: one standardization of each, no rectangle made.
    if (isNull() || other.isNull()) return false;
    Rect a = normal(*this), b = normal(other);
    double x0 = std::max(a.origin.x, b.origin.x);
    double y0 = std::max(a.origin.y, b.origin.y);
    double x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    double y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return x1 > x0 && y1 > y0;
}

Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull()) return null();
    Rect a = normal(*this), b = normal(other);
    double x0 = std::max(a.origin.x, b.origin.x);
    double y0 = std::max(a.origin.y, b.origin.y);
    double x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    double y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    if (x1 < x0 || y1 < y0) return null();
    return { x0, y0, x1 - x0, y1 - y0 };
}

Rect Rect::unionWith(const Rect& other) const
{
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    Rect a = normal(*this), b = normal(other);
    double x0 = std::min(a.origin.x, b.origin.x);
    double y0 = std::min(a.origin.y, b.origin.y);
    double x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    double y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return { x0, y0, x1 - x0, y1 - y0 };
}

Rect Rect::insetBy(double dx, double dy) const
{
    return inset({ dy, dx, dy, dx });
}

Rect Rect::inset(const EdgeInsets& insets) const
{
    if (isNull()) return null();
    Rect r = standardized();
    double width = r.size.width - insets.left - insets.right;
    double height = r.size.height - insets.top - insets.bottom;
    if (width < 0 || height < 0) return null();
    return { r.origin.x + insets.left, r.origin.y + insets.top, width, height };
}

Rect Rect::offsetBy(double dx, double dy) const
{
    if (isNull()) return null();
    Rect r = standardized();
    return { r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height };
}

Rect Rect::integral() const
{
    if (isNull()) return null();
    Rect r = standardized();
    double x0 = std::floor(r.origin.x);
    double y0 = std::floor(r.origin.y);
    double x1 = std::ceil(r.origin.x + r.size.width);
    double y1 = std::ceil(r.origin.y + r.size.height);
    return { x0, y0, x1 - x0, y1 - y0 };
}

}  // namespace graphics

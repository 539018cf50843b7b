/*
 * Works on edges rather than sizes: operands are standardized, their minimum and maximum edges are
 * combined, and the result is turned back into an origin and a size. Null is sorted out first,
 * because arithmetic on its infinite origin would give infinite or NaN sizes.
 */
#include "graphics/Rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace graphics {

bool Rect::contains(Point p) const
{
    if (isNull()) return false;
    // With half-open edges, a point on the border between two adjoining rectangles belongs to just
    // one of them.
    return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY();
}


Rect Rect::intersection(const Rect& other) const
{
    if (isNull() || other.isNull()) return null();
    Rect a = standardized(), b = other.standardized();
    double x0 = std::max(a.origin.x, b.origin.x);
    double y0 = std::max(a.origin.y, b.origin.y);
    double x1 = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    double y1 = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    // The strict comparison keeps touching rectangles: spans 0..10 and 10..20 give x 10 with width
    // 0, not null.
    if (x1 < x0 || y1 < y0) return null();
    return { x0, y0, x1 - x0, y1 - y0 };
}

Rect Rect::unionWith(const Rect& other) const
{
    if (isNull()) return other.standardized();
    if (other.isNull()) return standardized();
    Rect a = standardized(), b = other.standardized();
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
    // Insetting a width of 10 by 5 on both sides leaves an empty rectangle; by 6 it gives null.
    if (width < 0 || height < 0) return null();
    return { r.origin.x + insets.left, r.origin.y + insets.top, width, height };
}

Rect Rect::integral() const
{
    if (isNull()) return null();
    Rect r = standardized();
    double x0 = std::floor(r.origin.x);
    double y0 = std::floor(r.origin.y);
    // Rounds the far edge, not the size: x 0.6 with width 1 ends at 1.6, so the result spans 0 to
    // 2.
    double x1 = std::ceil(r.origin.x + r.size.width);
    double y1 = std::ceil(r.origin.y + r.size.height);
    return { x0, y0, x1 - x0, y1 - y0 };
}

}  // namespace graphics

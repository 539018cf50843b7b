/*
 * Computes 2-D affine transforms and applies them to points, sizes and rectangles. Two transforms
 * are combined in concatenating alone; the translate, scale and rotate steps build a simple
 * transform and put it in front through that call. Rectangles map their edges directly when the
 * axes stay aligned, and otherwise go through the point mapping.
 */
#include "graphics/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace graphics {

AffineTransform AffineTransform::rotation(double radians)
{
    double cs = std::cos(radians);
    double sn = std::sin(radians);
    return { cs, sn, -sn, cs, 0, 0 };
}

AffineTransform AffineTransform::concatenating(const AffineTransform& t) const
{
    // This offset passes through t before t's own is added: a translation by 10 followed by a
    // scale of 2 ends with tx = 20.
    return { a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx,
        tx * t.b + ty * t.d + t.ty };
}

AffineTransform AffineTransform::translatedBy(double dx, double dy) const
{
    return translation(dx, dy).concatenating(*this);
}

AffineTransform AffineTransform::scaledBy(double sx, double sy) const
{
    return scale(sx, sy).concatenating(*this);
}

AffineTransform AffineTransform::rotatedBy(double radians) const
{
    return rotation(radians).concatenating(*this);
}

std::optional<AffineTransform> AffineTransform::inverted() const
{
    double det = a * d - b * c;
    // Only an exact zero, an infinity or NaN is refused; a tiny determinant is still divided by.
    if (det == 0 || !std::isfinite(det)) return std::nullopt;
    AffineTransform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // The offset is undone in the inverted scale: for scale 2 and tx 10 this is -20 / 4 = -5, so
    // 12 maps back to 1.
    r.tx = (c * ty - d * tx) / det;
    r.ty = (b * tx - a * ty) / det;
    return r;
}

Point AffineTransform::apply(Point p) const
{
    return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty };
}

Size AffineTransform::apply(Size s) const
{
    return { a * s.width + c * s.height, b * s.width + d * s.height };
}

Rect AffineTransform::apply(const Rect& r) const
{
    if (r.isNull()) return Rect::null();
    if (b == 0 && c == 0) {
        // Axis-aligned (translations and scales, what most views have): the corners stay corners.
        Rect s = r.standardized();
        double x0 = a * s.origin.x + tx, x1 = a * (s.origin.x + s.size.width) + tx;
        double y0 = d * s.origin.y + ty, y1 = d * (s.origin.y + s.size.height) + ty;
        // A negative scale reverses the edges: a = -1 sends 0..10 to 0..-10, swapped to start at
        // -10 with width 10.
        if (x1 < x0) std::swap(x0, x1);
        if (y1 < y0) std::swap(y0, y1);
        return { x0, y0, x1 - x0, y1 - y0 };
    }
    Point corners[] = { apply(Point { r.minX(), r.minY() }), apply(Point { r.maxX(), r.minY() }),
        apply(Point { r.minX(), r.maxY() }), apply(Point { r.maxX(), r.maxY() }) };
    double x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Point& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return { x0, y0, x1 - x0, y1 - y0 };
}

}  // namespace graphics

/*
 * Records a shape as a flat list of elements, each a kind with up to three points, in the order of
 * the calls. The static makers start from an empty path and pass it through the matching add
 * method. The add methods compose their outlines from the same moveTo, lineTo, curveTo and close
 * steps a caller can use, and they leave the path unchanged for a null rectangle.
 */
#include "graphics/Path.h"

#include <algorithm>

namespace graphics {

namespace {

// Control-point distance of a cubic Bézier approximating a quarter circle of radius 1.
constexpr double kKappa = 0.5522847498307936;

}  // namespace

Path Path::rect(const Rect& r)
{
    return Path().addRect(r);
}

Path Path::roundedRect(const Rect& r, double radius)
{
    return Path().addRoundedRect(r, radius);
}

Path Path::ellipse(const Rect& r)
{
    return Path().addEllipse(r);
}

Path& Path::moveTo(Point p)
{
    elements_.push_back({ Kind::MoveTo, { p, {}, {} } });
    return *this;
}

Path& Path::lineTo(Point p)
{
    elements_.push_back({ Kind::LineTo, { p, {}, {} } });
    return *this;
}

Path& Path::quadTo(Point control, Point end)
{
    elements_.push_back({ Kind::QuadTo, { control, end, {} } });
    return *this;
}

Path& Path::curveTo(Point control1, Point control2, Point end)
{
    elements_.push_back({ Kind::CurveTo, { control1, control2, end } });
    return *this;
}

Path& Path::close()
{
    elements_.push_back({ Kind::Close, {} });
    return *this;
}

Path& Path::addRect(const Rect& r)
{
    if (r.isNull()) return *this;
    // The edge getters standardize, so Rect(10, 0, -4, 2) also starts at its left corner (6, 0).
    moveTo({ r.minX(), r.minY() });
    lineTo({ r.maxX(), r.minY() });
    lineTo({ r.maxX(), r.maxY() });
    lineTo({ r.minX(), r.maxY() });
    return close();
}

Path& Path::addRoundedRect(const Rect& r, double radius)
{
    if (r.isNull()) return *this;
    // Width and height are never negative here, so the upper limit cannot fall below 0, which
    // std::clamp requires. A 100 x 20 rectangle with radius 30 gets 10.
    double rad = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    if (rad <= 0) return addRect(r);
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    // With a radius of 10, k is about 5.52, so the first corner's control point lies about 4.48
    // short of the right edge.
    double k = rad * kKappa;
    moveTo({ x0 + rad, y0 });
    lineTo({ x1 - rad, y0 });
    curveTo({ x1 - rad + k, y0 }, { x1, y0 + rad - k }, { x1, y0 + rad });
    lineTo({ x1, y1 - rad });
    curveTo({ x1, y1 - rad + k }, { x1 - rad + k, y1 }, { x1 - rad, y1 });
    lineTo({ x0 + rad, y1 });
    curveTo({ x0 + rad - k, y1 }, { x0, y1 - rad + k }, { x0, y1 - rad });
    lineTo({ x0, y0 + rad });
    curveTo({ x0, y0 + rad - k }, { x0 + rad - k, y0 }, { x0 + rad, y0 });
    return close();
}

Path& Path::addEllipse(const Rect& r)
{
    if (r.isNull()) return *this;
    double cx = r.midX(), cy = r.midY(), rx = r.width() / 2, ry = r.height() / 2;
    double kx = rx * kKappa, ky = ry * kKappa;
    // Starts at the rightmost point and runs through bottom, left and top: clockwise on screen,
    // like the rectangles. Under the non-zero rule, an ellipse added inside a rectangle therefore
    // does not cut a hole.
    moveTo({ cx + rx, cy });
    curveTo({ cx + rx, cy + ky }, { cx + kx, cy + ry }, { cx, cy + ry });
    curveTo({ cx - kx, cy + ry }, { cx - rx, cy + ky }, { cx - rx, cy });
    curveTo({ cx - rx, cy - ky }, { cx - kx, cy - ry }, { cx, cy - ry });
    curveTo({ cx + kx, cy - ry }, { cx + rx, cy - ky }, { cx + rx, cy });
    return close();
}

Rect Path::bounds() const
{
    Rect box = Rect::null();
    for (const Element& e : elements_) {
        // Counts only the points the kind uses. The unused ones stay at (0, 0) and would drag the
        // box to the origin.
        int count = e.kind == Kind::Close ? 0 : e.kind == Kind::QuadTo ? 2 : e.kind == Kind::CurveTo ? 3 : 1;
        // Each point joins as a zero-size rectangle, which unionWith still counts because it is
        // empty but not null.
        for (int i = 0; i < count; ++i)
            box = box.unionWith(Rect(e.points[i], Size { 0, 0 }));
    }
    return box;
}

}  // namespace graphics

#pragma once

#include <optional>

#include "graphics/Point.h"
#include "graphics/Rect.h"
#include "graphics/Size.h"

namespace graphics {

// A 2-D affine transform: a point (x, y) maps to (a x + c y + tx, b x + d y + ty).
//
// `concatenating(t)` applies this transform first and then `t`. The `...By` operations put the
// new step in front, as a drawing context does: `identity().translatedBy(10, 0).scaledBy(2, 2)`
// maps (1, 0) to (12, 0) — scale first, then translate — which is the order in which a context
// sees `translate(10, 0)` followed by `scale(2, 2)`.
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double dx, double dy) { return { 1, 0, 0, 1, dx, dy }; }
    static AffineTransform scale(double sx, double sy) { return { sx, 0, 0, sy, 0, 0 }; }
    // Positive angles turn the x axis towards the y axis (clockwise on the screen).
    static AffineTransform rotation(double radians);

    bool isIdentity() const { return *this == identity(); }

    AffineTransform concatenating(const AffineTransform& then) const;
    AffineTransform translatedBy(double dx, double dy) const;
    AffineTransform scaledBy(double sx, double sy) const;
    AffineTransform rotatedBy(double radians) const;
    // Nothing when the transform cannot be inverted (its determinant is 0).
    std::optional<AffineTransform> inverted() const;

    Point apply(Point p) const;
    // Applies the linear part only (no translation).
    Size apply(Size s) const;
    // The bounding box of the four transformed corners; the null rectangle stays null.
    Rect apply(const Rect& r) const;

    friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

}  // namespace graphics

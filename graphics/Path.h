#pragma once

#include <vector>

#include "graphics/Point.h"
#include "graphics/Rect.h"

namespace graphics {

// A shape made of sub-paths of lines and curves in points, to fill, stroke or clip with an image
// context. Filling uses the non-zero winding rule.
class Path {
public:
    enum class Kind { MoveTo, LineTo, QuadTo, CurveTo, Close };
    struct Element {
        Kind kind;
        Point points[3];  // MoveTo/LineTo: [0]; QuadTo: control [0], end [1]; CurveTo: [0], [1], end [2]
    };

    static Path rect(const Rect& r);
    // Corners are circular arcs of `radius`, reduced to half the shorter side when larger.
    static Path roundedRect(const Rect& r, double radius);
    static Path ellipse(const Rect& r);

    Path& moveTo(Point p);
    Path& lineTo(Point p);
    Path& quadTo(Point control, Point end);
    Path& curveTo(Point control1, Point control2, Point end);
    Path& close();
    Path& addRect(const Rect& r);
    Path& addRoundedRect(const Rect& r, double radius);
    Path& addEllipse(const Rect& r);

    bool isEmpty() const { return elements_.empty(); }
    const std::vector<Element>& elements() const { return elements_; }
    // The box of every point of the path, control points included; null for an empty path.
    Rect bounds() const;

private:
    std::vector<Element> elements_;
};

}  // namespace graphics

#pragma once

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/AffineTransform.h"
#include "graphics/Color.h"
#include "graphics/Image.h"
#include "graphics/Path.h"
#include "graphics/Rect.h"
#include "graphics/TextLayout.h"
#include "graphics/TextStyle.h"

namespace graphics {

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

// A drawing surface in points: an off-screen transparent RGBA bitmap of a size and a scale
// (pixels = points x scale), or a target the view toolkit wraps (see qt/ImageContextImpl.h).
//
// Coordinates start at the top left, y grows downwards. The state — transform, clip, global
// alpha, fill and stroke colours, line width, cap and join, interpolation quality — is kept by
// saveState() and put back by restoreState(). Drawing is antialiased and blends source-over.
// One context is used by one thread at a time; distinct contexts may draw on distinct threads.
class ImageContext {
public:
    struct Impl;

    // A transparent bitmap of size x scale pixels (each side at least 1 pixel when not empty).
    explicit ImageContext(Size size, double scale = 1.0);
    explicit ImageContext(std::unique_ptr<Impl> impl);
    ~ImageContext();
    ImageContext(ImageContext&&) noexcept;
    ImageContext& operator=(ImageContext&&) noexcept;

    Size size() const;
    double scale() const;

    void saveState();
    void restoreState();  // ignored without a matching saveState()

    // Each puts the step in front of the current transform (it applies to what is drawn next
    // before the transforms already set).
    void translate(double dx, double dy);
    void scaleBy(double sx, double sy);
    void rotate(double radians);
    void concat(const AffineTransform& transform);
    // The user transform (points to points), identity at creation.
    AffineTransform currentTransform() const;

    // Multiplies with every alpha drawn from now on; 0 to 1.
    void setAlpha(double alpha);
    double alpha() const;
    void setFillColor(const Color& color);
    void setStrokeColor(const Color& color);
    void setLineWidth(double width);
    void setLineCap(LineCap cap);
    void setLineJoin(LineJoin join);
    void setInterpolationQuality(InterpolationQuality quality);

    void fillRect(const Rect& rect);
    void strokeRect(const Rect& rect);
    void fillRoundedRect(const Rect& rect, double radius);
    void strokeRoundedRect(const Rect& rect, double radius);
    void fillEllipse(const Rect& rect);
    void strokeEllipse(const Rect& rect);
    void strokeLine(Point from, Point to);
    void fillPath(const Path& path);
    void strokePath(const Path& path);
    // Makes the area transparent, whatever the alpha.
    void clearRect(const Rect& rect);
    // Fills the clip area with a gradient along the line from `start` to `end`; stops are
    // (location 0..1, colour). Beyond the ends nothing is drawn unless `extend` is set.
    void drawLinearGradient(
        Point start, Point end, const std::vector<std::pair<double, Color>>& stops, bool extend = false);

    // Narrows the clip (intersection with the current clip).
    void clipToRect(const Rect& rect);
    void clipToRoundedRect(const Rect& rect, double radius);
    void clipToPath(const Path& path);
    // The clip's bounding box in user space (the box of the boxes of the clips set so far, so never
    // smaller than the clip); the whole surface when nothing clips, null when the clip is empty.
    // Cheap: culling asks for it often.
    Rect clipBoundingBox() const;

    // Draws the image scaled into the rectangle, at `alpha` times the global alpha. An image with
    // cap insets keeps its caps and stretches the rest; caps larger than the rectangle shrink
    // evenly.
    void drawImage(const Image& image, const Rect& rect, double alpha = 1.0);
    void drawImage(const Image& image, Point origin, double alpha = 1.0);

    // Draws the text in the rectangle from its top: broken into lines as the style says, never
    // more lines than the rectangle's height holds (at least one), each line placed by the
    // alignment. A rectangle of width 0 does not limit the width. Answers the size used.
    Size drawText(std::string_view text, const Rect& rect, const TextStyle& style);
    // One line with its top-left corner at the point.
    Size drawText(std::string_view text, Point origin, const Font& font, const Color& color);
    // Draws laid-out text from the top of the rectangle, each line placed by the alignment within the
    // rectangle's width (of width 0: from its left edge); text laid out to clip is cut at the
    // rectangle's sides. No layout happens here. Answers the size used.
    Size drawTextLayout(const TextLayout& layout, const Rect& rect, const Color& color, TextAlignment alignment);

    // Moves the pixels inside `rect` by (dx, dy), both in points of the surface itself (neither the
    // transform nor the clip apply): each pixel of `rect` whose source, its place less the offset, lies
    // in `rect` takes the source's old value; the others keep theirs. Source and destination may
    // overlap. Only whole pixels move: answers false and changes nothing when the rectangle or the
    // offset does not fall on whole pixels at the scale, or for a wrapped target.
    bool moveRect(const Rect& rect, double dx, double dy);

    // What is drawn so far, at the context's scale (a null image for a wrapped target).
    Image makeImage() const;

    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace graphics

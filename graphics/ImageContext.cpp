/*
 * Draws shapes, gradients, images and text through a QPainter, either onto a bitmap the context
 * makes for itself or onto a painter handed in through wrapping(). The painter holds the
 * transform, opacity, clip and smoothing, while Impl::State beside it holds colours, line
 * settings, the alpha and a bounding box of the clip in device pixels. Both halves have to change
 * together, so saveState() and restoreState() push and pop them as a pair. Shape calls turn into a
 * Path and end in fillPath() or strokePath(), and text calls end in drawTextLayout(). moveRect()
 * and makeImage() work on the context's own bitmap and decline a wrapped painter.
 */
#include "graphics/ImageContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include <QLinearGradient>
#include <QPainterPath>

#include "graphics/qt/GuiApplication.h"
#include "graphics/qt/ImageContextImpl.h"
#include "graphics/qt/ImageImpl.h"
#include "graphics/qt/TextLayoutImpl.h"

namespace graphics {

namespace {

// NaN and both infinities become 0, not the nearer end: 1.7 gives 1, but positive infinity gives
// 0. std::clamp alone would let a NaN through to the painter.
double clamp01(double v)
{
    return std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0;
}

QRectF toQRect(const Rect& r)
{
    return QRectF(r.minX(), r.minY(), r.width(), r.height());
}

QPointF toQPoint(Point p)
{
    return QPointF(p.x, p.y);
}

Qt::PenCapStyle toQt(LineCap cap)
{
    switch (cap) {
    case LineCap::Round:
        return Qt::RoundCap;
    case LineCap::Square:
        return Qt::SquareCap;
    default:
        return Qt::FlatCap;
    }
}

Qt::PenJoinStyle toQt(LineJoin join)
{
    switch (join) {
    case LineJoin::Round:
        return Qt::RoundJoin;
    case LineJoin::Bevel:
        return Qt::BevelJoin;
    default:
        return Qt::MiterJoin;
    }
}

// Rounds a side up to whole pixels, so a fraction of a pixel still gets a pixel to land on. The
// 1e-9 absorbs rounding noise in the product: 20.0000000001 stays 20, while 20.25 becomes 21. A
// positive side gives at least 1; zero, negative, NaN or infinite points give 0, which the
// constructor takes as empty.
int pixelsFor(double points, double scale)
{
    if (!(points > 0) || !std::isfinite(points)) return 0;
    return std::max(1, static_cast<int>(std::ceil(points * scale - 1e-9)));
}

// Built afresh from the state for each stroke. Qt draws a pen of width 0 as a hairline one pixel
// wide, so strokePath() turns away widths of 0 or less before calling this.
QPen penFor(const ImageContext::Impl::State& state)
{
    QPen pen(toQColor(state.stroke));
    pen.setWidthF(std::max(state.lineWidth, 0.0));
    pen.setCapStyle(toQt(state.cap));
    pen.setJoinStyle(toQt(state.join));
    return pen;
}

// Draws `source` (pixels) into `target` (points), skipping empty pieces.
void drawPiece(QPainter& painter, const QImage& image, const QRectF& target, const QRectF& source)
{
    // A cap of 0, or caps that use up the whole rectangle, leave pieces without area;
    // drawStretched() counts on these being passed over here.
    if (target.width() <= 0 || target.height() <= 0 || source.width() <= 0 || source.height() <= 0) return;
    painter.drawImage(target, image, source);
}

// Nine pieces: corners at their size, edges stretched along them, the centre both ways.
void drawStretched(QPainter& painter, const Image& image, const QRectF& rect)
{
    // Cuts the pixels and the rectangle by the same 3 x 3 grid and draws each source cell into its
    // target cell. The source grid is in pixels, hence the factor s; the target grid is in points,
    // and the painter's transform takes it to the device.
    const QImage& pixels = qImageOf(image);
    const EdgeInsets& caps = image.capInsets();
    double s = image.scale();
    double left = std::max(caps.left, 0.0), right = std::max(caps.right, 0.0);
    double top = std::max(caps.top, 0.0), bottom = std::max(caps.bottom, 0.0);
    // Target caps shrink evenly when the rectangle cannot hold them.
    double fx = left + right > rect.width() ? rect.width() / (left + right) : 1.0;
    // Caps of 10 and 20 in a rectangle 15 long give a factor of 0.5, so they are drawn 5 and 10
    // long and the middle piece vanishes. The source cuts keep the full caps, so the corners are
    // shrunk and not cropped.
    double fy = top + bottom > rect.height() ? rect.height() / (top + bottom) : 1.0;
    // An image 20 pixels wide at scale 2 with caps of 3 points on both sides is cut at 0, 6, 14
    // and 20.
    double xs[] = { 0, left * s, pixels.width() - right * s, double(pixels.width()) };
    double ys[] = { 0, top * s, pixels.height() - bottom * s, double(pixels.height()) };
    double xt[] = { rect.left(), rect.left() + left * fx, rect.right() - right * fx, rect.right() };
    double yt[] = { rect.top(), rect.top() + top * fy, rect.bottom() - bottom * fy, rect.bottom() };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            QRectF target(QPointF(xt[col], yt[row]), QPointF(xt[col + 1], yt[row + 1]));
            QRectF source(QPointF(xs[col], ys[row]), QPointF(xs[col + 1], ys[row + 1]));
            drawPiece(painter, pixels, target, source);
        }
    }
}

// Where the image lands in device pixels when it lands on whole pixels at its own size, one image
// pixel to one pixel (not turned, not mirrored); nothing otherwise.
std::optional<QPointF> pixelForPixel(const QPainter& painter, const QRectF& rect, const QImage& pixels)
{
    const QTransform& t = painter.worldTransform();
    // A type above TxScale means rotation, shear or perspective; a negative m11 or m22 means
    // mirroring. Copying pixels straight would lose any of these.
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0) return std::nullopt;
    QRectF device = t.mapRect(rect);
    // The tolerance is in device pixels and lets through the small errors that multiplied
    // transforms leave behind.
    auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-6; };
    if (!whole(device.left()) || !whole(device.top())) return std::nullopt;
    if (std::abs(device.width() - pixels.width()) > 1e-6 || std::abs(device.height() - pixels.height()) > 1e-6)
        return std::nullopt;
    return QPointF(std::round(device.left()), std::round(device.top()));
}

}  // namespace

QColor toQColor(const Color& color)
{
    return QColor::fromRgbF(static_cast<float>(clamp01(color.red)), static_cast<float>(clamp01(color.green)),
        static_cast<float>(clamp01(color.blue)), static_cast<float>(clamp01(color.alpha)));
}

// The winding rule replaces Qt's default of odd-even, under which the overlap of two subpaths
// running the same way would become a hole.
QPainterPath toQPainterPath(const Path& path)
{
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    for (const Path::Element& e : path.elements()) {
        switch (e.kind) {
        case Path::Kind::MoveTo:
            out.moveTo(toQPoint(e.points[0]));
            break;
        case Path::Kind::LineTo:
            out.lineTo(toQPoint(e.points[0]));
            break;
        case Path::Kind::QuadTo:
            out.quadTo(toQPoint(e.points[0]), toQPoint(e.points[1]));
            break;
        case Path::Kind::CurveTo:
            out.cubicTo(toQPoint(e.points[0]), toQPoint(e.points[1]), toQPoint(e.points[2]));
            break;
        case Path::Kind::Close:
            out.closeSubpath();
            break;
        }
    }
    return out;
}

// Both sides treat points as rows, so x' = a*x + c*y + tx. The order of the six numbers must match
// fromQTransform(), or currentTransform() would not give back what concat() was given.
QTransform toQTransform(const AffineTransform& t)
{
    return QTransform(t.a, t.b, t.c, t.d, t.tx, t.ty);
}

AffineTransform fromQTransform(const QTransform& t)
{
    return { t.m11(), t.m12(), t.m21(), t.m22(), t.dx(), t.dy() };
}

// The painter stays the caller's and has to outlive the context. Its transform at this moment
// becomes the base, so the user transform starts as the identity even if the caller has already
// moved or scaled the painter.
std::unique_ptr<ImageContext::Impl> ImageContext::Impl::wrapping(QPainter& painter, Size size, double scale)
{
    auto impl = std::make_unique<Impl>();
    impl->painter = &painter;
    impl->base = painter.worldTransform();
    impl->size = size;
    impl->scale = scale > 0 ? scale : 1.0;
    QRectF whole = impl->base.mapRect(QRectF(0, 0, size.width, size.height));
    // clipBoundingRect() answers in the painter's logical coordinates, so it is mapped to device
    // pixels before it is intersected with the surface.
    if (painter.hasClipping()) whole &= painter.worldTransform().mapRect(painter.clipBoundingRect());
    impl->state.clip = whole;
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    return impl;
}

ImageContext::Impl::~Impl()
{
    // A painter must be ended before the image it draws on goes away. For a wrapped painter
    // ownPainter was never begun, so the caller's painter is left active.
    if (ownPainter.isActive()) ownPainter.end();
}

// A scale that is not positive and finite counts as 1. The bitmap starts out transparent because a
// new QImage holds undefined pixels.
ImageContext::ImageContext(Size size, double scale)
    : impl_(std::make_unique<Impl>())
{
    impl_->scale = scale > 0 && std::isfinite(scale) ? scale : 1.0;
    impl_->size = size;
    int width = pixelsFor(size.width, impl_->scale);
    int height = pixelsFor(size.height, impl_->scale);
    if (width > 0 && height > 0) {
        impl_->target = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
        impl_->target.fill(Qt::transparent);
    }
    // Reached for an empty size and also when Qt cannot allocate the bitmap. The painter still
    // needs something to draw on, so it gets one scratch pixel; the size is set to empty, which is
    // how makeImage() and moveRect() know there is no picture.
    if (impl_->target.isNull()) {
        impl_->target = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);  // draws, but nothing is kept
        impl_->target.fill(Qt::transparent);
        impl_->size = {};
    }
    // 2835 dots per metre x 0.0254 is about 72 dots per inch.
    impl_->target.setDotsPerMeterX(2835);
    impl_->target.setDotsPerMeterY(2835);
    // At 72 dpi one point of text is one unit of the drawing space; the scale is the base transform.
    impl_->ownPainter.begin(&impl_->target);
    impl_->painter = &impl_->ownPainter;
    impl_->base = QTransform::fromScale(impl_->scale, impl_->scale);
    impl_->painter->setWorldTransform(impl_->base);
    // The clip box is kept in device pixels so that later changes of the transform leave it valid;
    // clipBoundingBox() converts it on demand.
    impl_->state.clip = QRectF(0, 0, impl_->target.width(), impl_->target.height());
    if (impl_->size.isEmpty()) impl_->state.clip = QRectF();
    impl_->painter->setRenderHints(
        QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
}

ImageContext::ImageContext(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}

// Defaulted here because unique_ptr needs the complete Impl to destroy it. Moving passes on the
// heap block itself, so the painter pointer, which may point at ownPainter inside that block,
// stays valid. A context that was moved from has no Impl and can only be destroyed or assigned to.
ImageContext::~ImageContext() = default;
ImageContext::ImageContext(ImageContext&&) noexcept = default;
ImageContext& ImageContext::operator=(ImageContext&&) noexcept = default;

Size ImageContext::size() const
{
    return impl_->size;
}

double ImageContext::scale() const
{
    return impl_->scale;
}

void ImageContext::saveState()
{
    impl_->saved.push_back(impl_->state);
    impl_->p().save();
}

void ImageContext::restoreState()
{
    // The painter's stack and `saved` are equally deep as far as these two calls go, so this one
    // test guards both. Code that calls save() on the painter directly must restore it before
    // returning.
    if (impl_->saved.empty()) return;
    impl_->state = impl_->saved.back();
    impl_->saved.pop_back();
    impl_->p().restore();
}

// Qt applies the new step to the coordinates first: after translate(10, 0) and scaleBy(2, 2) the
// user point (1, 1) lands at (12, 2).
void ImageContext::translate(double dx, double dy)
{
    impl_->p().translate(dx, dy);
}

void ImageContext::scaleBy(double sx, double sy)
{
    impl_->p().scale(sx, sy);
}

void ImageContext::rotate(double radians)
{
    // Qt takes degrees. As y grows downwards, a positive angle turns clockwise on the surface.
    impl_->p().rotate(radians * 180.0 / M_PI);
}

void ImageContext::concat(const AffineTransform& transform)
{
    // The `true` combines with the current transform; without it the base scale would be
    // overwritten too.
    impl_->p().setWorldTransform(toQTransform(transform), true);
}

AffineTransform ImageContext::currentTransform() const
{
    bool invertible = false;
    QTransform inverseBase = impl_->base.inverted(&invertible);
    // The world transform is user x base, so multiplying by the inverse base on the right leaves
    // the user part. At scale 2 after translate(5, 0), the world has factor 2 and offset 10, and
    // the result has factor 1 and offset 5.
    return fromQTransform(impl_->p().worldTransform() * inverseBase);
}

void ImageContext::setAlpha(double alpha)
{
    // The painter's opacity is kept equal to state.alpha between calls; drawImage() changes it for
    // a moment and sets it back from here.
    impl_->state.alpha = clamp01(alpha);
    impl_->p().setOpacity(impl_->state.alpha);
}

double ImageContext::alpha() const
{
    return impl_->state.alpha;
}

void ImageContext::setFillColor(const Color& color)
{
    // Only recorded: the fills build their brush from it when they draw, so a change does not
    // touch what is already drawn.
    impl_->state.fill = color;
}

void ImageContext::setStrokeColor(const Color& color)
{
    impl_->state.stroke = color;
}

void ImageContext::setLineWidth(double width)
{
    impl_->state.lineWidth = width;
}

void ImageContext::setLineCap(LineCap cap)
{
    impl_->state.cap = cap;
}

void ImageContext::setLineJoin(LineJoin join)
{
    impl_->state.join = join;
}

void ImageContext::setInterpolationQuality(InterpolationQuality quality)
{
    impl_->state.quality = quality;
    impl_->p().setRenderHint(QPainter::SmoothPixmapTransform, quality == InterpolationQuality::High);
}

void ImageContext::fillRect(const Rect& rect)
{
    if (rect.isEmpty() || impl_->state.fill.isClear()) return;
    QPainter& p = impl_->p();
    QRectF r = toQRect(rect.standardized());
    // On whole device pixels the painter fills the rectangle directly, without the path a general
    // shape needs; elsewhere the path keeps the edges antialiased.
    const QTransform& t = p.worldTransform();
    // At scale 2 a side from 10.5 to 20 lands on 21 and 40 and is filled directly, while a start
    // of 10.25 lands on 20.5 and takes the path.
    if (t.type() <= QTransform::TxScale) {
        QRectF device = t.mapRect(r);
        auto whole = [](double v) { return std::abs(v - std::round(v)) < 1e-9; };
        if (whole(device.left()) && whole(device.top()) && whole(device.right()) && whole(device.bottom())) {
            p.fillRect(r, toQColor(impl_->state.fill));
            return;
        }
    }
    p.fillPath(toQPainterPath(Path::rect(rect)), QBrush(toQColor(impl_->state.fill)));
}

void ImageContext::strokeRect(const Rect& rect)
{
    strokePath(Path::rect(rect));
}

void ImageContext::fillRoundedRect(const Rect& rect, double radius)
{
    fillPath(Path::roundedRect(rect, radius));
}

void ImageContext::strokeRoundedRect(const Rect& rect, double radius)
{
    strokePath(Path::roundedRect(rect, radius));
}

void ImageContext::fillEllipse(const Rect& rect)
{
    fillPath(Path::ellipse(rect));
}

void ImageContext::strokeEllipse(const Rect& rect)
{
    strokePath(Path::ellipse(rect));
}

void ImageContext::strokeLine(Point from, Point to)
{
    strokePath(Path().moveTo(from).lineTo(to));
}

void ImageContext::fillPath(const Path& path)
{
    if (path.isEmpty() || impl_->state.fill.isClear()) return;
    impl_->p().fillPath(toQPainterPath(path), QBrush(toQColor(impl_->state.fill)));
}

void ImageContext::strokePath(const Path& path)
{
    // Written as a negated comparison so that a NaN width is refused as well.
    if (path.isEmpty() || impl_->state.stroke.isClear() || !(impl_->state.lineWidth > 0)) return;
    impl_->p().strokePath(toQPainterPath(path), penFor(impl_->state));
}

void ImageContext::clearRect(const Rect& rect)
{
    if (rect.isEmpty()) return;
    QPainter& p = impl_->p();
    // Saves the painter alone, since the mode and opacity changed here have no counterpart in
    // State. The transform and the clip still apply to the clearing.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setOpacity(1);
    p.fillRect(toQRect(rect), Qt::transparent);
    p.restore();
}

void ImageContext::drawLinearGradient(
    Point start, Point end, const std::vector<std::pair<double, Color>>& stops, bool extend)
{
    if (stops.empty()) return;
    QLinearGradient gradient(toQPoint(start), toQPoint(end));
    gradient.setSpread(QGradient::PadSpread);
    // Qt ignores locations outside 0 to 1, so they are moved to the nearer end. Of two stops at
    // the same location the later one stays.
    for (const auto& [location, color] : stops)
        gradient.setColorAt(clamp01(location), toQColor(color));
    Rect area = clipBoundingBox();
    QPainterPath region;
    region.addRect(toQRect(area));
    if (!extend) {
        // Only the band between the lines through the two ends, across the gradient's direction.
        double dx = end.x - start.x, dy = end.y - start.y;
        double length = std::hypot(dx, dy);
        // With both ends at one point the band has no direction and no width, so nothing is drawn.
        if (length == 0) return;
        // Half the width of the band, taken large enough to pass every corner of the area: its
        // full diagonal plus the distance from `start` to its centre. For a 200 x 100 area at the
        // origin and a gradient from (0, 0) to (100, 0), this is about 224 + 112 = 336, and the
        // intersection leaves x from 0 to 100 over the full height.
        double reach
            = std::hypot(area.width(), area.height()) + std::hypot(area.midX() - start.x, area.midY() - start.y);
        double nx = -dy / length * reach, ny = dx / length * reach;
        QPainterPath band;
        band.moveTo(start.x + nx, start.y + ny);
        band.lineTo(end.x + nx, end.y + ny);
        band.lineTo(end.x - nx, end.y - ny);
        band.lineTo(start.x - nx, start.y - ny);
        band.closeSubpath();
        region = region.intersected(band);
    }
    impl_->p().fillPath(region, QBrush(gradient));
}

void ImageContext::clipToRect(const Rect& rect)
{
    QPainter& p = impl_->p();
    // A null rectangle contains nothing, so both the painter's clip and the tracked box become
    // empty.
    if (rect.isNull()) {
        p.setClipRect(QRectF(), Qt::IntersectClip);
        impl_->state.clip = QRectF();
        return;
    }
    QRectF r = toQRect(rect.standardized());
    p.setClipRect(r, Qt::IntersectClip);
    // At scale 2, clipping to (10, 10) with size 50 x 50 narrows the box to (20, 20) with size 100
    // x 100. Under a rotation mapRect() gives the box around the turned rectangle, so the tracked
    // box may be larger than the real clip.
    impl_->state.clip &= p.worldTransform().mapRect(r);
}

void ImageContext::clipToRoundedRect(const Rect& rect, double radius)
{
    clipToPath(Path::roundedRect(rect, radius));
}

void ImageContext::clipToPath(const Path& path)
{
    QPainter& p = impl_->p();
    p.setClipPath(toQPainterPath(path), Qt::IntersectClip);
    Rect box = path.bounds();
    impl_->state.clip = box.isNull() ? QRectF() : impl_->state.clip & p.worldTransform().mapRect(toQRect(box));
}

Rect ImageContext::clipBoundingBox() const
{
    const QRectF& clip = impl_->state.clip;
    if (clip.isEmpty()) return Rect::null();
    bool invertible = false;
    QTransform inverse = impl_->p().worldTransform().inverted(&invertible);
    // A transform that flattens the plane, such as scaleBy(0, 1), has no way back from device
    // pixels to user space.
    if (!invertible) return Rect::null();
    QRectF box = inverse.mapRect(clip);
    return { box.x(), box.y(), box.width(), box.height() };
}

void ImageContext::drawImage(const Image& image, const Rect& rect, double alpha)
{
    if (image.isNull() || rect.isEmpty()) return;
    QPainter& p = impl_->p();
    // The two alphas multiply: a global 0.5 and an argument of 0.5 draw at 0.25.
    double opacity = impl_->state.alpha * clamp01(alpha);
    if (opacity <= 0) return;
    p.setOpacity(opacity);
    if (image.hasCapInsets()) {
        drawStretched(p, image, toQRect(rect));
    } else if (const QImage& pixels = qImageOf(image); auto at = pixelForPixel(p, toQRect(rect), pixels)) {
        // Nothing is resampled, so neither the scale nor smoothing change a pixel; without them the
        // painter copies the pixels straight (otherwise it takes its general, slower way even here).
        p.save();
        // `at` is already in device pixels, so the whole transform, base scale included, is
        // replaced by a plain shift. A 20 x 20 pixel image drawn 10 x 10 points large at (5, 5) on
        // a scale of 2 is copied to pixel (10, 10).
        p.setWorldTransform(QTransform::fromTranslate(at->x(), at->y()));
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.drawImage(QPointF(0, 0), pixels);
        p.restore();
    } else {
        p.drawImage(toQRect(rect), pixels);
    }
    p.setOpacity(impl_->state.alpha);
}

void ImageContext::drawImage(const Image& image, Point origin, double alpha)
{
    drawImage(image, Rect(origin, image.size()), alpha);
}

Size ImageContext::drawText(std::string_view text, const Rect& rect, const TextStyle& style)
{
    if (text.empty() || rect.isNull()) return {};
    double lineHeight = style.font.lineHeight();
    // A height of 50 with lines of 20 holds 2 lines, and a height of 10 still gets 1. The 1e-6
    // keeps a height computed as an exact multiple from losing its last line to rounding. 0 means
    // the height sets no limit.
    int fitting = rect.height() > 0 && lineHeight > 0
        ? std::max(1, static_cast<int>(std::floor(rect.height() / lineHeight + 1e-6)))
        : 0;
    int maxLines = style.numberOfLines;
    // The stricter limit wins: 3 lines asked for and 2 fitting give 2. When numberOfLines is 0 or
    // less, the height alone decides.
    if (fitting > 0) maxLines = maxLines > 0 ? std::min(maxLines, fitting) : fitting;
    TextLayout layout(text, style.font, rect.width(), style.lineBreakMode, maxLines);
    return drawTextLayout(layout, rect, style.color, style.alignment);
}

Size ImageContext::drawTextLayout(
    const TextLayout& layout, const Rect& rect, const Color& color, TextAlignment alignment)
{
    const TextLayout::Impl& laid = layout.impl();
    const TextLines& lines = laid.lines;
    if (lines.lines.empty() || rect.isNull()) return {};
    QPainter& p = impl_->p();
    // Glyph runs are drawn with the pen's colour; nothing else here reads the pen, so it is not put back.
    p.setPen(toQColor(color));
    bool clips = laid.mode == LineBreakMode::Clip && rect.width() > 0;
    if (clips) {
        // This clip lasts for the call only, so it goes on the painter's stack and state.clip is
        // not narrowed.
        p.save();
        p.setClipRect(toQRect(rect), Qt::IntersectClip);
    }
    double top = rect.minY();
    for (size_t i = 0; i < lines.lines.size(); ++i) {
        double x = rect.minX();
        // Room left beside the line: 40 for a line of 60 in a width of 100, which shifts it by 20
        // when centred and by 40 when right-aligned. It is negative for a line wider than the
        // rectangle, so a centred line sticks out equally on both sides.
        double free = rect.width() > 0 ? rect.width() - lines.widths[i] : 0;
        if (alignment == TextAlignment::Center)
            x += free / 2;
        else if (alignment == TextAlignment::Right)
            x += free;
        QPointF origin(x, top + static_cast<double>(i) * lines.lineHeight);
        for (const QGlyphRun& run : laid.glyphs[i])
            p.drawGlyphRun(origin, run);
    }
    if (clips) p.restore();
    double width = rect.width() > 0 ? std::min(lines.maxWidth, rect.width()) : lines.maxWidth;
    return { width, lines.lineHeight * static_cast<double>(lines.lines.size()) };
}

Size ImageContext::drawText(std::string_view text, Point origin, const Font& font, const Color& color)
{
    TextStyle style;
    style.font = font;
    style.color = color;
    style.lineBreakMode = LineBreakMode::Clip;
    // The 0 x 0 rectangle lifts both limits: no width to break or cut at, and no height to count
    // lines against.
    return drawText(text, Rect(origin, Size { 0, 0 }), style);
}

bool ImageContext::moveRect(const Rect& rect, double dx, double dy)
{
    if (impl_->painter != &impl_->ownPainter || impl_->size.isEmpty()) return false;
    const double s = impl_->scale;
    // Converts points to pixels and fails if the result is not whole: at scale 2 an offset of 1.5
    // is 3 pixels, while 1.25 is 2.5 and is refused. All six values are checked before any pixel
    // is touched.
    auto whole = [s](double points, long& pixels) {
        const double v = points * s;
        if (!std::isfinite(v) || std::abs(v - std::round(v)) > 1e-6) return false;
        pixels = std::lround(v);
        return true;
    };
    Rect r = rect.standardized();
    long x0, y0, x1, y1, ox, oy;
    if (!whole(r.minX(), x0) || !whole(r.minY(), y0) || !whole(r.maxX(), x1) || !whole(r.maxY(), y1) || !whole(dx, ox)
        || !whole(dy, oy))
        return false;
    QImage& image = impl_->target;
    x0 = std::max(x0, 0L);
    y0 = std::max(y0, 0L);
    x1 = std::min(x1, long(image.width()));
    y1 = std::min(y1, long(image.height()));
    // The destination: what of the rectangle has its source inside it too.
    const long left = std::max(x0, x0 + ox), right = std::min(x1, x1 + ox);
    // For rows 0 to 10 (end excluded) moved down by 3, the destination is rows 3 to 10, fed from
    // rows 0 to 7; rows 0 to 2 keep their pixels.
    const long top = std::max(y0, y0 + oy), bottom = std::min(y1, y1 + oy);
    // Nothing to move counts as success, since false tells the caller that the move cannot be done
    // this way.
    if (left >= right || top >= bottom || (ox == 0 && oy == 0)) return true;
    // The painter draws straight into the bitmap (nothing is held back), which nothing else shares.
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const size_t bytes = size_t(right - left) * 4;
    auto row = [&](long y) {
        // memmove and not memcpy, because in a sideways move source and destination overlap within
        // one row. A pixel is 4 bytes in the bitmap's format.
        std::memmove(bits + y * stride + left * 4, bits + (y - oy) * stride + (left - ox) * 4, bytes);
    };
    if (oy > 0) {  // down: the lowest row first, so no source is overwritten before it is read
        for (long y = bottom; y-- > top;)
            row(y);
    } else {
        // Moving up, each source row lies below its destination and is read before it is
        // overwritten. With oy of 0 a row reads only itself, so either order would do.
        for (long y = top; y < bottom; ++y)
            row(y);
    }
    return true;
}

// The result shares no pixels with the bitmap, so later drawing does not change an image already
// handed out, and moveRect() can keep writing to the bitmap in place.
Image ImageContext::makeImage() const
{
    if (impl_->painter != &impl_->ownPainter || impl_->size.isEmpty()) return {};
    // Copying a bitmap that a painter is active on takes a deep copy.
    QImage copy = impl_->target.copy();
    copy.setDotsPerMeterX(2835);
    copy.setDotsPerMeterY(2835);
    return imageFromQImage(copy, impl_->scale);
}

}  // namespace graphics

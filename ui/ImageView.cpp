/*
 * Draws one of two images, placed by imageRect from the image size, the view's bounds and the
 * content mode. The setters only store a value and ask for a redraw; which image to show and where
 * is worked out again in each draw.
 */
#include "ui/ImageView.h"

#include <algorithm>

#include "graphics/ImageContext.h"

namespace ui {

ImageView::ImageView(Rect frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
}

ImageView::ImageView(const Image& image)
    : ImageView(Rect(Point {}, image.size()))
{
    image_ = image;
}

void ImageView::setImage(const Image& image)
{
    image_ = image;
    setNeedsDisplay();
}

void ImageView::setHighlightedImage(const Image& image)
{
    highlightedImage_ = image;
    setNeedsDisplay();
}

void ImageView::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    setNeedsDisplay();
}

Rect ImageView::imageRect(const Size& size, const Rect& b, ContentMode mode)
{
    // Guards the divisions below against an empty image.
    if (size.width <= 0 || size.height <= 0) return b;
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw:
        return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A 200 by 100 image in 100 by 100 bounds gives sx 0.5 and sy 1: fit takes 0.5 for 100 by
        // 50 at y 25, fill takes 1 for 200 by 100 at x -50.
        double sx = b.width() / size.width, sy = b.height() / size.height;
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        double w = size.width * s, h = size.height * s;
        return Rect(b.midX() - w / 2, b.midY() - h / 2, w, h);
    }
    case ContentMode::Center:
        return Rect(b.midX() - size.width / 2, b.midY() - size.height / 2, size.width, size.height);
    case ContentMode::Top:
        return Rect(b.midX() - size.width / 2, b.minY(), size.width, size.height);
    case ContentMode::Bottom:
        return Rect(b.midX() - size.width / 2, b.maxY() - size.height, size.width, size.height);
    case ContentMode::Left:
        return Rect(b.minX(), b.midY() - size.height / 2, size.width, size.height);
    case ContentMode::Right:
        return Rect(b.maxX() - size.width, b.midY() - size.height / 2, size.width, size.height);
    }
    return b;
}

void ImageView::draw(graphics::ImageContext& context, const Rect& rect)
{
    // Highlighted without a highlighted image falls back to the normal one.
    const Image& shown = highlighted_ && !highlightedImage_.isNull() ? highlightedImage_ : image_;
    if (shown.isNull()) return;
    // Placed in bounds(), not rect, so a partial redraw does not rescale the image.
    context.drawImage(shown, imageRect(shown.size(), bounds(), contentMode()));
}

}  // namespace ui

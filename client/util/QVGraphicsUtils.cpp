#include "client/util/QVGraphicsUtils.h"

#include <algorithm>

#include "graphics/ImageContext.h"
#include "graphics/Path.h"

std::optional<platform::Data> QVGraphicsUtils::resizeToWidth(
    int width, int height, int cornerRadius, bool addGlare, const platform::Data& bytes)
{
    if (width <= 0 || height <= 0) return std::nullopt;
    auto image = graphics::Image::fromData(bytes);
    if (!image || image->isNull()) return std::nullopt;
    const auto size = image->size();
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    const double factor = std::max(double(width) / size.width, double(height) / size.height);
    graphics::Image resized = image->resized(
        graphics::Size { size.width * factor, size.height * factor }, graphics::InterpolationQuality::Low);
    if (resized.isNull()) return std::nullopt;
    const double radius
        = std::clamp(double(cornerRadius), 0.0, std::min(resized.size().width, resized.size().height) / 2);
    if (radius > 0 || addGlare) {
        auto drawn = QVRoundCornerAndGlare(resized, radius, addGlare);
        if (!drawn) return std::nullopt;
        resized = *drawn;
    }
    if (radius > 0) return resized.pngData();
    return resized.jpegData(1.0);
}

std::optional<graphics::Image> QVGraphicsUtils::QVRoundCornerAndGlare(
    const graphics::Image& image, double radius, bool glare)
{
    if (image.isNull()) return std::nullopt;
    const double w = image.size().width;
    const double h = image.size().height;
    if (w <= 0 || h <= 0) return std::nullopt;
    radius = std::clamp(radius, 0.0, std::min(w, h) / 2);
    graphics::ImageContext context(graphics::Size { w, h }, 1.0);
    const graphics::Rect bounds(0, 0, w, h);
    if (radius > 0) context.clipToRoundedRect(bounds, radius);
    context.drawImage(image, bounds);
    if (glare) {
        graphics::Path shape;
        shape.moveTo({ -20, 0 })
            .lineTo({ -20, h / 4 })
            .quadTo({ w / 2, 3 * h / 4 }, { w + 20, h / 4 })
            .lineTo({ w + 20, 0 })
            .close();
        context.clipToPath(shape);
        context.drawLinearGradient({ w / 2, 0 }, { w / 2, h / 2 },
            { { 0.0, graphics::Color::whiteColor().withAlpha(0.75) },
                { 1.0, graphics::Color::whiteColor().withAlpha(0.2) } },
            false);
    }
    return context.makeImage();
}

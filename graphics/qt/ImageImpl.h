#pragma once

#include <QImage>

#include "graphics/EdgeInsets.h"
#include "graphics/Image.h"

namespace graphics {

// The pixels behind an Image: always premultiplied ARGB32, never painted on after construction.
struct Image::Impl {
    QImage pixels;
    double scale = 1.0;
    EdgeInsets capInsets;
};

// An image of the Qt bitmap at a scale (the bitmap is converted to premultiplied ARGB32).
Image imageFromQImage(const QImage& pixels, double scale = 1.0);
// The bitmap of an image (a null QImage for a null image).
const QImage& qImageOf(const Image& image);

}  // namespace graphics

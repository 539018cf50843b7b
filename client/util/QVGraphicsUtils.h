#pragma once

#include <optional>

#include "graphics/Image.h"
#include "platform/Value.h"

// Poster helpers: resizing to fill a box, rounded corners and a glare. Safe from any thread.
class QVGraphicsUtils {
public:
    // Decodes `bytes`, scales the image to fill width x height keeping its aspect ratio (one side
    // may exceed the box; nothing is cropped), rounds the corners and lays the glare when asked,
    // and encodes it: PNG with rounded corners (they stay transparent), JPEG at quality 1 without.
    // Nothing for bytes that are no image, a zero-sized image or box. The radius is clamped to half
    // the smaller side.
    static std::optional<platform::Data> resizeToWidth(
        int width, int height, int cornerRadius, bool addGlare, const platform::Data& bytes);

    // The image redrawn at scale 1 clipped to a rounded rectangle of `radius` (0: square corners),
    // with a white glare over its upper half when `glare` is set. Nothing for a null image.
    static std::optional<graphics::Image> QVRoundCornerAndGlare(
        const graphics::Image& image, double radius, bool glare);
};

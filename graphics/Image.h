#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "graphics/Color.h"
#include "graphics/EdgeInsets.h"
#include "graphics/Size.h"
#include "platform/Value.h"

namespace graphics {

enum class InterpolationQuality { Low, High };

// An immutable bitmap with a scale factor: its size in points is its size in pixels divided by
// the scale. Copies share the pixels. A default-made image is null (no pixels, size 0 x 0).
//
// An image may carry cap insets (in points): drawn into a larger rectangle, its corners keep
// their size, its edges stretch along one direction and its centre in both (button backgrounds).
//
// Decoding refuses, answering nothing, bytes that are no image, data that ends early (a PNG must
// reach its IEND chunk and a JPEG its end-of-image marker: Qt would otherwise fill a cut JPEG in
// grey and call it a success), and images whose declared size exceeds the decoding limit —
// checked from the header before any pixel is decoded. Safe to use from any thread; decoding
// needs no GUI application.
class Image {
public:
    struct Impl;

    Image();
    explicit Image(std::shared_ptr<const Impl> impl);

    // PNG, JPEG or another format Qt reads, told by the bytes. A scale of 0 or less counts as 1.
    static std::optional<Image> fromData(const platform::Data& bytes, double scale = 1.0);
    static std::optional<Image> fromData(const uint8_t* bytes, size_t length, double scale = 1.0);
    // The scale is taken from an "@2x" or "@3x" ending of the file name (before the extension),
    // 1 otherwise.
    static std::optional<Image> fromFile(const std::string& path);
    static std::optional<Image> fromFile(const std::string& path, double scale);

    // The largest width and height in pixels that decoding accepts; 8192 x 8192 at start.
    static void setMaximumDecodeSize(int width, int height);
    static std::pair<int, int> maximumDecodeSize();

    bool isNull() const;
    Size size() const;  // in points
    int pixelWidth() const;
    int pixelHeight() const;
    double scale() const;
    // The picture has no alpha (a photograph, a video frame): every pixel of it is opaque.
    bool isOpaque() const;

    // The same pixels shown at another scale.
    Image withScale(double scale) const;
    // A copy resampled to the size in points (at this image's scale); null for an empty size.
    Image resized(Size size, InterpolationQuality quality = InterpolationQuality::High) const;
    // A copy that stretches the column after the left cap and the row after the top cap (both in
    // points); a cap of 0 stretches the whole width or height.
    Image stretchable(int leftCapWidth, int topCapHeight) const;
    Image resizable(const EdgeInsets& capInsets) const;
    const EdgeInsets& capInsets() const;
    bool hasCapInsets() const { return !capInsets().isZero(); }

    // Encoded bytes; nothing for a null image.
    std::optional<platform::Data> pngData() const;
    // Quality from 0 (smallest) to 1 (best). The image is laid over black where it is not opaque.
    std::optional<platform::Data> jpegData(double quality) const;

    // The pixel at (x, y) in pixels as 0xRRGGBBAA, not premultiplied; 0 outside the image.
    uint32_t rgbaAt(int x, int y) const;
    Color colorAt(int x, int y) const;

    const Impl* impl() const { return impl_.get(); }

private:
    std::shared_ptr<const Impl> impl_;
};

}  // namespace graphics

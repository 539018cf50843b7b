#pragma once

#include <cstdint>
#include <string>

namespace demo {

// Encodes small RGB images as PNG files (8 bits per channel, no interlace), for the posters,
// logos and theme images that the demo servers hand out.
class PngWriter {
public:
    // An image of one colour (0xRRGGBB) with a lighter frame of one pixel, so that a decoder's
    // output can be told from a blank buffer. Width and height are at least 1.
    static std::string solidImage(int width, int height, uint32_t rgb);
    // Encodes `width` x `height` pixels given row by row as R, G, B bytes.
    static std::string encode(int width, int height, const std::string& rgbPixels);
};

}  // namespace demo

/*
 * Builds a PNG in memory: each pixel row gets a filter byte, the rows are compressed as one zlib
 * stream, and signature, IHDR, IDAT and IEND are appended in that order. solidImage draws its
 * pixels and hands them to encode, which throws on a size mismatch or a zlib failure. The helpers
 * append to the string they are given.
 */
#include "demo/PngWriter.h"

#include <algorithm>
#include <stdexcept>

#include <zlib.h>

namespace demo {

namespace {

// PNG integers go out most significant byte first: 300 becomes 00 00 01 2C.
void appendBigEndian(std::string& out, uint32_t value)
{
    out.push_back(char(value >> 24));
    out.push_back(char(value >> 16));
    out.push_back(char(value >> 8));
    out.push_back(char(value));
}

// The length counts the data alone, while the CRC covers type and data, hence the joined string.
void appendChunk(std::string& out, const char* type, const std::string& data)
{
    appendBigEndian(out, uint32_t(data.size()));
    std::string typed(type, 4);
    typed += data;
    out += typed;
    appendBigEndian(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), uInt(typed.size()))));
}

}  // namespace

std::string PngWriter::encode(int width, int height, const std::string& rgbPixels)
{
    if (width < 1 || height < 1 || rgbPixels.size() != size_t(width) * size_t(height) * 3)
        throw std::invalid_argument("PngWriter: pixel data does not fit the size");
    // One extra byte per row: 2 x 2 pixels make 2 * (6 + 1) = 14 bytes.
    std::string raw;
    raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back('\0');  // filter type none
        raw.append(rgbPixels, size_t(y) * size_t(width) * 3, size_t(width) * 3);
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
            uLong(raw.size()), Z_BEST_SPEED)
        != Z_OK)
        throw std::runtime_error("PngWriter: compress2");
    packed.resize(packedSize);

    std::string header;
    appendBigEndian(header, uint32_t(width));
    appendBigEndian(header, uint32_t(height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // depth 8, colour type RGB, deflate, no filter, no interlace

    std::string png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", std::string());
    return png;
}

std::string PngWriter::solidImage(int width, int height, uint32_t rgb)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    const char r = char(rgb >> 16), g = char(rgb >> 8), b = char(rgb);
    // char may be signed, so the channel is widened as unsigned before adding: 0x20 becomes 0x80,
    // and 0xF0 stops at 255.
    const auto lighter = [](char c) { return char(std::min(255, (unsigned char)c + 96)); };
    std::string pixels;
    pixels.reserve(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            pixels.push_back(frame ? lighter(r) : r);
            pixels.push_back(frame ? lighter(g) : g);
            pixels.push_back(frame ? lighter(b) : b);
        }
    }
    return encode(width, height, pixels);
}

}  // namespace demo

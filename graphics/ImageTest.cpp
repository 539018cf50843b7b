/*
 * Checks how Image is encoded, decoded, scaled and resized, using small pictures drawn with
 * ImageContext and PNG files built by hand. Most tests start from one 4 x 2 pixel sample, encode
 * it, and then decode the bytes whole, cut short or damaged. Input that cannot be decoded must
 * give an empty optional, while sizes that hold no pixels give a null image. The decode limit is
 * shared by the whole process, so the test that changes it also puts it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <zlib.h>

#include "graphics/Image.h"
#include "graphics/ImageContext.h"
#include "graphics/qt/GuiApplication.h"
#include "testing/ExitWhileBusy.h"

using graphics::Color;
using graphics::Image;
using graphics::ImageContext;
using graphics::Rect;
using graphics::Size;

namespace {

// A 4 x 2 image: left half red, right half opaque blue, with a half-transparent green pixel.
Image sampleImage(double scale = 1.0)
{
    // Dividing by the scale keeps the picture at 4 x 2 pixels whatever the scale: at 2 the context
    // is 2 x 1 points.
    ImageContext context(Size { 4 / scale, 2 / scale }, scale);
    context.scaleBy(1 / scale, 1 / scale);  // draw in pixels
    context.setFillColor(Color::redColor());
    context.fillRect(Rect(0, 0, 2, 2));
    context.setFillColor(Color::blueColor());
    context.fillRect(Rect(2, 0, 2, 2));
    // Cleared first because a fill blends over what is there. Without this, the translucent green
    // would mix with the blue and leave an opaque pixel.
    context.clearRect(Rect(3, 1, 1, 1));
    context.setFillColor(Color::greenColor().withAlpha(0.5));
    context.fillRect(Rect(3, 1, 1, 1));
    return context.makeImage();
}

// A failed encoding is recorded but does not stop the test, since ASSERT macros need a function
// returning void. The caller then goes on with empty bytes.
platform::Data pngBytes(const Image& image)
{
    auto png = image.pngData();
    EXPECT_TRUE(png.has_value());
    return png.value_or(platform::Data {});
}

// Writes a PNG chunk: the body's length, the four-letter type, the body and a checksum. The type
// must have at least four characters; its closing zero is not copied.
void appendChunk(platform::Data& out, const char* type, const platform::Data& body)
{
    // PNG numbers are big-endian, so the highest byte goes first: 13 becomes 00 00 00 0D.
    auto put32 = [&](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(v >> shift));
    };
    put32(static_cast<uint32_t>(body.size()));
    platform::Data typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    // The checksum covers the type and the body but not the length, which is why those two are
    // joined first.
    put32(static_cast<uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A well-formed PNG whose header declares the size; its pixel data is a token few bytes.
platform::Data pngDeclaring(uint32_t width, uint32_t height)
{
    platform::Data out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    platform::Data header;
    // Width comes before height, four bytes each; with the five bytes added below, the header body
    // has the 13 bytes PNG requires.
    for (uint32_t v : { width, height })
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<uint8_t>(v >> shift));
    header.insert(header.end(), { 8, 6, 0, 0, 0 });  // 8-bit RGBA
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", { 0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01 });
    appendChunk(out, "IEND", {});
    return out;
}

TEST(ImageTest, PngRoundTripKeepsEveryPixelAndAlpha)
{
    Image original = sampleImage();
    auto decoded = Image::fromData(pngBytes(original));
    // Stops the test here on failure, as the lines below dereference the optional.
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->pixelWidth(), 4);
    EXPECT_EQ(decoded->pixelHeight(), 2);
    EXPECT_EQ(decoded->rgbaAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(decoded->rgbaAt(3, 0), 0x0000FFFFu);
    // An alpha of 0.5 is stored as 0x80, and green stays at 0xFF because PNG keeps colours not
    // multiplied by alpha.
    EXPECT_EQ(decoded->rgbaAt(3, 1), 0x00FF0080u);
    EXPECT_EQ(decoded->rgbaAt(4, 0), 0u) << "outside the image";
    EXPECT_EQ(decoded->rgbaAt(-1, 0), 0u);
}

// The request threads are not joined when the process ends: a decode may still be running while
// the exit handlers destroy the application and Qt's static objects.
TEST(ImageTest, WorkersStillDecodingWhenTheProcessEndsLetItEndCleanly)
{
    // In this style the child process runs the test binary afresh instead of going on from a fork,
    // which matters where threads are involved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The block runs in the child alone, and the test passes only if that process exits with code
    // 0. A crash during its exit handlers ends it by a signal or another code.
    EXPECT_EXIT(
        {
            platform::Data png = pngBytes(sampleImage());
            graphics::ensureGuiApplication();
            qvtest::exitWhileBusy(4, [png] { Image::fromData(png); });
        },
        testing::ExitedWithCode(0), "");
}

TEST(ImageTest, JpegRoundTripKeepsColoursApproximately)
{
    ImageContext context(Size { 32, 32 });
    context.setFillColor(Color::fromRGB(0xFF8000));
    // One flat colour keeps the loss of JPEG small, so a tolerance of 0.03 is enough; 0x80 is 128
    // / 255, about 0.502.
    context.fillRect(Rect(0, 0, 32, 32));
    auto jpeg = context.makeImage().jpegData(0.9);
    ASSERT_TRUE(jpeg.has_value());
    ASSERT_GE(jpeg->size(), 3u);
    EXPECT_EQ((*jpeg)[0], 0xFF);
    EXPECT_EQ((*jpeg)[1], 0xD8);
    auto decoded = Image::fromData(*jpeg);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->size(), (Size { 32, 32 }));
    Color c = decoded->colorAt(16, 16);
    EXPECT_NEAR(c.red, 1.0, 0.03);
    EXPECT_NEAR(c.green, 0.5, 0.03);
    EXPECT_NEAR(c.blue, 0.0, 0.03);
    // JPEG stores no alpha, so a decoded picture must be fully opaque, with no tolerance.
    EXPECT_EQ(c.alpha, 1.0);
}

// A decoded photograph (or video frame) has no alpha: drawn whole, faded or stretched it lands as
// any other picture does.
TEST(ImageTest, OpaquePicturesDrawWholeFadedAndStretched)
{
    ImageContext source(Size { 8, 8 });
    source.setFillColor(Color::fromRGB(0x0000FF));
    source.fillRect(Rect(0, 0, 8, 8));
    // The trip through JPEG is what gives a picture without alpha; the image straight from the
    // context would not test that.
    auto photo = Image::fromData(*source.makeImage().jpegData(1.0));
    ASSERT_TRUE(photo.has_value());
    ImageContext context(Size { 40, 8 });
    // The red ground shows how much of the blue picture was laid over it: none is left under a
    // whole copy, half under the faded one.
    context.setFillColor(Color::fromRGB(0xFF0000));
    context.fillRect(Rect(0, 0, 40, 8));
    context.drawImage(*photo, Rect(0, 0, 8, 8));
    context.drawImage(*photo, Rect(8, 0, 8, 8), 0.5);
    context.drawImage(*photo, Rect(16, 0, 24, 8));
    const Image drawn = context.makeImage();
    struct Case {
        int x;
        double red, blue;
    };
    // The samples sit in the middle of the three copies, which span 0 to 8, 8 to 16 and 16 to 40,
    // away from edges where neighbours could mix.
    for (const Case& c : { Case { 4, 0, 1 }, Case { 12, 0.5, 0.5 }, Case { 28, 0, 1 } }) {
        const Color at = drawn.colorAt(c.x, 4);
        EXPECT_NEAR(at.red, c.red, 0.03) << "at x " << c.x;
        EXPECT_NEAR(at.blue, c.blue, 0.03) << "at x " << c.x;
        EXPECT_EQ(at.alpha, 1.0) << "at x " << c.x;
    }
}

TEST(ImageTest, ScaleGivesTheSizeInPoints)
{
    auto decoded = Image::fromData(pngBytes(sampleImage()), 2.0);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->scale(), 2.0);
    EXPECT_EQ(decoded->size(), (Size { 2, 1 }));
    EXPECT_EQ(decoded->pixelWidth(), 4);
    // The pixels stay the same and only the size in points changes: 4 / 0.5 = 8 and 2 / 0.5 = 4.
    EXPECT_EQ(decoded->withScale(0.5).size(), (Size { 8, 4 }));
    EXPECT_EQ(Image::fromData(pngBytes(sampleImage()), 0)->scale(), 1.0) << "a scale of 0 counts as 1";
}

TEST(ImageTest, FileNameGivesTheScale)
{
    namespace fs = std::filesystem;
    // The test writes its files below XDG_CACHE_HOME, which must be set in its environment.
    fs::path folder = fs::path(std::getenv("XDG_CACHE_HOME")) / "images";
    fs::create_directories(folder);
    platform::Data png = pngBytes(sampleImage());
    // Both files get the same bytes, so a difference in size can only come from the name. Each
    // stream closes at the end of its round, before the files are read.
    for (const char* name : { "logo.png", "logo@2x.png" }) {
        std::ofstream out(folder / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    auto plain = Image::fromFile((folder / "logo.png").string());
    auto retina = Image::fromFile((folder / "logo@2x.png").string());
    ASSERT_TRUE(plain && retina);
    EXPECT_EQ(plain->size(), (Size { 4, 2 }));
    EXPECT_EQ(retina->size(), (Size { 2, 1 }));
    // A scale passed in takes precedence over the one in the name.
    EXPECT_EQ(Image::fromFile((folder / "logo@2x.png").string(), 1.0)->size(), (Size { 4, 2 }));
    EXPECT_FALSE(Image::fromFile((folder / "missing.png").string()).has_value());
}

TEST(ImageTest, UndecodableBytesAnswerNothing)
{
    platform::Data png = pngBytes(sampleImage());
    auto jpeg = sampleImage().jpegData(0.8).value();
    const std::string text = "not an image at all";
    EXPECT_FALSE(Image::fromData(platform::Data {}).has_value());
    EXPECT_FALSE(Image::fromData(platform::Data(text.begin(), text.end())).has_value());
    EXPECT_FALSE(Image::fromData(nullptr, 10).has_value());
    // The cuts leave the signature alone, end inside the 25-byte header chunk that follows it,
    // halve the file, and drop just the last checksum byte.
    for (size_t keep : { size_t(8), size_t(30), png.size() / 2, png.size() - 1 }) {
        platform::Data cut(png.begin(), png.begin() + static_cast<long>(keep));
        EXPECT_FALSE(Image::fromData(cut).has_value()) << "PNG cut to " << keep << " bytes";
    }
    // The last cut takes away only the two-byte end marker, so a picture whose data is otherwise
    // complete is refused as well.
    for (size_t keep : { size_t(2), size_t(20), jpeg.size() / 2, jpeg.size() - 2 }) {
        platform::Data cut(jpeg.begin(), jpeg.begin() + static_cast<long>(keep));
        EXPECT_FALSE(Image::fromData(cut).has_value()) << "JPEG cut to " << keep << " bytes";
    }
    platform::Data damaged = png;
    // Leaves the signature and header (33 bytes) and the closing 12-byte IEND chunk as they were,
    // so the refusal has to come from the content between them.
    for (size_t i = 40; i < damaged.size() - 12; ++i)
        damaged[i] ^= 0x5A;
    EXPECT_FALSE(Image::fromData(damaged).has_value()) << "damaged pixel data";
}

TEST(ImageTest, RefusesImagesAboveTheDecodeLimitFromTheirHeader)
{
    EXPECT_EQ(Image::maximumDecodeSize(), (std::pair<int, int> { 8192, 8192 }));
    EXPECT_FALSE(Image::fromData(pngDeclaring(100000, 100000)).has_value());
    // One pixel too many on either side is enough, however small the area: 8193 x 1 is refused
    // although it has few pixels.
    EXPECT_FALSE(Image::fromData(pngDeclaring(8193, 1)).has_value());
    EXPECT_FALSE(Image::fromData(pngDeclaring(1, 8193)).has_value());

    ImageContext wide(Size { 300, 10 });
    wide.setFillColor(Color::redColor());
    wide.fillRect(Rect(0, 0, 300, 10));
    platform::Data png = pngBytes(wide.makeImage());
    // From here on the bytes are those of a real 300 x 10 picture, so the limit alone decides
    // whether they decode.
    Image::setMaximumDecodeSize(200, 200);
    EXPECT_FALSE(Image::fromData(png).has_value());
    Image::setMaximumDecodeSize(300, 10);
    EXPECT_TRUE(Image::fromData(png).has_value()) << "the limit itself is allowed";
    // Restored because the limit would otherwise apply to whatever is decoded later in this
    // process.
    Image::setMaximumDecodeSize(8192, 8192);
    EXPECT_TRUE(Image::fromData(png).has_value());
}

TEST(ImageTest, ResizedCopiesResample)
{
    Image image = sampleImage();
    Image bigger = image.resized(Size { 8, 4 }, graphics::InterpolationQuality::Low);
    EXPECT_EQ(bigger.pixelWidth(), 8);
    EXPECT_EQ(bigger.pixelHeight(), 4);
    EXPECT_EQ(bigger.rgbaAt(0, 0), 0xFF0000FFu);
    EXPECT_EQ(bigger.rgbaAt(7, 0), 0x0000FFFFu);
    EXPECT_EQ(image.pixelWidth(), 4) << "the original is unchanged";
    // The 4 x 2 pixels count as 2 x 1 points at scale 2; resizing to 4 x 2 points at that scale
    // gives 8 x 4 pixels.
    Image retina = sampleImage().withScale(2).resized(Size { 4, 2 });
    EXPECT_EQ(retina.pixelWidth(), 8) << "the size is in points at the image's scale";
    EXPECT_TRUE(image.resized(Size { 0, 3 }).isNull());
}

TEST(ImageTest, StretchableCapsLeaveOneStretchingColumnAndRow)
{
    ImageContext context(Size { 10, 6 });
    Image caps = context.makeImage().stretchable(4, 2);
    // The insets are top, left, bottom, right. One column and one row are left to stretch: 10 - 4
    // - 1 = 5 on the right and 6 - 2 - 1 = 3 at the bottom.
    EXPECT_EQ(caps.capInsets(), (graphics::EdgeInsets { 2, 4, 3, 5 }));
    Image horizontal = context.makeImage().stretchable(4, 0);
    // A cap of 0 means no caps in that direction, so the bottom is 0 too and not 6 - 0 - 1 = 5.
    EXPECT_EQ(horizontal.capInsets(), (graphics::EdgeInsets { 0, 4, 0, 5 }));
    EXPECT_FALSE(context.makeImage().hasCapInsets());
    EXPECT_TRUE(Image().stretchable(1, 1).isNull());
}

TEST(ImageTest, NullImage)
{
    Image none;
    EXPECT_TRUE(none.isNull());
    EXPECT_EQ(none.size(), (Size { 0, 0 }));
    EXPECT_FALSE(none.pngData().has_value());
    EXPECT_FALSE(none.jpegData(1).has_value());
    // A context with one side of 0 can still be created and asked for its image; it has no pixels,
    // so the result is null.
    EXPECT_TRUE(ImageContext(Size { 0, 10 }).makeImage().isNull());
}

}  // namespace

#include "graphics/Image.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QThread>

#include "graphics/qt/GuiApplication.h"
#include "graphics/qt/ImageImpl.h"

namespace graphics {

namespace {

// Qt takes the first thread that touches it for the application's main thread, and makes the
// image plugins it loads objects of that thread. Pictures are decoded on worker threads that end
// before the process does; had one of them come first, the plugins would belong to a thread that
// is gone, and Qt's teardown at exit would use freed memory. Touching Qt here, while the process
// starts on its real main thread, keeps the main thread Qt's.
//
// The exit handler registered here runs after every other (they run in reverse order) and before
// Qt's own static objects are destroyed (Qt's libraries were set up before this one): from then on
// a worker still decoding gets no picture instead of a Qt half torn down.
[[maybe_unused]] const bool qtMainThreadClaimed = [] {
    QThread::currentThread();
    std::atexit(endQtForExit);
    return true;
}();

std::atomic<int> maxDecodeWidth { 8192 };
std::atomic<int> maxDecodeHeight { 8192 };

bool startsWith(const uint8_t* bytes, size_t length, const char* magic, size_t magicLength)
{
    return length >= magicLength && std::memcmp(bytes, magic, magicLength) == 0;
}

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// Whether the chunks of a PNG run, within the data, up to the closing IEND chunk.
bool pngIsComplete(const uint8_t* bytes, size_t length)
{
    size_t at = 8;
    while (length - at >= 12) {
        uint64_t chunkLength = bigEndian32(bytes + at);
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        uint64_t next = uint64_t(at) + 12 + chunkLength;
        if (next > length) return false;
        at = static_cast<size_t>(next);
    }
    return false;
}

// Whether the segments and scans of a JPEG run, within the data, up to the end-of-image marker.
// A JPEG cut short is otherwise decoded with its missing part filled in grey.
bool jpegIsComplete(const uint8_t* bytes, size_t length)
{
    size_t at = 2;  // after SOI
    while (at + 1 < length) {
        if (bytes[at] != 0xFF) return false;
        uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD9) return true;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        if (at + 4 > length) return false;
        size_t segment = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (segment < 2 || at + 2 + segment > length) return false;
        at += 2 + segment;
        if (marker != 0xDA) continue;
        // Entropy-coded data: runs until a marker other than a stuffed 0xFF00 or a restart.
        while (true) {
            if (at + 1 >= length) return false;
            if (bytes[at] == 0xFF && bytes[at + 1] != 0x00 && !(bytes[at + 1] >= 0xD0 && bytes[at + 1] <= 0xD7)
                && bytes[at + 1] != 0xFF)
                break;
            ++at;
        }
    }
    return false;
}

bool isComplete(const uint8_t* bytes, size_t length)
{
    if (startsWith(bytes, length, "\x89PNG\r\n\x1a\n", 8)) return pngIsComplete(bytes, length);
    if (startsWith(bytes, length, "\xFF\xD8", 2)) return jpegIsComplete(bytes, length);
    return true;  // other formats: their decoders report damage themselves
}

double scaleFromFileName(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) name.resize(dot);
    if (name.ends_with("@2x")) return 2;
    if (name.ends_with("@3x")) return 3;
    return 1;
}

double sanitizedScale(double scale)
{
    return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

std::optional<platform::Data> encode(const QImage& image, const char* format, int quality)
{
    if (image.isNull()) return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QtPluginUse plugins;
    if (!plugins.usable()) return std::nullopt;
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    if (!writer.write(image)) return std::nullopt;
    return platform::Data(bytes.begin(), bytes.end());
}

const EdgeInsets kNoInsets;

}  // namespace

Image::Image() = default;

Image::Image(std::shared_ptr<const Impl> impl)
    : impl_(std::move(impl))
{
    if (impl_ && impl_->pixels.isNull()) impl_.reset();
}

Image imageFromQImage(const QImage& pixels, double scale)
{
    if (pixels.isNull()) return Image();
    auto impl = std::make_shared<Image::Impl>();
    // Alpha stays premultiplied; an opaque picture (a video frame, a photograph) stays without alpha,
    // which the painter copies straight where it would blend every pixel of the other.
    const QImage::Format format
        = pixels.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    impl->pixels = pixels.format() == format ? pixels : pixels.convertToFormat(format);
    impl->pixels.setDevicePixelRatio(1);
    impl->scale = sanitizedScale(scale);
    return Image(std::move(impl));
}

const QImage& qImageOf(const Image& image)
{
    static const QImage none;
    return image.impl() ? image.impl()->pixels : none;
}

void Image::setMaximumDecodeSize(int width, int height)
{
    maxDecodeWidth = std::max(width, 1);
    maxDecodeHeight = std::max(height, 1);
}

std::pair<int, int> Image::maximumDecodeSize()
{
    return { maxDecodeWidth.load(), maxDecodeHeight.load() };
}

std::optional<Image> Image::fromData(const platform::Data& bytes, double scale)
{
    return fromData(bytes.data(), bytes.size(), scale);
}

std::optional<Image> Image::fromData(const uint8_t* bytes, size_t length, double scale)
{
    if (!bytes || length == 0 || length > size_t(std::numeric_limits<int>::max())) return std::nullopt;
    if (!isComplete(bytes, length)) return std::nullopt;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly)) return std::nullopt;
    QtPluginUse plugins;
    if (!plugins.usable()) return std::nullopt;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);  // keeps the orientation the file records
    if (!reader.canRead()) return std::nullopt;
    QSize declared = reader.size();
    int maxWidth = maxDecodeWidth, maxHeight = maxDecodeHeight;
    if (!declared.isValid() || declared.isEmpty() || declared.width() > maxWidth || declared.height() > maxHeight)
        return std::nullopt;
    // Qt's own allocation cap (256 MB) would refuse the largest images the limit allows.
    double megabytes = double(maxWidth) * double(maxHeight) * 4 / (1024.0 * 1024.0);
    reader.setAllocationLimit(static_cast<int>(std::min(megabytes + 1, double(std::numeric_limits<int>::max()))));
    QImage decoded;
    if (!reader.read(&decoded) || decoded.isNull()) return std::nullopt;
    // An orientation tag may have turned the picture: compare areas rather than sides.
    if (int64_t(decoded.width()) * decoded.height() > int64_t(maxWidth) * maxHeight) return std::nullopt;
    return imageFromQImage(decoded, scale);
}

std::optional<Image> Image::fromFile(const std::string& path)
{
    return fromFile(path, scaleFromFileName(path));
}

std::optional<Image> Image::fromFile(const std::string& path, double scale)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    platform::Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return fromData(bytes, scale);
}

bool Image::isNull() const
{
    return !impl_;
}

Size Image::size() const
{
    if (!impl_) return {};
    return { impl_->pixels.width() / impl_->scale, impl_->pixels.height() / impl_->scale };
}

int Image::pixelWidth() const
{
    return impl_ ? impl_->pixels.width() : 0;
}

int Image::pixelHeight() const
{
    return impl_ ? impl_->pixels.height() : 0;
}

double Image::scale() const
{
    return impl_ ? impl_->scale : 1.0;
}

Image Image::withScale(double scale) const
{
    if (!impl_) return {};
    auto impl = std::make_shared<Impl>(*impl_);
    impl->scale = sanitizedScale(scale);
    return Image(std::move(impl));
}

Image Image::resized(Size size, InterpolationQuality quality) const
{
    if (!impl_) return {};
    int width = static_cast<int>(std::lround(size.width * impl_->scale));
    int height = static_cast<int>(std::lround(size.height * impl_->scale));
    if (width <= 0 || height <= 0) return {};
    QImage scaled = impl_->pixels.scaled(width, height, Qt::IgnoreAspectRatio,
        quality == InterpolationQuality::High ? Qt::SmoothTransformation : Qt::FastTransformation);
    return imageFromQImage(scaled, impl_->scale);
}

Image Image::stretchable(int leftCapWidth, int topCapHeight) const
{
    if (!impl_) return {};
    Size s = size();
    EdgeInsets caps;
    if (leftCapWidth > 0) {
        caps.left = leftCapWidth;
        caps.right = std::max(0.0, s.width - leftCapWidth - 1);
    }
    if (topCapHeight > 0) {
        caps.top = topCapHeight;
        caps.bottom = std::max(0.0, s.height - topCapHeight - 1);
    }
    return resizable(caps);
}

Image Image::resizable(const EdgeInsets& capInsets) const
{
    if (!impl_) return {};
    auto impl = std::make_shared<Impl>(*impl_);
    impl->capInsets = capInsets;
    return Image(std::move(impl));
}

const EdgeInsets& Image::capInsets() const
{
    return impl_ ? impl_->capInsets : kNoInsets;
}

std::optional<platform::Data> Image::pngData() const
{
    if (!impl_) return std::nullopt;
    return encode(impl_->pixels, "png", -1);
}

std::optional<platform::Data> Image::jpegData(double quality) const
{
    if (!impl_) return std::nullopt;
    QImage flat(impl_->pixels.size(), QImage::Format_RGB32);
    flat.fill(Qt::black);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, impl_->pixels);
    }
    int q = static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100));
    return encode(flat, "jpeg", q);
}

bool Image::isOpaque() const
{
    return impl_ && !impl_->pixels.hasAlphaChannel();
}

uint32_t Image::rgbaAt(int x, int y) const
{
    return colorAt(x, y).rgba32();
}

Color Image::colorAt(int x, int y) const
{
    if (!impl_ || x < 0 || y < 0 || x >= impl_->pixels.width() || y >= impl_->pixels.height())
        return Color::clearColor();
    QRgb premultiplied = impl_->pixels.pixel(x, y);
    QRgb plain = qUnpremultiply(premultiplied);
    return Color::fromBytes(qRed(plain), qGreen(plain), qBlue(plain), qAlpha(plain));
}

}  // namespace graphics

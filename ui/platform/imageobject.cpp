#include "ui/platform/imageobject.h"

#include <cstring>

namespace klanglupe::platform {

namespace {

// A copy in Qt's own 32-bit format; the decoded pixels are 0xFFRRGGBB, top row first,
// which is exactly QImage::Format_RGB32.
QImage toQImage(const Image& image) {
    const auto expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.isEmpty() || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != expected) {
        return {};
    }
    QImage copy(image.width, image.height, QImage::Format_RGB32);
    if (copy.isNull()) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(image.width) * sizeof(std::uint32_t);
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(
            copy.scanLine(y),
            &image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)],
            rowBytes);
    }
    return copy;
}

} // namespace

ImageObject::ImageObject(const Image& image) : image_(toQImage(image)) {}

} // namespace klanglupe::platform

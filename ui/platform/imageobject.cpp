// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/imageobject.h"

#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace klanglupe::platform {

namespace {

using Pixels = std::vector<std::uint32_t>;

// The decoded pixels are 0xFFRRGGBB, top row first, which is exactly QImage::Format_RGB32: the
// image is shown straight from them, and they go when the last copy of the image does.
QImage toQImage(Image image) {
    const auto expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    if (image.isEmpty() || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != expected ||
        image.width > std::numeric_limits<int>::max() / static_cast<int>(sizeof(std::uint32_t))) {
        return {};
    }
    auto pixels = std::make_unique<Pixels>(std::move(image.pixels));
    const QImage shown(
        reinterpret_cast<const uchar*>(pixels->data()), image.width, image.height,
        static_cast<qsizetype>(image.width) * 4, QImage::Format_RGB32,
        [](void* owned) { delete static_cast<Pixels*>(owned); }, pixels.get());
    if (!shown.isNull()) {
        pixels.release(); // now the image's
    }
    return shown;
}

} // namespace

ImageObject::ImageObject(Image image, std::span<const int> structureRows)
    : image_(toQImage(std::move(image))), structureRows_(structureRows) {}

} // namespace klanglupe::platform

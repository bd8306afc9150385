// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/bitmapdecoder.h"

namespace klanglupe {

namespace {

constexpr std::size_t InfoHeaderSize = 40;
constexpr int StoredBitsPerPixel = 24;
constexpr int ImageBitsPerPixel = 32;
constexpr std::uint32_t Uncompressed = 0;
// Far beyond any picture the tool shows; keeps every size computation small.
constexpr std::int32_t MaxSide = 16384;

std::int32_t readI32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::int32_t>(readU32(bytes, offset));
}

// A stored pixel is its blue, green and red bytes; an image pixel is 0xFFRRGGBB.
void convertRow(const std::uint8_t* source, std::uint32_t* target, std::size_t columns) {
    for (std::size_t x = 0; x < columns; ++x, source += 3) {
        target[x] = 0xFF000000u | static_cast<std::uint32_t>(source[2]) << 16 |
                    static_cast<std::uint32_t>(source[1]) << 8 | source[0];
    }
}

} // namespace

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

Image decodeBitmap(std::span<const std::uint8_t> bitmap, std::size_t pixelOffset,
                   int heightFactor) {
    if (bitmap.size() < InfoHeaderSize || heightFactor <= 0) {
        return {};
    }
    const std::int32_t width = readI32(bitmap, 4);
    const std::int32_t storedHeight = readI32(bitmap, 8);
    // A negative height would mean top-down rows, which this decoder does not take.
    if (readU32(bitmap, 0) != InfoHeaderSize || width <= 0 || width > MaxSide ||
        storedHeight <= 0 || storedHeight > MaxSide || storedHeight % heightFactor != 0 ||
        readU16(bitmap, 14) != StoredBitsPerPixel || readU32(bitmap, 16) != Uncompressed ||
        pixelOffset < InfoHeaderSize) {
        return {};
    }

    // Stored rows are 3 bytes a pixel, padded to a multiple of 4; all sizes fit easily in 64 bits.
    const auto columns = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(storedHeight / heightFactor);
    const std::size_t stride = (columns * 3 + 3) / 4 * 4;
    if (pixelOffset > bitmap.size() || (bitmap.size() - pixelOffset) / stride < rows) {
        return {};
    }

    Image image;
    image.width = width;
    image.height = static_cast<int>(rows);
    image.bitsPerPixel = ImageBitsPerPixel;
    image.pixels.resize(columns * rows);
    // The first stored row is the bottom one.
    const std::uint8_t* source = bitmap.data() + pixelOffset;
    for (std::size_t storedRow = 0; storedRow < rows; ++storedRow, source += stride) {
        convertRow(source, image.pixels.data() + (rows - 1 - storedRow) * columns, columns);
    }
    return image;
}

} // namespace klanglupe

#include "keyboard/keyboardpicture.h"

#include <cstddef>

namespace klanglupe {

extern const unsigned char KeyboardPictureData[];
extern const std::size_t KeyboardPictureDataSize;

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::size_t HeadersSize = FileHeaderSize + InfoHeaderSize;
constexpr int StoredBitsPerPixel = 24;
constexpr int ImageBitsPerPixel = 32;
constexpr std::uint32_t Uncompressed = 0;
// Far beyond any picture the tool shows; keeps every size computation small.
constexpr std::int32_t MaxSide = 16384;

std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24;
}

std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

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

std::span<const std::uint8_t> keyboardPictureData() {
    return {KeyboardPictureData, KeyboardPictureDataSize};
}

Image loadKeyboardPicture(std::span<const std::uint8_t> bmpFile) {
    if (bmpFile.size() < HeadersSize || bmpFile[0] != 'B' || bmpFile[1] != 'M') {
        return {};
    }
    const std::uint32_t pixelOffset = readU32(bmpFile, 10);
    const std::int32_t width = readI32(bmpFile, 18);
    const std::int32_t height = readI32(bmpFile, 22);
    // A negative height would mean top-down rows, which this loader does not take.
    if (readU32(bmpFile, 14) != InfoHeaderSize || width <= 0 || width > MaxSide || height <= 0 ||
        height > MaxSide || readU16(bmpFile, 28) != StoredBitsPerPixel ||
        readU32(bmpFile, 30) != Uncompressed || pixelOffset < HeadersSize) {
        return {};
    }

    // Stored rows are 3 bytes a pixel, padded to a multiple of 4; all sizes fit easily in 64 bits.
    const auto columns = static_cast<std::size_t>(width);
    const auto rows = static_cast<std::size_t>(height);
    const std::size_t stride = (columns * 3 + 3) / 4 * 4;
    if (pixelOffset > bmpFile.size() || (bmpFile.size() - pixelOffset) / stride < rows) {
        return {};
    }

    Image image;
    image.width = width;
    image.height = height;
    image.bitsPerPixel = ImageBitsPerPixel;
    image.pixels.resize(columns * rows);
    // The first stored row is the bottom one.
    const std::uint8_t* source = bmpFile.data() + pixelOffset;
    for (std::size_t storedRow = 0; storedRow < rows; ++storedRow, source += stride) {
        convertRow(source, image.pixels.data() + (rows - 1 - storedRow) * columns, columns);
    }
    return image;
}

Image loadKeyboardPicture() {
    return loadKeyboardPicture(keyboardPictureData());
}

} // namespace klanglupe

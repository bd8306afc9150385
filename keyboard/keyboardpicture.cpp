#include "keyboard/keyboardpicture.h"

#include <cstddef>
#include <cstring>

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

std::uint32_t loadWord(const std::uint8_t* bytes) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Blue, green and red bytes read as little-endian words give 0x..RRGGBB: three words hold four
// pixels, so a row is read in steps of exactly 12 bytes and its last pixels byte by byte, and
// nothing past the row's pixels is touched.
void convertRow(const std::uint8_t* source, std::uint32_t* target, std::size_t columns) {
    constexpr std::uint32_t Opaque = 0xFF000000u;
    std::size_t x = 0;
    for (; x + 4 <= columns; x += 4, source += 12) {
        const std::uint32_t first = loadWord(source);
        const std::uint32_t second = loadWord(source + 4);
        const std::uint32_t third = loadWord(source + 8);
        target[x] = Opaque | (first & 0x00FFFFFFu);
        target[x + 1] = Opaque | first >> 24 | (second & 0xFFFFu) << 8;
        target[x + 2] = Opaque | second >> 16 | (third & 0xFFu) << 16;
        target[x + 3] = Opaque | third >> 8;
    }
    for (; x < columns; ++x, source += 3) {
        target[x] = Opaque | static_cast<std::uint32_t>(source[2]) << 16 |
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

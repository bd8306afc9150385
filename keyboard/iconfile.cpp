// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/iconfile.h"

#include "keyboard/bitmapdecoder.h"

#include <cstddef>

namespace klanglupe {

namespace {

constexpr std::size_t DirectorySize = 6;
constexpr std::size_t EntrySize = 16;
constexpr std::size_t InfoHeaderSize = 40;
constexpr std::uint16_t IconType = 1;
// The stored height of an icon's bitmap counts the colour rows and as many mask rows.
constexpr int ColourAndMask = 2;

} // namespace

Image loadIcon(std::span<const std::uint8_t> iconFile) {
    if (iconFile.size() < DirectorySize + EntrySize || readU16(iconFile, 0) != 0 ||
        readU16(iconFile, 2) != IconType || readU16(iconFile, 4) == 0) {
        return {};
    }
    const std::size_t size = readU32(iconFile, DirectorySize + 8);
    const std::size_t offset = readU32(iconFile, DirectorySize + 12);
    if (offset > iconFile.size() || size > iconFile.size() - offset) {
        return {};
    }
    const std::span<const std::uint8_t> bitmap = iconFile.subspan(offset, size);
    Image image = decodeBitmap(bitmap, InfoHeaderSize, ColourAndMask);
    if (image.isEmpty()) {
        return image;
    }
    // The mask follows the colour rows, bottom row first, a bit a pixel, rows padded to 4 bytes;
    // a set bit leaves the pixel out.
    const auto columns = static_cast<std::size_t>(image.width);
    const auto rows = static_cast<std::size_t>(image.height);
    const std::size_t maskStart = InfoHeaderSize + (columns * 3 + 3) / 4 * 4 * rows;
    const std::size_t maskStride = (columns + 31) / 32 * 4;
    if (bitmap.size() < maskStart || (bitmap.size() - maskStart) / maskStride < rows) {
        return {};
    }
    for (std::size_t storedRow = 0; storedRow < rows; ++storedRow) {
        const std::uint8_t* mask = bitmap.data() + maskStart + storedRow * maskStride;
        std::uint32_t* target = image.pixels.data() + (rows - 1 - storedRow) * columns;
        for (std::size_t x = 0; x < columns; ++x) {
            if ((mask[x / 8] & (0x80U >> (x % 8))) != 0) {
                target[x] = 0;
            }
        }
    }
    return image;
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/keyboardpicture.h"

#include "keyboard/bitmapdecoder.h"

#include <cstddef>

namespace klanglupe {

extern const unsigned char KeyboardPictureData[];
extern const std::size_t KeyboardPictureDataSize;

namespace {

constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;

} // namespace

std::span<const std::uint8_t> keyboardPictureData() {
    return {KeyboardPictureData, KeyboardPictureDataSize};
}

Image loadKeyboardPicture(std::span<const std::uint8_t> bmpFile) {
    if (bmpFile.size() < FileHeaderSize + InfoHeaderSize || bmpFile[0] != 'B' ||
        bmpFile[1] != 'M') {
        return {};
    }
    // The file's offset of the rows counts from the file's start, the bitmap's from its header.
    const std::uint32_t pixelOffset = readU32(bmpFile, 10);
    if (pixelOffset < FileHeaderSize) {
        return {};
    }
    return decodeBitmap(bmpFile.subspan(FileHeaderSize), pixelOffset - FileHeaderSize);
}

Image loadKeyboardPicture() {
    return loadKeyboardPicture(keyboardPictureData());
}

} // namespace klanglupe

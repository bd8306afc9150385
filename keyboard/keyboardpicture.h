// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/image.h"

#include <cstdint>
#include <span>

namespace klanglupe {

// The built-in BMP file of the two-octave keyboard (500 x 160, 24 bits per pixel).
[[nodiscard]] std::span<const std::uint8_t> keyboardPictureData();

// Decodes a BMP file held in memory into a 32-bit image; the empty image for anything but a
// well-formed uncompressed 24-bit BMP with a 40-byte info header.
[[nodiscard]] Image loadKeyboardPicture(std::span<const std::uint8_t> bmpFile);

// The built-in picture, decoded.
[[nodiscard]] Image loadKeyboardPicture();

} // namespace klanglupe

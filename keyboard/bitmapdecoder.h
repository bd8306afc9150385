// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/image.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace klanglupe {

// The little-endian field of 16 or 32 bits at offset; callers keep it inside bytes.
[[nodiscard]] std::uint16_t readU16(std::span<const std::uint8_t> bytes, std::size_t offset);
[[nodiscard]] std::uint32_t readU32(std::span<const std::uint8_t> bytes, std::size_t offset);

// Decodes an uncompressed 24-bit device-independent bitmap: the 40-byte info header at the start
// of bitmap and its rows, bottom row first, from pixelOffset. Its stored height is the picture's
// times heightFactor (an icon's image counts the rows of its mask too). The empty image for any
// other bitmap, or when the bytes end before the rows do.
[[nodiscard]] Image decodeBitmap(std::span<const std::uint8_t> bitmap, std::size_t pixelOffset,
                                 int heightFactor = 1);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/image.h"

#include <cstdint>
#include <span>

namespace klanglupe {

// Decodes the first image of an icon file held in memory: an uncompressed 24-bit bitmap with its
// mask, as the tool's own icon is stored. A pixel the mask leaves out is 0, fully transparent.
// The empty image for any other file.
[[nodiscard]] Image loadIcon(std::span<const std::uint8_t> iconFile);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace klanglupe {

// A toolkit-free true-colour image: 32 bits per pixel, 0xFFRRGGBB, rows stored top row first.
// An empty image (no pixels, width and height 0) stands for an image that could not be made.
struct Image {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint32_t> pixels;

    [[nodiscard]] bool isEmpty() const { return pixels.empty(); }
    // The pixel at (x, y), y from the top; callers keep x and y inside the image.
    [[nodiscard]] std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace klanglupe

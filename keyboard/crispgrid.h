// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace klanglupe {

// The rows of the keyboard picture that show its vertical structure and nothing else: the rows
// of the marks on the black keys and on the white keys, which cross only key fills, the
// dividing lines, the black keys' sides and the outline.
inline constexpr std::array<int, 2> KeyboardStructureRows{70, 120};

// Read-only 32-bit pixels, `stride` pixels from one row to the next.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    [[nodiscard]] std::uint32_t at(int x, int y) const { return pixels[y * stride + x]; }
};

// How a picture is enlarged by a device pixel ratio that is not whole: source column c covers
// the device columns columns[c] to columns[c + 1] - 1, and rows alike. Every 1-pixel line of the
// picture gets the same device width, every black run of equal length (a black key) the same
// device width, and the wide runs between them (the key faces) take up the rounding, so no
// feature is drawn alternately thinner and thicker. Empty when the picture cannot be laid out so.
struct CrispGrid {
    std::vector<int> columns;
    std::vector<int> rows;

    [[nodiscard]] bool isEmpty() const { return columns.empty() || rows.empty(); }
};

// The grid for `picture` at `ratio` (above 1), its structure read from the given rows (rows
// outside the picture are left out); the columns of its 1-pixel lines give the structure of the
// rows.
[[nodiscard]] CrispGrid crispGrid(const PixelView& picture, std::span<const int> structureRows,
                                  double ratio);

// The device pixels of picture enlarged by grid into `device` (grid.columns.back() wide and
// grid.rows.back() high): each a copy of the one source pixel it lies in, nothing blended.
void enlargeThroughGrid(const PixelView& picture, const CrispGrid& grid, std::uint32_t* device,
                        std::ptrdiff_t deviceStride);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace klanglupe {

// The pixels one row of a filled disc covers, left and right inclusive.
struct DiscSpan {
    std::int64_t left = 0;
    std::int64_t right = 0;

    friend constexpr bool operator==(const DiscSpan&, const DiscSpan&) = default;
};

namespace detail {

// floor(sqrt(n)) by bisection; exact for every 64-bit n and usable in constant expressions.
constexpr std::uint64_t floorSqrt(std::uint64_t n) {
    std::uint64_t low = 0;
    std::uint64_t high = std::uint64_t{1} << 32; // high * high exceeds every n
    while (high - low > 1) {
        const std::uint64_t middle = low + (high - low) / 2;
        if (middle * middle <= n) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return low;
}

} // namespace detail

// The span of `row` covered by the disc of radius r around (centreX, centreY): pixel (px, py)
// belongs to it when its centre (px + 0.5, py + 0.5) lies within r of the disc's centre. So the
// disc stays inside the square centre - r .. centre + r - 1 on both axes. Worked in doubled
// integer units, so every input has an exact result; empty for r <= 0 or a row the disc misses.
constexpr std::optional<DiscSpan> discSpan(int centreX, int centreY, int radius, int row) {
    if (radius <= 0) {
        return std::nullopt;
    }
    const std::int64_t r = radius;
    const std::int64_t dy = std::int64_t{row} - centreY;
    if (dy < -r || dy > r - 1) {
        return std::nullopt;
    }
    // Doubled distances: |2 dy + 1| <= 2r - 1, so both squares fit in 64 unsigned bits.
    const auto twiceDy = static_cast<std::uint64_t>(dy < 0 ? -(2 * dy + 1) : 2 * dy + 1);
    const auto twiceR = static_cast<std::uint64_t>(2 * r);
    const std::uint64_t room = twiceR * twiceR - twiceDy * twiceDy;
    // Largest k with (2k + 1)^2 <= room; room >= 4r - 1 >= 3, so k >= 0.
    const auto k = static_cast<std::int64_t>((detail::floorSqrt(room) - 1) / 2);
    return DiscSpan{std::int64_t{centreX} - k - 1, std::int64_t{centreX} + k};
}

} // namespace klanglupe

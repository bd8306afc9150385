// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace klanglupe::test {

// The rule of a filled disc stated directly: pixel (px, py) belongs to the disc of radius r
// around (cx, cy) when the pixel's centre lies within r.
inline bool insideDisc(int cx, int cy, int r, std::int64_t px, std::int64_t py) {
    const double dx = static_cast<double>(px) + 0.5 - cx;
    const double dy = static_cast<double>(py) + 0.5 - cy;
    return dx * dx + dy * dy <= static_cast<double>(r) * r;
}

} // namespace klanglupe::test

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace klanglupe {

// An RGB colour, each part 0..255.
struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;

    // The packed form red + 256 * green + 65536 * blue.
    [[nodiscard]] constexpr int packed() const { return red + 256 * green + 65536 * blue; }

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

} // namespace klanglupe

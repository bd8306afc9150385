// SPDX-License-Identifier: GPL-3.0-or-later
#include "dropouts.h"

#include <algorithm>

namespace klanglupe::sound {

int countDropouts(std::span<const float> sound, std::size_t minimumRun) {
    int dropouts = 0;
    std::size_t run = 0;
    for (const float sample : sound) {
        run = sample == 0.0F ? run + 1 : 0;
        // Testing for equality counts a long run only once: with minimumRun 20, 50 zeros in a row
        // add one, at the 20th. minimumRun must be at least 1, as 0 would match every non-zero
        // sample.
        if (run == minimumRun) {
            ++dropouts;
        }
    }
    return dropouts;
}

std::optional<std::size_t> firstSound(std::span<const float> sound) {
    const auto found =
        std::find_if(sound.begin(), sound.end(), [](float sample) { return sample != 0.0F; });
    // Empty or all-zero input ends here, so a returned 0 means sound from the very first sample.
    if (found == sound.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - sound.begin());
}

} // namespace klanglupe::sound

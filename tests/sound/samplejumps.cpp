// SPDX-License-Identifier: GPL-3.0-or-later
#include "samplejumps.h"

#include <algorithm>
#include <cmath>

namespace klanglupe::sound {

namespace {

// A fall from 0.25 to -0.25 is thus a jump of 16384 steps.
constexpr double FullScale = 32768.0;

} // namespace

std::vector<double> sampleJumps(std::span<const float> sound) {
    std::vector<double> jumps;
    // Starting at 1 gives no jumps for empty or single-sample sound.
    for (std::size_t i = 1; i < sound.size(); ++i) {
        jumps.push_back(std::abs(static_cast<double>(sound[i]) - sound[i - 1]) * FullScale);
    }
    return jumps;
}

double largestJump(std::span<const float> sound) {
    const std::vector<double> jumps = sampleJumps(sound);
    // For an empty vector max_element gives end(), which must not be dereferenced.
    return jumps.empty() ? 0.0 : *std::max_element(jumps.begin(), jumps.end());
}

} // namespace klanglupe::sound

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <span>
#include <vector>

// A click is a jump between two neighbouring samples far larger than a piano's own: measured in
// steps of a 16-bit output (full scale 32768), as a listener's sound card would play them.
namespace klanglupe::sound {

// |x[i] - x[i-1]| for each sample after the first, in 16-bit steps.
[[nodiscard]] std::vector<double> sampleJumps(std::span<const float> sound);

// The largest of them; 0 for fewer than two samples.
[[nodiscard]] double largestJump(std::span<const float> sound);

} // namespace klanglupe::sound

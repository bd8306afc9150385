// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <optional>
#include <span>

namespace klanglupe::sound {

// A recorded sound's dropouts: runs of at least minimumRun samples that are exactly zero, as an
// output that ran out of data leaves them. A played note is never exactly zero for that long.
[[nodiscard]] int countDropouts(std::span<const float> sound, std::size_t minimumRun = 20);

// The first sample that is not zero.
[[nodiscard]] std::optional<std::size_t> firstSound(std::span<const float> sound);

} // namespace klanglupe::sound

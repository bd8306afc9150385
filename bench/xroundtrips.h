// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace klanglupe::bench {

// The round trips this process has made to the X server so far, as counted by the round-trip
// counter library; nullopt when the library is not loaded.
[[nodiscard]] std::optional<std::uint64_t> xRoundTrips();

// With --xcb, runs this program again with the counter library loaded, unless it already is;
// returns only when it is loaded or cannot be. The loaded program's own children do not get it.
void loadRoundTripCounter(char** argv);

} // namespace klanglupe::bench

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace klanglupe::bench {

// The benchmarks that drive the tool in this process, registered once Qt is ready; the
// platform's name goes into their names ("clickToAnswer/offscreen/inversion").
void registerClickBenchmarks(const std::string& platform);
void registerMemoryBenchmarks(const std::string& platform);
// On a PulseAudio server of the benchmark's own: clicks while a chord sounds, and the way from
// a click to the chord's first sound.
void registerLiveSoundBenchmarks(const std::string& platform);

} // namespace klanglupe::bench

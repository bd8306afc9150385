// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harness/monitorrecorder.h"
#include "sound/chordplayer.h"

#include <chrono>
#include <functional>
#include <optional>
#include <random>
#include <vector>

// Chords that cut each other off on a real server, as a learner clicking through answers plays
// them, heard from the sink's monitor.
namespace klanglupe::sound {

// Plays a chord from silence, then retriggers more, each after a gap of 150 to 450 ms (drawn from
// random) while the one before still sounds, then stops and waits for silence. Gives the largest
// sample jump (16-bit steps) of each retrigger's stretch of the capture: from its cut, as heard,
// to the next one's, so the cut, the fade and the new chord's attack. nullopt when nothing was
// heard or the sound did not stop.
[[nodiscard]] std::optional<std::vector<double>>
largestJumpsAtRetriggers(ChordPlayer& player, const harness::MonitorRecorder& recorder,
                         int retriggers, std::mt19937& random);

// Polls a state that another thread or process changes, up to a generous deadline.
bool waitFor(const std::function<bool()>& reached,
             std::chrono::seconds deadline = std::chrono::seconds(30));

// The same chords each played whole from silence: the largest jump they make of themselves.
[[nodiscard]] std::optional<double>
largestJumpOfWholeChords(ChordPlayer& player, const harness::MonitorRecorder& recorder);

} // namespace klanglupe::sound

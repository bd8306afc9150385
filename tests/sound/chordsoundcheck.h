// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"

#include <span>
#include <string>
#include <vector>

namespace klanglupe::sound {

// Listens to a rendered chord played as ArpeggioThenChord with the given settings, starting at
// startMs of the sound. Empty when it sounds right; otherwise what is wrong, one finding a line.
// Each arpeggio step: the lowest strong peak is the step's note. The block chord: every chord
// tone within 12 dB of the loudest, every other semitone between them at least 20 dB below.
[[nodiscard]] std::string checkChordSound(std::span<const float> sound, int sampleRate, int startMs,
                                          std::vector<int> midiNotes,
                                          const SoundSettings& settings);

} // namespace klanglupe::sound

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/fluidchordsynth.h"

#include <cstddef>
#include <span>
#include <vector>

namespace klanglupe::sound {

// Renders one chord into memory, with no audio device: the left and right channels mixed to
// mono, from the first note until it has faded.
[[nodiscard]] std::vector<float> renderChord(FluidChordSynth& synth, std::span<const int> midiNotes,
                                             PlayStyle style);

// Renders the next frames of whatever sounds (a chord queued, cut or fading), mixed to mono.
[[nodiscard]] std::vector<float> renderFrames(FluidChordSynth& synth, std::size_t frames);

} // namespace klanglupe::sound

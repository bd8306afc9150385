#pragma once

#include "sound/fluidchordsynth.h"

#include <span>
#include <vector>

namespace klanglupe::sound {

// Renders one chord into memory, with no audio device: the left and right channels mixed to
// mono, from the first note until it has faded.
[[nodiscard]] std::vector<float> renderChord(FluidChordSynth& synth, std::span<const int> midiNotes,
                                             PlayStyle style);

} // namespace klanglupe::sound

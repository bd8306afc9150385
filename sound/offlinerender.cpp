// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/offlinerender.h"

#include <cstddef>

namespace klanglupe::sound {

// Sizes the buffers from the length queueChord() returns; silencing first means no old chord has
// to fade before the new one.
std::vector<float> renderChord(FluidChordSynth& synth, std::span<const int> midiNotes,
                               PlayStyle style) {
    synth.silence();
    const int fadedMs = synth.queueChord(midiNotes, style);
    // Multiplied before dividing, so part seconds count: 1500 ms at 44100 Hz gives 66150 frames.
    const auto frames =
        static_cast<std::size_t>(fadedMs) * static_cast<std::size_t>(synth.sampleRate()) / 1000U;
    if (frames == 0 || !synth.failure().empty()) {
        return {};
    }
    return renderFrames(synth, frames);
}

std::vector<float> renderFrames(FluidChordSynth& synth, std::size_t frames) {
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    synth.renderPlanar(left.data(), right.data(), static_cast<int>(frames));
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = (left[i] + right[i]) / 2.0F;
    }
    return left;
}

} // namespace klanglupe::sound

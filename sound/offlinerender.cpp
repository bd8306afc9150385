/*
 * Renders as fast as the synth can compute: the chord is queued first, one write then yields its
 * whole length, and the two channels are averaged.
 */
#include "sound/offlinerender.h"

#include <cstddef>

namespace klanglupe::sound {

std::vector<float> renderChord(FluidChordSynth& synth, std::span<const int> midiNotes,
                               PlayStyle style) {
    synth.silence();
    const int fadedMs = synth.queueChord(midiNotes, style);
    // Rounded down: 1500 ms at 44100 Hz gives 66150 frames, an empty chord 0.
    const auto frames =
        static_cast<std::size_t>(fadedMs) * static_cast<std::size_t>(synth.sampleRate()) / 1000U;
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    if (frames == 0 || fluid_synth_write_float(synth.synth(), static_cast<int>(frames), left.data(),
                                               0, 1, right.data(), 0, 1) != FLUID_OK) {
        return {};
    }
    for (std::size_t i = 0; i < frames; ++i) {
        left[i] = (left[i] + right[i]) / 2.0F;
    }
    return left;
}

} // namespace klanglupe::sound

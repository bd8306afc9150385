// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/offlinerender.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

namespace {

using klanglupe::sound::FluidChordSynth;
using klanglupe::sound::PlayStyle;

constexpr double LiveSampleRate = 44100.0;

// One answer as the window plays it (c major, arpeggio then chord) rendered at the live sample
// rate; "audio_per_second" is how many seconds of sound one second of processor time renders.
void renderOneAnswer(benchmark::State& state) {
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, LiveSampleRate, {});
    const std::vector<int> notes{60, 64, 67};
    std::size_t frames = 0;
    for (auto _ : state) {
        const std::vector<float> sound =
            klanglupe::sound::renderChord(synth, notes, PlayStyle::ArpeggioThenChord);
        frames += sound.size();
        benchmark::DoNotOptimize(sound.data());
    }
    state.counters["audio_per_second"] = benchmark::Counter(
        static_cast<double>(frames) / LiveSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(renderOneAnswer)->Unit(benchmark::kMillisecond);

// The floor: as many samples of the same synth with no note sounding.
void renderSilence(benchmark::State& state) {
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, LiveSampleRate, {});
    const std::vector<int> notes{60, 64, 67};
    const std::size_t frames =
        klanglupe::sound::renderChord(synth, notes, PlayStyle::ArpeggioThenChord).size();
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    synth.silence();
    for (auto _ : state) {
        fluid_synth_write_float(synth.synth(), static_cast<int>(frames), left.data(), 0, 1,
                                right.data(), 0, 1);
        benchmark::DoNotOptimize(left.data());
    }
}
BENCHMARK(renderSilence)->Unit(benchmark::kMillisecond);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// Chords that cut each other off on a real PulseAudio server (a null sink, started here), as a
// learner clicking through answers plays them, heard from the sink's monitor: the largest sample
// jump (16-bit steps) of each retrigger's stretch, from the cut to the next, with the cut fade
// against the same player cutting at once, in rounds that take turns (one run, one machine mood).
// "whole_chords_max": the largest jump of the same chords each played whole from silence.

#include "bench/interleavedrounds.h"
#include "bench/percentile.h"
#include "harness/monitorrecorder.h"
#include "harness/pulseserver.h"
#include "sound/fluidchordplayer.h"
#include "tests/sound/retriggers.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

using klanglupe::sound::FluidChordPlayer;
using klanglupe::sound::FluidChordSynth;

constexpr int Rounds = 10;
constexpr int RetriggersPerTurn = 20;

void retriggerJumps(benchmark::State& state) {
    const klanglupe::harness::PulseServer server;
    if (!server.isReady()) {
        state.SkipWithError(server.failure().toStdString().c_str());
        return;
    }
    setenv("PULSE_SERVER", server.address().toStdString().c_str(), 1);
    const klanglupe::harness::MonitorRecorder recorder(server.address());
    if (!recorder.isRecording()) {
        state.SkipWithError("the sink's monitor cannot be recorded");
        return;
    }
    // Turn 0 with the fade, turn 1 cutting at once.
    std::vector<std::unique_ptr<FluidChordPlayer>> players;
    players.push_back(std::make_unique<FluidChordPlayer>(KLANGLUPE_SOUNDFONT_PATH, "",
                                                         klanglupe::sound::SoundSettings{},
                                                         FluidChordSynth::CutFadeMs));
    players.push_back(std::make_unique<FluidChordPlayer>(KLANGLUPE_SOUNDFONT_PATH, "",
                                                         klanglupe::sound::SoundSettings{}, 0));
    std::mt19937 random(29);
    klanglupe::bench::InterleavedRounds<std::vector<double>> rounds(2, [&](std::size_t turn) {
        return klanglupe::sound::largestJumpsAtRetriggers(*players[turn], recorder,
                                                          RetriggersPerTurn, random);
    });
    std::vector<double> faded;
    std::vector<double> hard;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            const auto withFade = rounds.next(0);
            const auto atOnce = rounds.next(1);
            if (!withFade || !atOnce) {
                state.SkipWithError("a chord was not heard, or did not stop");
                return;
            }
            faded.insert(faded.end(), withFade->begin(), withFade->end());
            hard.insert(hard.end(), atOnce->begin(), atOnce->end());
        }
    }
    using klanglupe::bench::percentile;
    state.counters["faded_median"] = percentile(faded, 0.5);
    state.counters["faded_max"] = percentile(faded, 1.0);
    state.counters["cut_at_once_median"] = percentile(hard, 0.5);
    state.counters["cut_at_once_max"] = percentile(hard, 1.0);
    state.counters["median_ratio"] = percentile(faded, 0.5) / percentile(hard, 0.5);
    const auto whole = klanglupe::sound::largestJumpOfWholeChords(*players[0], recorder);
    state.counters["whole_chords_max"] = whole ? *whole : 0.0;
    unsetenv("PULSE_SERVER");
}
BENCHMARK(retriggerJumps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordbuilder.h"
#include "chord/everychordselection.h"

#include <benchmark/benchmark.h>

namespace {

// Builds each of the window's 264 selections once per iteration; "per_chord" is the time of one
// buildChord, texts included.
void buildEveryChord(benchmark::State& state) {
    // Loaded ahead of the loop, so reading the table does not count towards the time of a chord.
    const klanglupe::KeyTable table = klanglupe::loadKeyTable();
    constexpr auto selections = klanglupe::everyChordSelection();
    for (auto _ : state) {
        for (const klanglupe::ChordSelection& selection : selections) {
            auto result = klanglupe::buildChord(selection, table);
            benchmark::DoNotOptimize(result);
        }
    }
    const auto chordsPerIteration = static_cast<double>(selections.size());
    state.SetItemsProcessed(state.iterations() *
                            static_cast<benchmark::IterationCount>(selections.size()));
    // The two flags together turn the count into seconds per chord: an iteration of 264 chords in
    // 26.4 us gives 0.0000001, which the table scales to 100 ns.
    state.counters["per_chord"] =
        benchmark::Counter(chordsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(buildEveryChord);

// Loads the table anew in each iteration, measuring the very cost that buildEveryChord keeps out.
void loadTheKeyTable(benchmark::State& state) {
    for (auto _ : state) {
        auto table = klanglupe::loadKeyTable();
        benchmark::DoNotOptimize(table);
    }
}
BENCHMARK(loadTheKeyTable);

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The chord dictionary: spelling a chord, writing it, and recognising held notes against the
// whole vocabulary, each over every chord the dictionary offers (every root, kind and inversion).

#include "chord/chordidentification.h"
#include "chord/chordnames.h"
#include "chord/dictionarychord.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// "per_chord" is the time of one chord: iterations × chords over the time taken.
void countPerChord(benchmark::State& state, std::size_t chords) {
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(chords));
    state.counters["per_chord"] = benchmark::Counter(static_cast<double>(chords),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

void spellEveryDictionaryChord(benchmark::State& state) {
    const std::vector<klanglupe::DictionaryChord> chords = klanglupe::everyDictionaryChord();
    for (auto _ : state) {
        for (const klanglupe::DictionaryChord& chord : chords) {
            auto spelled = klanglupe::spellChord(chord);
            benchmark::DoNotOptimize(spelled);
        }
    }
    countPerChord(state, chords.size());
}
BENCHMARK(spellEveryDictionaryChord);

// Spelled and written as the command line writes it: the name, then the notes.
void writeEveryDictionaryChord(benchmark::State& state) {
    const std::vector<klanglupe::DictionaryChord> chords = klanglupe::everyDictionaryChord();
    for (auto _ : state) {
        for (const klanglupe::DictionaryChord& chord : chords) {
            auto name = klanglupe::chordSymbol(chord, klanglupe::NoteLanguage::German);
            auto notes =
                klanglupe::noteList(klanglupe::spellChord(chord), klanglupe::NoteLanguage::German);
            benchmark::DoNotOptimize(name);
            benchmark::DoNotOptimize(notes);
        }
    }
    countPerChord(state, chords.size());
}
BENCHMARK(writeEveryDictionaryChord);

// The notes of every chord held two octaves below middle c, each set compared with every kind on
// every root; the result lists every chord the notes form, ranked and spelled.
void identifyEveryHeldChord(benchmark::State& state) {
    std::vector<std::vector<int>> held;
    for (const klanglupe::DictionaryChord& chord : klanglupe::everyDictionaryChord()) {
        std::vector<int> notes;
        const klanglupe::SpelledChord spelled = klanglupe::spellChord(chord);
        for (const klanglupe::ChordTone& tone : spelled.tones()) {
            notes.push_back(36 + tone.height);
        }
        held.push_back(notes);
    }
    for (auto _ : state) {
        for (const std::vector<int>& notes : held) {
            auto found = klanglupe::identifyChords(notes);
            benchmark::DoNotOptimize(found);
        }
    }
    countPerChord(state, held.size());
}
BENCHMARK(identifyEveryHeldChord);

// Notes that form no chord: every kind on every root is compared and turned down.
void identifyNoChord(benchmark::State& state) {
    const std::vector<int> cluster{60, 61, 62, 63};
    for (auto _ : state) {
        auto found = klanglupe::identifyChords(cluster);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(identifyNoChord);

} // namespace

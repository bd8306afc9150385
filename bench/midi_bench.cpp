// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordrecognition.h"
#include "midi/mididecoder.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

// Four-note chords as played: one found among the first kinds tried, one among the last, and a
// non-chord that is compared with every chord before it is turned down.
constexpr std::array<std::array<int, 4>, 3> PlayedChords{{
    {48, 64, 67, 72}, // C major, root doubled
    {59, 62, 66, 70}, // H minor major seventh
    {60, 63, 66, 69}, // diminished seventh: no chord of the tool
}};

void recognizeFourNoteChord(benchmark::State& state) {
    std::size_t next = 0;
    for (auto _ : state) {
        auto chord = klanglupe::recognizeChord(PlayedChords[next]);
        benchmark::DoNotOptimize(chord);
        next = next + 1 == PlayedChords.size() ? 0 : next + 1;
    }
}
BENCHMARK(recognizeFourNoteChord);

// A keyboard's stream: chords pressed and released with running status, clock bytes between.
std::vector<std::uint8_t> keyboardStream() {
    std::vector<std::uint8_t> bytes;
    for (int chord = 0; chord < 200; ++chord) {
        const auto root = static_cast<std::uint8_t>(48 + chord % 24);
        bytes.insert(bytes.end(), {0x90, root, 100, static_cast<std::uint8_t>(root + 4), 100, 0xF8,
                                   static_cast<std::uint8_t>(root + 7), 100});
        bytes.insert(bytes.end(),
                     {0xB0, 64, 127, 0x80, root, 0, static_cast<std::uint8_t>(root + 4), 0,
                      static_cast<std::uint8_t>(root + 7), 0});
    }
    return bytes;
}

void decodeKeyboardStream(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = keyboardStream();
    int notes = 0;
    for (auto _ : state) {
        klanglupe::midi::MidiDecoder decoder;
        decoder.decode(bytes,
                       [&](const klanglupe::midi::NoteEvent& event) { notes += event.note; });
        benchmark::DoNotOptimize(notes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(decodeKeyboardStream);

// The floor of the decoder: one plain pass over the same bytes.
void floorPassOverStream(benchmark::State& state) {
    const std::vector<std::uint8_t> bytes = keyboardStream();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const std::uint8_t byte : bytes) {
            sum += byte;
            benchmark::DoNotOptimize(sum);
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(floorPassOverStream);

} // namespace

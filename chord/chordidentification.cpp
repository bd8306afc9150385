// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordidentification.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

namespace klanglupe {

namespace {

constexpr int LowestNote = 0;
constexpr int HighestNote = 127;

using PitchClassSet = std::uint16_t;

constexpr PitchClassSet bitOf(int pitchClass) {
    return static_cast<PitchClassSet>(1U << static_cast<unsigned>(pitchClass));
}

// The pitch classes of every kind on every root pitch class (0 = c), made by the compiler.
constexpr auto KindSets = [] {
    std::array<std::array<PitchClassSet, SemitonesPerOctave>, ChordKinds.size()> sets{};
    for (std::size_t kind = 0; kind < ChordKinds.size(); ++kind) {
        for (int root = 0; root < SemitonesPerOctave; ++root) {
            PitchClassSet set = 0;
            for (const ChordInterval& tone : ChordKinds[kind].tones()) {
                set = static_cast<PitchClassSet>(
                    set | bitOf((root + tone.semitones) % SemitonesPerOctave));
            }
            sets[kind][static_cast<std::size_t>(root)] = set;
        }
    }
    return sets;
}();

// The most chords any one set of pitch classes forms fits the fixed list below.
constexpr bool everySetFits() {
    for (const auto& kind : KindSets) {
        for (const PitchClassSet set : kind) {
            int same = 0;
            for (const auto& other : KindSets) {
                same += static_cast<int>(std::count(other.begin(), other.end(), set));
            }
            if (same > MaxIdentifiedChords) {
                return false;
            }
        }
    }
    return true;
}
static_assert(everySetFits());

// The spellings of a root pitch class: the natural letter on a white key; on a black key the
// sharp of the letter below, then the flat of the letter above.
struct RootSpellings {
    SpelledNote first;
    std::optional<SpelledNote> second;
};

constexpr RootSpellings spellingsOf(int pitchClass) {
    for (int letter = 0; letter < LetterCount; ++letter) {
        if (naturalPitchClass(letter) == pitchClass) {
            return {{letter, 0}, std::nullopt};
        }
    }
    const int below = [pitchClass] {
        for (int letter = LetterCount - 1; letter >= 0; --letter) {
            if (naturalPitchClass(letter) < pitchClass) {
                return letter;
            }
        }
        return 0;
    }();
    return {{below, 1}, SpelledNote{below + 1, -1}};
}

// The role index of the pitch class among the kind's tones on the root.
int inversionOf(const ChordKind& kind, int root, int bassPitchClass) {
    const auto tones = kind.tones();
    for (std::size_t i = 0; i < tones.size(); ++i) {
        if ((root + tones[i].semitones) % SemitonesPerOctave == bassPitchClass) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

struct Candidate {
    DictionaryChord chord;
    int accidentals;
    int rootPitchClass;

    [[nodiscard]] auto rank() const {
        return std::tuple(chord.inversion != 0, chord.kind, chord.inversion, accidentals,
                          rootPitchClass);
    }
};

Candidate candidateFor(ChordKindIndex kind, int root, int inversion) {
    const DictionaryChord chord = chordOnRoot(root, kind, inversion);
    return {chord, accidentalCount(spellChord(chord)), root};
}

} // namespace

std::vector<DictionaryChord> identifyChords(std::span<const int> midiNotes) {
    if (midiNotes.empty() || std::any_of(midiNotes.begin(), midiNotes.end(), [](int note) {
            return note < LowestNote || note > HighestNote;
        })) {
        return {};
    }
    PitchClassSet held = 0;
    for (const int note : midiNotes) {
        held = static_cast<PitchClassSet>(held | bitOf(note % SemitonesPerOctave));
    }
    const int bass = *std::min_element(midiNotes.begin(), midiNotes.end()) % SemitonesPerOctave;
    std::array<Candidate, MaxIdentifiedChords> found{};
    std::size_t count = 0;
    for (std::size_t kind = 0; kind < ChordKinds.size(); ++kind) {
        for (int root = 0; root < SemitonesPerOctave; ++root) {
            if (KindSets[kind][static_cast<std::size_t>(root)] == held && count < found.size()) {
                found[count++] = candidateFor(static_cast<ChordKindIndex>(kind), root,
                                              inversionOf(ChordKinds[kind], root, bass));
            }
        }
    }
    // At most eight: an insertion sort (std::sort draws a false -Warray-bounds from GCC 12 at -O3
    // on so small an array).
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && found[j].rank() < found[j - 1].rank(); --j) {
            std::swap(found[j], found[j - 1]);
        }
    }
    std::vector<DictionaryChord> chords;
    chords.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        chords.push_back(found[i].chord);
    }
    return chords;
}

DictionaryChord chordOnRoot(int rootPitchClass, ChordKindIndex kind, int inversion) {
    const RootSpellings spellings = spellingsOf(
        ((rootPitchClass % SemitonesPerOctave) + SemitonesPerOctave) % SemitonesPerOctave);
    DictionaryChord chord{spellings.first, kind, inversion};
    if (spellings.second) {
        const DictionaryChord flat{*spellings.second, kind, inversion};
        if (accidentalCount(spellChord(flat)) < accidentalCount(spellChord(chord))) {
            chord = flat;
        }
    }
    return chord;
}

} // namespace klanglupe

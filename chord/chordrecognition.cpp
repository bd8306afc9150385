/*
 * Finds the chord whose pitch classes are exactly those of the held notes. Each chord is a 12-bit
 * set in a table built at compile time, by kind and root. recognizeChord folds the notes into one
 * such set, which drops octaves and doublings, and compares it with the table's entries. The
 * lowest note is kept apart, because the set no longer knows which note was the bass, and its role
 * in the chord found gives the inversion.
 */
#include "chord/chordrecognition.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace klanglupe {

namespace {

constexpr int PitchClassCount = 12;

// The tones of one chord kind as semitones above the root, in role order (root, third, fifth,
// seventh); a triad leaves its seventh out.
struct ChordKind {
    bool minor;
    bool seventh;
    bool majorSeventh;
    std::array<int, 4> steps;
    int toneCount;
};

// A kind added here needs sets that no other kind has, because the search returns the first match.
// A major sixth chord would break this: c, e, g, a is also the minor seventh chord on a.
constexpr std::array<ChordKind, 6> Kinds{{
    {false, false, false, {0, 4, 7, 0}, 3},
    {true, false, false, {0, 3, 7, 0}, 3},
    {false, true, false, {0, 4, 7, 10}, 4},
    {false, true, true, {0, 4, 7, 11}, 4},
    {true, true, false, {0, 3, 7, 10}, 4},
    {true, true, true, {0, 3, 7, 11}, 4},
}};

using PitchClassSet = std::uint16_t;

constexpr PitchClassSet bitOf(int pitchClass) {
    return static_cast<PitchClassSet>(1U << static_cast<unsigned>(pitchClass));
}

// The sum wraps past the octave: the fifth above a is (9 + 7) % 12 = 4, an e.
constexpr int pitchClassOf(int root, int step) {
    return (root + step) % PitchClassCount;
}

// For the minor triad on a, root 9, the steps 0, 3 and 7 give pitch classes 9, 0 and 4, so bits 9,
// 0 and 4 are set.
constexpr PitchClassSet setOf(const ChordKind& kind, int rootPitchClass) {
    PitchClassSet set = 0;
    for (int role = 0; role < kind.toneCount; ++role) {
        set = static_cast<PitchClassSet>(
            set | bitOf(pitchClassOf(rootPitchClass, kind.steps[static_cast<std::size_t>(role)])));
    }
    return set;
}

// The role (0 root ... 3 seventh) of a pitch class in the chord; -1 when it is not a tone of it.
constexpr int roleOf(const ChordKind& kind, int rootPitchClass, int pitchClass) {
    for (int role = 0; role < kind.toneCount; ++role) {
        if (pitchClassOf(rootPitchClass, kind.steps[static_cast<std::size_t>(role)]) ==
            pitchClass) {
            return role;
        }
    }
    return -1;
}

// The pitch classes of every chord, by kind, then root (0 = c).
constexpr auto ChordSets = [] {
    std::array<std::array<PitchClassSet, PitchClassCount>, Kinds.size()> sets{};
    for (std::size_t kind = 0; kind < Kinds.size(); ++kind) {
        for (int root = 0; root < PitchClassCount; ++root) {
            sets[kind][static_cast<std::size_t>(root)] = setOf(Kinds[kind], root);
        }
    }
    return sets;
}();

} // namespace

std::optional<ChordSelection> recognizeChord(std::span<const int> midiNotes) {
    if (midiNotes.empty()) {
        return std::nullopt;
    }
    // Must come before the sets are built: a negative note would leave a negative remainder, and
    // shifting by that is undefined.
    if (std::any_of(midiNotes.begin(), midiNotes.end(),
                    [](int note) { return note < LowestMidiNote || note > HighestMidiNote; })) {
        return std::nullopt;
    }
    PitchClassSet held = 0;
    for (const int note : midiNotes) {
        held = static_cast<PitchClassSet>(held | bitOf(note % PitchClassCount));
    }
    // The minimum is taken over the note numbers and only then reduced to a pitch class. For 64,
    // 67, 72 the bass is 64 % 12 = 4, the third of c major, so the inversion is 1; the smallest
    // pitch class would have been the c.
    const int bass = *std::min_element(midiNotes.begin(), midiNotes.end()) % PitchClassCount;
    for (std::size_t k = 0; k < Kinds.size(); ++k) {
        for (int root = 0; root < PitchClassCount; ++root) {
            // Equality, not inclusion: a missing or an extra pitch class rules the chord out.
            if (ChordSets[k][static_cast<std::size_t>(root)] == held) {
                const ChordKind& kind = Kinds[k];
                // Roots count from 0 in the table and from 1 in a selection, where 0 means no
                // root. roleOf can't give -1 here, as the bass belongs to the held set, which
                // equals the chord's.
                return ChordSelection{root + 1, kind.minor, kind.seventh, kind.majorSeventh,
                                      roleOf(kind, root, bass)};
            }
        }
    }
    return std::nullopt;
}

} // namespace klanglupe

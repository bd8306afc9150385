#pragma once

#include "chord/chordselection.h"

#include <array>
#include <vector>

namespace klanglupe {

// Which roots are asked: all twelve, or only the white keys c d e f g a h.
enum class RootSet { All, WhiteKeys };

// How a question is put: marked on the keyboard picture, played, or both, and the chord named;
// or the other way round, the chord named ("G7, 2. Umkehrung") and the learner plays it.
enum class PracticeMode { See, Hear, Both, Play };

// The round lengths the learner can pick.
inline constexpr std::array<int, 3> RoundLengths = {5, 10, 20};

// What the learner chose to practise. A chord is asked when its root, its quality (Dur or Moll),
// its kind (triad, seventh "7", major seventh "maj7") and its inversion are all chosen.
struct PracticeChoice {
    RootSet roots = RootSet::All;
    bool major = true;
    bool minor = true;
    bool triads = true;
    bool sevenths = false;                                      // chords with "Sept" and "7"
    bool majorSevenths = false;                                 // chords with "Sept" and "maj7"
    std::array<bool, 4> inversions = {true, true, true, false}; // 0 root position ... 3
    int roundLength = 10;
    PracticeMode mode = PracticeMode::See;

    friend bool operator==(const PracticeChoice&, const PracticeChoice&) = default;
};

// Why a choice cannot start a round; the first problem found, in this order.
enum class ChoiceProblem {
    None,
    NoQualityChosen,       // neither Dur nor Moll
    NoKindChosen,          // no triads, no seventh chords
    NoInversionChosen,     // no inversion at all
    ThirdInversionOnly,    // only the third inversion, which triads do not have
    RoundLengthNotOffered, // not one of RoundLengths
};

[[nodiscard]] ChoiceProblem checkChoice(const PracticeChoice& choice);

// Every chord the choice allows, in the order of everyChordSelection; empty when checkChoice
// finds a problem other than the round length.
[[nodiscard]] std::vector<ChordSelection> allowedChords(const PracticeChoice& choice);

// Whether the choice asks this chord. A selection buildChord rejects is never asked; the
// majorSeventh flag of a triad must be clear, as everyChordSelection gives it.
[[nodiscard]] bool allowsChord(const PracticeChoice& choice, const ChordSelection& chord);

[[nodiscard]] constexpr bool showsChord(PracticeMode mode) {
    return mode == PracticeMode::See || mode == PracticeMode::Both;
}
[[nodiscard]] constexpr bool playsChord(PracticeMode mode) {
    return mode == PracticeMode::Hear || mode == PracticeMode::Both;
}
// Whether the learner answers on the keys, the chord being named.
[[nodiscard]] constexpr bool answeredOnKeys(PracticeMode mode) {
    return mode == PracticeMode::Play;
}

} // namespace klanglupe

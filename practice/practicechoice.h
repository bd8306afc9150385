// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "practice/furtherkinds.h"

#include <array>
#include <vector>

namespace klanglupe {

// Which roots are asked: all twelve, or only the white keys c d e f g a h.
enum class RootSet { All, WhiteKeys };

// How a question is put: marked on the keyboard picture, played, or both, and the chord named;
// or the other way round, the chord named ("G7, 2. Umkehrung") and the learner plays it; or
// written on the grand staff alone, and the learner names it or plays it ("Noten lesen").
enum class PracticeMode { See, Hear, Both, Play, Read };

// What a heard question plays before its chord, so that a learner without absolute pitch can
// place it: nothing, the chord's root, or c'.
enum class HearingReference { None, Root, MiddleC };

// The round lengths the learner can pick.
inline constexpr std::array<int, 3> RoundLengths = {5, 10, 20};

// What the learner chose to practise. A chord is asked when its root, its quality (Dur or Moll),
// its kind (triad, seventh "7", major seventh "maj7") and its inversion are all chosen. When the
// chord is named to be played, the dictionary's further kinds can be chosen too, each with its
// own quality; in the other modes they are kept but not asked.
struct PracticeChoice {
    RootSet roots = RootSet::All;
    bool major = true;
    bool minor = true;
    bool triads = true;
    bool sevenths = false;      // chords with "Sept" and "7"
    bool majorSevenths = false; // chords with "Sept" and "maj7"
    // 0 root position ... 3, and 4, which only the further kinds of five tones have.
    std::array<bool, MaxInversionCount> inversions = {true, true, true, false, false};
    std::array<bool, FurtherKindCount> furtherKinds{}; // in FurtherKinds order
    int roundLength = 10;
    PracticeMode mode = PracticeMode::See;
    // With Spielen: the chord to play written on the staff instead of named.
    bool playFromNotes = false;
    // Where the chord is heard: the reference before it, and whether it is struck together
    // ("Akkord zusammen") instead of broken from the bass, which gives the inversion away.
    HearingReference reference = HearingReference::None;
    bool chordTogether = false;

    friend bool operator==(const PracticeChoice&, const PracticeChoice&) = default;
};

// Why a choice cannot start a round; the first problem found, in this order.
enum class ChoiceProblem {
    None,
    NoQualityChosen,       // neither Dur nor Moll
    NoKindChosen,          // no triads, no seventh chords (and no further kind)
    NoInversionChosen,     // no inversion at all
    ThirdInversionOnly,    // only the third inversion, which triads do not have
    InversionsNotInKinds,  // no chosen kind has a chosen inversion (a further kind chosen)
    RoundLengthNotOffered, // not one of RoundLengths
};

[[nodiscard]] ChoiceProblem checkChoice(const PracticeChoice& choice);

// Whether the further kinds are asked: only when the chord is named to be played.
[[nodiscard]] bool asksFurtherKinds(const PracticeChoice& choice);

// Every chord the choice allows, in the order of everyChordSelection, then the further kinds'
// cards in the order of everyFurtherCard; empty when checkChoice finds a problem other than the
// round length.
[[nodiscard]] std::vector<ChordSelection> allowedChords(const PracticeChoice& choice);
// The same whatever checkChoice finds: the chords each chosen part covers.
[[nodiscard]] std::vector<ChordSelection> chosenChords(const PracticeChoice& choice);

// Whether the choice asks this chord. A selection that is no card is never asked; the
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
// Whether keys played (clicked on the picture or held on a MIDI keyboard) answer the question:
// where it asks for playing, and in Noten lesen, which is answered by name or by playing.
[[nodiscard]] constexpr bool takesPlayedKeys(PracticeMode mode) {
    return mode == PracticeMode::Play || mode == PracticeMode::Read;
}
// Whether the question is written on the grand staff: always in Noten lesen, and in Spielen when
// the learner asked for the notes instead of the name.
[[nodiscard]] constexpr bool asksOnStaff(const PracticeChoice& choice) {
    return choice.mode == PracticeMode::Read ||
           (choice.mode == PracticeMode::Play && choice.playFromNotes);
}

} // namespace klanglupe

#include "practice/practicechoice.h"

#include "chord/everychordselection.h"

#include <algorithm>
#include <cstddef>

namespace klanglupe {
namespace {

bool isWhiteKey(RootIndex root) {
    constexpr std::array<RootIndex, 7> whiteKeys = {1, 3, 5, 6, 8, 10, 12};
    return std::find(whiteKeys.begin(), whiteKeys.end(), root) != whiteKeys.end();
}

// One of the selections the main window can produce, so one the chord builder accepts.
bool isChord(const ChordSelection& chord) {
    static constexpr auto chords = everyChordSelection();
    return std::find(chords.begin(), chords.end(), chord) != chords.end();
}

bool kindChosen(const PracticeChoice& choice, const ChordSelection& chord) {
    if (!chord.seventh) {
        return choice.triads;
    }
    return chord.majorSeventh ? choice.majorSevenths : choice.sevenths;
}

// Whether the choice covers this chord, which must be one of everyChordSelection.
bool chordChosen(const PracticeChoice& choice, const ChordSelection& chord) {
    return (choice.roots == RootSet::All || isWhiteKey(chord.root)) &&
           (chord.minor ? choice.minor : choice.major) && kindChosen(choice, chord) &&
           choice.inversions[static_cast<std::size_t>(chord.inversion)];
}

} // namespace

ChoiceProblem checkChoice(const PracticeChoice& choice) {
    const auto& inversions = choice.inversions;
    if (!choice.major && !choice.minor) {
        return ChoiceProblem::NoQualityChosen;
    }
    if (!choice.triads && !choice.sevenths && !choice.majorSevenths) {
        return ChoiceProblem::NoKindChosen;
    }
    if (std::none_of(inversions.begin(), inversions.end(), [](bool chosen) { return chosen; })) {
        return ChoiceProblem::NoInversionChosen;
    }
    if (!inversions[0] && !inversions[1] && !inversions[2] && !choice.sevenths &&
        !choice.majorSevenths) {
        return ChoiceProblem::ThirdInversionOnly;
    }
    if (std::find(RoundLengths.begin(), RoundLengths.end(), choice.roundLength) ==
        RoundLengths.end()) {
        return ChoiceProblem::RoundLengthNotOffered;
    }
    return ChoiceProblem::None;
}

bool allowsChord(const PracticeChoice& choice, const ChordSelection& chord) {
    return isChord(chord) && chordChosen(choice, chord);
}

std::vector<ChordSelection> allowedChords(const PracticeChoice& choice) {
    std::vector<ChordSelection> allowed;
    for (const ChordSelection& chord : everyChordSelection()) {
        if (chordChosen(choice, chord)) {
            allowed.push_back(chord);
        }
    }
    return allowed;
}

} // namespace klanglupe

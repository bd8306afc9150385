// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicechoice.h"

#include "chord/everychordselection.h"

#include <algorithm>
#include <cstddef>

namespace klanglupe {
namespace {

// Decides which chords a learner's choice covers and why a choice cannot start a round. One
// predicate tests a chord's root, quality, kind and inversion; chosenChords runs it over the
// complete lists, allowsChord on a single chord. checkChoice goes through the possible problems in
// order and asks chosenChords near the end, while allowedChords asks checkChoice first. So
// chosenChords must not call checkChoice, or the two would call each other without end.
bool isWhiteKey(RootIndex root) {
    constexpr std::array<RootIndex, 7> whiteKeys = {1, 3, 5, 6, 8, 10, 12};
    return std::find(whiteKeys.begin(), whiteKeys.end(), root) != whiteKeys.end();
}

// One of the selections the main window can produce, so one the chord builder accepts.
bool isChord(const ChordSelection& chord) {
    // Built at compile time and kept, since each call searches the list.
    static constexpr auto chords = everyChordSelection();
    return std::find(chords.begin(), chords.end(), chord) != chords.end();
}

bool kindChosen(const PracticeChoice& choice, const ChordSelection& chord) {
    // majorSeventh is looked at only when seventh is set, so triads alone decides for a triad.
    if (!chord.seventh) {
        return choice.triads;
    }
    return chord.majorSeventh ? choice.majorSevenths : choice.sevenths;
}

// Whether the choice covers this chord, which must be one of everyChordSelection or
// everyFurtherCard.
bool chordChosen(const PracticeChoice& choice, const ChordSelection& chord) {
    const bool rootChosen = choice.roots == RootSet::All || isWhiteKey(chord.root);
    // The inversion is an index without a range check; this is why allowsChord looks the chord up
    // in the lists before it calls here.
    const bool inversionChosen = choice.inversions[static_cast<std::size_t>(chord.inversion)];
    if (asksFurtherKind(chord)) {
        const std::optional<std::size_t> kind = furtherKindPosition(chord.dictionaryKind);
        // kind must be tested before it is dereferenced. The chord's minor flag plays no part for
        // a further kind.
        return asksFurtherKinds(choice) && kind && choice.furtherKinds[*kind] && rootChosen &&
               inversionChosen;
    }
    return rootChosen && (chord.minor ? choice.minor : choice.major) && kindChosen(choice, chord) &&
           inversionChosen;
}

bool anyMainKind(const PracticeChoice& choice) {
    return choice.triads || choice.sevenths || choice.majorSevenths;
}

bool anyFurtherKind(const PracticeChoice& choice) {
    return asksFurtherKinds(choice) &&
           std::any_of(choice.furtherKinds.begin(), choice.furtherKinds.end(),
                       [](bool chosen) { return chosen; });
}

} // namespace

bool asksFurtherKinds(const PracticeChoice& choice) {
    return answeredOnKeys(choice.mode);
}

ChoiceProblem checkChoice(const PracticeChoice& choice) {
    const auto& inversions = choice.inversions;
    // Dur and Moll belong to the main kinds; the further kinds bring their own quality.
    const bool further = anyFurtherKind(choice);
    // Without Dur and Moll a choice passes only if further kinds stand alone: with triads chosen
    // as well it is refused, as those triads could never be asked.
    if (!choice.major && !choice.minor && (anyMainKind(choice) || !further)) {
        return ChoiceProblem::NoQualityChosen;
    }
    if (!anyMainKind(choice) && !further) {
        return ChoiceProblem::NoKindChosen;
    }
    if (std::none_of(inversions.begin(), inversions.end(), [](bool chosen) { return chosen; })) {
        return ChoiceProblem::NoInversionChosen;
    }
    if (!further && !inversions[0] && !inversions[1] && !inversions[2] && inversions[3] &&
        !choice.sevenths && !choice.majorSevenths) {
        return ChoiceProblem::ThirdInversionOnly;
    }
    // Catches combinations the tests above let through, such as triads with only inversion 4
    // chosen: an inversion is chosen, but no chord has it.
    if (chosenChords(choice).empty()) {
        return ChoiceProblem::InversionsNotInKinds;
    }
    // Tested last, so this answer means that the choice covers at least one chord. allowedChords
    // relies on that when it lets this one problem pass.
    if (std::find(RoundLengths.begin(), RoundLengths.end(), choice.roundLength) ==
        RoundLengths.end()) {
        return ChoiceProblem::RoundLengthNotOffered;
    }
    return ChoiceProblem::None;
}

bool allowsChord(const PracticeChoice& choice, const ChordSelection& chord) {
    return (isChord(chord) || furtherCardIndex(chord)) && chordChosen(choice, chord);
}

std::vector<ChordSelection> allowedChords(const PracticeChoice& choice) {
    const ChoiceProblem problem = checkChoice(choice);
    if (problem != ChoiceProblem::None && problem != ChoiceProblem::RoundLengthNotOffered) {
        return {};
    }
    return chosenChords(choice);
}

std::vector<ChordSelection> chosenChords(const PracticeChoice& choice) {
    std::vector<ChordSelection> allowed;
    for (const ChordSelection& chord : everyChordSelection()) {
        if (chordChosen(choice, chord)) {
            allowed.push_back(chord);
        }
    }
    // Main chords go in first and further cards after them, which gives the promised order without
    // sorting.
    if (anyFurtherKind(choice)) {
        static constexpr auto further = everyFurtherCard();
        for (const ChordSelection& chord : further) {
            if (chordChosen(choice, chord)) {
                allowed.push_back(chord);
            }
        }
    }
    return allowed;
}

} // namespace klanglupe

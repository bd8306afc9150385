// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/selectionchord.h"

#include "chord/chordidentification.h"

namespace klanglupe {

// Converts between the selection made with the window's controls and a dictionary chord.
// selectionChord takes the kind from dictionaryKind or from the flags; controlsSelection reverses
// the flags by trying their combinations until flagsKind gives the chord's kind. Roots shift by
// one between the two, since a selection counts from 1 and pitch classes from 0.
std::optional<DictionaryChord> selectionChord(const ChordSelection& selection) {
    const bool dictionaryKind = selection.dictionaryKind != NoDictionaryKind;
    if (selection.root < 1 || selection.root > 12 ||
        (dictionaryKind && (selection.minor || selection.seventh || selection.majorSeventh))) {
        return std::nullopt;
    }
    const ChordKindIndex kind =
        dictionaryKind ? selection.dictionaryKind
                       : flagsKind(selection.minor, selection.seventh, selection.majorSeventh);
    const DictionaryChord chord = chordOnRoot(selection.root - 1, kind, selection.inversion);
    if (!isValid(chord)) {
        return std::nullopt;
    }
    return chord;
}

std::optional<ChordSelection> controlsSelection(const DictionaryChord& chord) {
    if (!isValid(chord)) {
        return std::nullopt;
    }
    for (const bool minor : {false, true}) {
        for (const bool seventh : {false, true}) {
            for (const bool majorSeventh : {false, true}) {
                // The second condition keeps majorSeventh from being returned without seventh.
                if (flagsKind(minor, seventh, majorSeventh) == chord.kind &&
                    (seventh || !majorSeventh)) {
                    // The root's spelling is lost here: Cis and Des both become root 2.
                    return ChordSelection{pitchClass(chord.root) + 1, minor, seventh, majorSeventh,
                                          chord.inversion};
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordrecognition.h"

#include "chord/chordidentification.h"
#include "chord/selectionchord.h"

namespace klanglupe {

std::optional<ChordSelection> recognizeChord(std::span<const int> midiNotes) {
    // The six kinds' sets of pitch classes differ from each other, so at most one chord of them
    // is found; the dictionary's further kinds are no answer of the controls.
    for (const DictionaryChord& chord : identifyChords(midiNotes)) {
        if (const std::optional<ChordSelection> selection = controlsSelection(chord)) {
            return selection;
        }
    }
    return std::nullopt;
}

} // namespace klanglupe

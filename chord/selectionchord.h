// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "chord/chordselection.h"
#include "chord/dictionarychord.h"

#include <optional>

namespace klanglupe {

// The dictionary's kind that a selection's flags express: Dur, Moll, 7, m7, maj7 or mMaj7.
[[nodiscard]] constexpr ChordKindIndex flagsKind(bool minor, bool seventh, bool majorSeventh) {
    if (!seventh) {
        return kindIndexOfSymbol(minor ? "m" : "");
    }
    if (majorSeventh) {
        return kindIndexOfSymbol(minor ? "mMaj7" : "maj7");
    }
    return kindIndexOfSymbol(minor ? "m7" : "7");
}

// The selection as a chord of the dictionary: its kind (the dictionary kind it names, or the one
// its flags express), its root key's pitch class spelled as identifyChords spells it (a black key
// by the fewest accidentals: Es-Dur, Cis-Moll) and its inversion. None for a selection that is no
// chord: a root outside 1..12, an inversion its kind lacks, a dictionary kind with flags set.
[[nodiscard]] std::optional<DictionaryChord> selectionChord(const ChordSelection& selection);

// The selection of the main window's controls for a chord of one of the six kinds they express:
// its root key (1 c ... 12 h), the flags of its kind and its inversion. None for any other kind
// or a chord that is not valid.
[[nodiscard]] std::optional<ChordSelection> controlsSelection(const DictionaryChord& chord);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "chord/chordselection.h"
#include "chord/dictionarychord.h"
#include "chord/keytable.h"

#include <optional>
#include <string>
#include <vector>

// Every chord the practice asks or reads as an answer, as the dictionary names and spells it:
// the six kinds of the main window's controls as well as the further kinds.
namespace klanglupe {

// The selection as a chord of the dictionary (selectionChord); none for a selection that is no
// chord, or that asks a further kind without being one of its cards.
[[nodiscard]] std::optional<DictionaryChord> practiceChord(const ChordSelection& selection);

// One tone as the practice shows and judges it: its role, its place in the kind's stack from the
// root up (0 the root; a ninth 4, though it may sound below the seventh), its name as theory
// spells it, its key on the picture and its pitch class (0 c). The chord stands in close
// position from its bass in the first octave, a tone beyond the picture an octave lower: the
// keys the main window marks for the same selection.
struct PracticeTone {
    ToneRole role = ToneRole::Root;
    int stackPlace = 0;
    std::string name;
    KeyIndex key = 0;
    int pitchClass = 0;
};

// The chord's tones from the bass up; empty for a selection that is no chord.
[[nodiscard]] std::vector<PracticeTone> practiceTones(const ChordSelection& selection);

// The keys of practiceTones, in their order.
[[nodiscard]] std::vector<KeyIndex> practiceKeys(const ChordSelection& selection);

// "Es-Dur, Grundakkord", "G-Dur mit kleiner Septime, 2. Umkehrung": the one way a chord is named
// in words outside the main window; empty for a selection that is no chord.
[[nodiscard]] std::string practiceChordName(const ChordSelection& selection);

// The notes from the bass up, "es, g, b"; empty for a selection that is no chord.
[[nodiscard]] std::string practiceNoteList(const ChordSelection& selection);

// A key beside the chord, as a played key that is no tone of it: a white key by its letter, a
// black key by the sharp, or by the flat when the chord itself is spelled with flats ("zu viel:
// b" beside Es-Dur, "ais" beside H-Dur); the sharp for a selection that is no chord.
[[nodiscard]] std::string practiceKeyName(const ChordSelection& selection, int pitchClass);

// The two answer fields' lines, laid out as the main window lays out its own: the inversion over
// the symbol ("1. Umkehrung", "Es/G"), an empty line over the notes. Both empty for a selection
// that is no chord.
struct PracticeFieldTexts {
    std::string name;
    std::string notes;
};
[[nodiscard]] PracticeFieldTexts practiceFieldTexts(const ChordSelection& selection);

} // namespace klanglupe

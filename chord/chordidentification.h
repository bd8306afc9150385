// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"

#include <span>
#include <vector>

namespace klanglupe {

// Every chord of the dictionary that the held MIDI notes form (any octave, doubled, spread; the
// lowest note is the bass), the most likely first. A chord is formed when its tones are exactly
// the held pitch classes. Ranked by:
//   1. root position first: the bass names the chord, so c, e, g, a over c is C6 before Am7/C,
//      and the same notes over a are Am7 before C6/A;
//   2. then the kinds' order in ChordKinds, the more common kind first;
//   3. then the lower inversion (the bass nearer the root in the chord's stack);
//   4. then the spelling with fewer accidentals, then the lower pitch class of the root.
// A root on a white key keeps its letter (c, never his); a root on a black key is spelled the way
// that gives the chord the fewest accidentals (Des-Dur rather than Cis-Dur, Cis-Moll rather than
// Des-Moll), the sharp when both need as many (Fis-Dur). Empty when the notes form no chord of
// the dictionary or a note lies outside 0..127.
[[nodiscard]] std::vector<DictionaryChord> identifyChords(std::span<const int> midiNotes);

// The chord of the kind on a root pitch class (0 c ... 11 h) in the inversion, its root spelled
// by the rule above: a white key's letter, on a black key the spelling with the fewest
// accidentals, the sharp on a tie. Not valid (isValid false) for a kind or an inversion outside
// the dictionary's.
[[nodiscard]] DictionaryChord chordOnRoot(int rootPitchClass, ChordKindIndex kind, int inversion);

// The largest number of chords one set of notes forms (the diminished seventh chord's four
// roots, for instance).
inline constexpr int MaxIdentifiedChords = 8;

} // namespace klanglupe

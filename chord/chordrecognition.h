// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"

#include <optional>
#include <span>

namespace klanglupe {

// MIDI note numbers run from 0 to 127; a note whose number is a multiple of 12 is a c.
inline constexpr int LowestMidiNote = 0;
inline constexpr int HighestMidiNote = 127;

// Names the chord that the held MIDI notes form, as if it had been chosen in the window: the
// dictionary's identification (identifyChords) restricted to the six kinds of the controls, as
// its root (1 = c ... 12 = h), Moll, Sept and maj7, and the inversion given by the lowest note's
// role (root 0, third 1, fifth 2, seventh 3). Each of these chords has its own set of pitch
// classes, so the notes may lie in any octave and be doubled. Empty when the pitch classes form
// none of these chords (fewer than three, clusters, other chords, an extra tone) or when a note
// lies outside 0..127.
[[nodiscard]] std::optional<ChordSelection> recognizeChord(std::span<const int> midiNotes);

} // namespace klanglupe

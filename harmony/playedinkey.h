// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harmony/key.h"
#include "harmony/keychords.h"
#include "notation/staffpitch.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

// A chord played on a keyboard, named in a key: which of the key's chords the keys held form, as
// a learner plays them (in any octave, tones doubled, a seventh chord also without its fifth, as
// the cadence's right hand plays the D7).
namespace klanglupe {

struct ChordInKey {
    KeyChord chord;
    // The name of a chord the key borrows ("DD", "(D) zur Sp"; English "V/V"); empty for one of
    // the key's own chords, which its Stufe and Funktion name.
    std::string borrowedName;
    bool withoutFifth = false;
};

// The chord of the key whose tones the MIDI notes are, all of them and nothing else (an octave
// and doublings aside): first the chords of the form chosen (triads, then seventh chords), then
// in minor the other forms' (the major dominant of harmonic minor ...), then the chords the key
// borrows. None for keys that form none of these, or for notes outside 0..127.
[[nodiscard]] std::optional<ChordInKey> chordInKey(std::span<const int> midiNotes, const Key& key,
                                                   ScaleForm form, NoteLanguage language);

// The MIDI notes written as the chord spells its tones, each in its octave and on the staff its
// height gives (from c' up the treble staff), from the lowest up. A note that is none of the
// chord's tones is spelled by the key's everyday name.
[[nodiscard]] std::vector<StaffPitch> spelledAsChord(std::span<const int> midiNotes,
                                                     const KeyChord& chord);

} // namespace klanglupe

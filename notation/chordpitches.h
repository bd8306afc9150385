// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "notation/staffpitch.h"

#include <span>
#include <vector>

namespace klanglupe {

// The chord as the dictionary spells it, in close position from its bass up, the bass in the
// octave c' to h' (MIDI 60 to 71), each note on the staff that its written height gives. Empty
// for a chord that is not valid.
[[nodiscard]] std::vector<StaffPitch> closePositionPitches(const DictionaryChord& chord);

// Exactly the given MIDI notes (0 to 127, from the lowest up, each once), spelled by the first
// chord that identifyChords finds for them: every note takes the spelling of the chord tone it
// sounds as. Notes that form no chord are spelled by the everyday names of the keys (c, cis, d,
// es, e, f, fis, g, gis, a, b, h: the sharp on cis, fis and gis, the flat on es and b), as a
// keyboard's labels show them. Notes outside 0..127 are left out.
[[nodiscard]] std::vector<StaffPitch> spelledMidiNotes(std::span<const int> midiNotes);

// The written pitch of a spelled note that sounds as the MIDI note: the octave that makes the
// spelling sound there (his sounding as 60 is written in octave 3).
[[nodiscard]] StaffPitch writtenPitch(SpelledNote note, int midi);

} // namespace klanglupe

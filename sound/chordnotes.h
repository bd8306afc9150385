// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordresult.h"
#include "sound/chordplayer.h"

#include <vector>

namespace klanglupe::sound {

// The MIDI notes of a chord's marked keys: root, third, fifth and the seventh when it has one.
inline std::vector<int> midiNotesOf(const ChordResult& chord) {
    std::vector<int> notes{midiNoteOfKey(chord.rootKey), midiNoteOfKey(chord.thirdKey),
                           midiNoteOfKey(chord.fifthKey)};
    if (chord.hasSeventh) {
        notes.push_back(midiNoteOfKey(chord.seventhKey));
    }
    return notes;
}

} // namespace klanglupe::sound

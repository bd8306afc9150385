// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/midiinput.h"

#include <bitset>
#include <optional>
#include <vector>

namespace klanglupe::midi {

// MIDI channel 10, counted from 0: a keyboard's drum pads, not its keys.
inline constexpr int PercussionChannel = 9;

// The notes sounding, from the keyboard's events: the keys held down, and the keys released while
// the sustain pedal is down, until it goes up (a bass note taken with the left hand, then the
// chord above). A key pressed on two channels counts as one and is released by the first
// note-off. Notes outside 0..127 and everything on the percussion channel are ignored; All Notes
// Off, All Sound Off and System Reset end every note and lift the pedal.
class HeldNotes {
public:
    // Takes one event. After a note-on, gives the notes now sounding (rising), which is when a
    // chord is to be named; after any other event, gives nothing, so that releasing keys leaves
    // the last answer standing.
    std::optional<std::vector<int>> take(const NoteEvent& event);

    [[nodiscard]] std::vector<int> notes() const;
    [[nodiscard]] const std::bitset<128>& sounding() const { return sounding_; }
    [[nodiscard]] bool pedalDown() const { return pedal_; }
    void clear();

private:
    std::bitset<128> down_;     // the keys held down
    std::bitset<128> sounding_; // those, and the keys the pedal holds
    bool pedal_ = false;
};

} // namespace klanglupe::midi

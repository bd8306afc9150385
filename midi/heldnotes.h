#pragma once

#include "midi/midiinput.h"

#include <bitset>
#include <optional>
#include <vector>

namespace klanglupe::midi {

// The keys held down, from note-on and note-off events. A key pressed on two channels counts as
// one and is released by the first note-off. Notes outside 0..127 are ignored.
class HeldNotes {
public:
    // Takes one event. After a note-on, gives the notes now held (rising), which is when a chord
    // is to be named; after a note-off, gives nothing, so that releasing keys leaves the last
    // answer standing.
    std::optional<std::vector<int>> take(const NoteEvent& event);

    [[nodiscard]] std::vector<int> notes() const;
    void clear() { held_.reset(); }

private:
    std::bitset<128> held_;
};

} // namespace klanglupe::midi

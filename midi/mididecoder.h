// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/midiinput.h"

#include <cstdint>
#include <functional>
#include <span>

namespace klanglupe::midi {

// Turns a stream of MIDI bytes into note events, on every channel: the keys, the sustain pedal,
// the controllers that end every note, System Reset and Active Sensing. The bytes may arrive in
// pieces of any size; a message split between two pieces is completed by the next. Running status
// is followed, other channel messages and system messages are skipped with their data bytes,
// real-time bytes other than System Reset and Active Sensing are ignored wherever they fall, and
// data bytes without a status are dropped. System Reset also forgets any message under way.
class MidiDecoder {
public:
    void decode(std::span<const std::uint8_t> bytes,
                const std::function<void(const NoteEvent&)>& onNote);

private:
    void takeStatus(std::uint8_t status);
    void takeData(std::uint8_t data, const std::function<void(const NoteEvent&)>& onNote);

    std::uint8_t status_ = 0; // 0: no message under way, data bytes are dropped
    bool running_ = false;    // a channel message: its status repeats for the next data bytes
    bool inExclusive_ = false;
    int expected_ = 0; // data bytes the message needs
    int received_ = 0;
    std::uint8_t data_[2] = {0, 0};
};

} // namespace klanglupe::midi

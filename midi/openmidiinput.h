// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/midiinput.h"

#include <memory>
#include <string>

namespace klanglupe::midi {

// The system's MIDI: the ALSA sequencer on Linux. Elsewhere, or without a sequencer, a source
// that is not open and says why. Never fails otherwise and never blocks.
[[nodiscard]] std::unique_ptr<MidiInput> openMidiInput();

// Raw MIDI bytes from a named pipe, a file or a raw MIDI device (see RawMidiInput).
[[nodiscard]] std::unique_ptr<MidiInput> openRawMidiInput(const std::string& path);

} // namespace klanglupe::midi

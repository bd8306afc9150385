// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/midiinput.h"

#include <memory>

namespace klanglupe::midi {

// The ALSA sequencer as a source: a client named "KLANGLUPE" with one input port, connected to
// every keyboard (every readable MIDI port but the system's), and to the keyboards plugged in
// later, which the system announces. sequencerName is the sequencer in ALSA's configuration,
// "default" being the system's own. When it cannot be opened the source stays closed and says why.
[[nodiscard]] std::unique_ptr<MidiInput> openAlsaMidiInput(const char* sequencerName = "default");

} // namespace klanglupe::midi

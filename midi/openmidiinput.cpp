// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/openmidiinput.h"

#include "midi/unavailablemidiinput.h"

#if KLANGLUPE_MIDI_ALSA
#include "midi/alsamidiinput.h"
#endif
#if KLANGLUPE_MIDI_RAW
#include "midi/rawmidiinput.h"
#endif

namespace klanglupe::midi {

// Chooses the MIDI source when the program is built: each function returns the real source if its
// build switch is set, and otherwise an UnavailableMidiInput carrying a German sentence for the
// user.
std::unique_ptr<MidiInput> openMidiInput() {
#if KLANGLUPE_MIDI_ALSA
    return openAlsaMidiInput();
#else
    return std::make_unique<UnavailableMidiInput>(
        "Kein MIDI: Auf diesem System kann das Programm kein MIDI empfangen.");
#endif
}

std::unique_ptr<MidiInput> openRawMidiInput(const std::string& path) {
#if KLANGLUPE_MIDI_RAW
    // A path that cannot be opened still gives an object, with descriptor -1 and its reason set.
    return std::make_unique<RawMidiInput>(path);
#else
    return std::make_unique<UnavailableMidiInput>("Kein MIDI: „" + path +
                                                  "“ lässt sich auf diesem System nicht lesen.");
#endif
}

} // namespace klanglupe::midi

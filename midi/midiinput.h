// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Notes played on a MIDI keyboard, from some input source: the ALSA sequencer, or raw MIDI
// bytes read from a file descriptor (a pipe or a file, for tests and debugging). A source is
// watched by the event loop through its descriptor: no thread, no timer, no polling.
namespace klanglupe::midi {

// A key, or one of the few other messages that change which notes sound.
struct NoteEvent {
    enum class Kind : std::uint8_t {
        Note,        // a key pressed (on) or released
        Sustain,     // the sustain pedal (controller 64) down (on) or up; also controller 121,
                     // which resets the controllers and so lifts the pedal
        AllNotesOff, // All Sound Off, All Notes Off and the mode messages (controllers 120, 123
                     // to 127): every note stops at once
        Reset,       // System Reset: the keyboard as after switching it on (no channel)
        Sensing,     // Active Sensing: the sender promises a message at least every 300 ms, so
                     // that a longer silence tells that it is gone (no channel)
    };

    bool on = false; // a note-on with velocity 0 is an off
    int note = 0;    // MIDI note number 0..127
    int velocity = 0;
    int channel = 0; // 0..15; 9 is the percussion channel (channel 10 to a musician)
    Kind kind = Kind::Note;

    friend bool operator==(const NoteEvent&, const NoteEvent&) = default;
};

// What one read of a source came to.
enum class ReadResult {
    Drained,   // everything there was is read: wait until the descriptor is readable again
    SliceFull, // stopped after a bounded slice with more waiting: read again once the event
               // loop has run, so that an endless input never starves the window
    Ended,     // the source has come to its end (see readAvailable)
};

class MidiInput {
public:
    virtual ~MidiInput() = default;

    // The descriptor to watch for reading; -1 when the source is not open.
    [[nodiscard]] virtual int descriptor() const = 0;
    // Reads what is there without blocking, at most one bounded slice, and hands each event to
    // onNote, in order. Ended once the source has come to its end (a file read to the end, a
    // read error, a source that is not open): the descriptor would then be reported readable
    // forever, so the watcher must stop watching it. The descriptor stays open until the source
    // is destroyed.
    [[nodiscard]] virtual ReadResult
    readAvailable(const std::function<void(const NoteEvent&)>& onNote) = 0;
    // The names of the inputs the source listens to (the connected keyboards).
    [[nodiscard]] virtual std::vector<std::string> inputNames() const = 0;
    // Empty while the source is open and what it sends is MIDI; otherwise one German sentence
    // (UTF-8) saying why there is no MIDI.
    [[nodiscard]] virtual std::string unavailableReason() const = 0;
};

} // namespace klanglupe::midi

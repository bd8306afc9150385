#pragma once

#include <functional>
#include <string>
#include <vector>

// Notes played on a MIDI keyboard, from some input source: the ALSA sequencer, or raw MIDI
// bytes read from a file descriptor (a pipe or a file, for tests and debugging). A source is
// watched by the event loop through its descriptor: no thread, no timer, no polling.
namespace klanglupe::midi {

struct NoteEvent {
    bool on = false; // a note-on with velocity 0 is an off
    int note = 0;    // MIDI note number 0..127
    int velocity = 0;

    friend bool operator==(const NoteEvent&, const NoteEvent&) = default;
};

class MidiInput {
public:
    virtual ~MidiInput() = default;

    // The descriptor to watch for reading; -1 when the source is not open.
    [[nodiscard]] virtual int descriptor() const = 0;
    // Reads what is there without blocking and hands each note event to onNote, in order.
    // Returns false once the source has come to its end (a file read to the end, a read error,
    // a source that is not open): the descriptor would then be reported readable forever, so
    // the watcher must stop watching it. The descriptor stays open until the source is destroyed.
    [[nodiscard]] virtual bool
    readAvailable(const std::function<void(const NoteEvent&)>& onNote) = 0;
    // The names of the inputs the source listens to (the connected keyboards).
    [[nodiscard]] virtual std::vector<std::string> inputNames() const = 0;
    // Empty while the source is open; otherwise one German sentence (UTF-8) saying why there is
    // no MIDI.
    [[nodiscard]] virtual std::string unavailableReason() const = 0;
};

} // namespace klanglupe::midi

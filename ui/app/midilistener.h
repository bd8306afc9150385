#pragma once

#include "chord/chordselection.h"
#include "midi/heldnotes.h"
#include "midi/midiinput.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace klanglupe {

// Listens to a MIDI input source in the event loop: its descriptor is watched by a socket
// notifier, so that listening takes no thread, no timer and no processor time while no key is
// played. Each time the keys held down form one of the tool's chords, onChord is told.
class MidiListener {
public:
    using Opener = std::function<std::unique_ptr<midi::MidiInput>()>;
    using ChordHandler = std::function<void(const ChordSelection&)>;
    using HeldNotesHandler = std::function<void(std::span<const int>)>;

    // afterRead: called after each read of the source, which may also have brought a keyboard
    // plugged in or out.
    explicit MidiListener(ChordHandler onChord, std::function<void()> afterRead = {});
    ~MidiListener();
    MidiListener(const MidiListener&) = delete;
    MidiListener& operator=(const MidiListener&) = delete;

    // Told the keys held down (rising MIDI notes) after every note-on, before onChord.
    void setHeldNotesHandler(HeldNotesHandler onHeld) { onHeld_ = std::move(onHeld); }

    // Opens a source and watches it; one open before is closed first.
    void start(const Opener& open);
    // Closes the source; the keys held are forgotten.
    void stop();

    [[nodiscard]] bool isStarted() const { return input_ != nullptr; }
    // The inputs listened to, and why there is no MIDI: both empty while not started.
    [[nodiscard]] std::vector<std::string> inputNames() const;
    [[nodiscard]] std::string unavailableReason() const;

private:
    void readInput();

    ChordHandler onChord_;
    HeldNotesHandler onHeld_;
    std::function<void()> afterRead_;
    std::unique_ptr<midi::MidiInput> input_;
    std::unique_ptr<QSocketNotifier> notifier_;
    midi::HeldNotes held_;
};

} // namespace klanglupe

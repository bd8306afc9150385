// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/midiinput.h"
#include "midi/playedchorddetector.h"

#include <QTimer>

#include <functional>
#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

class QSocketNotifier;

namespace klanglupe {

// Listens to a MIDI input source in the event loop: its descriptor is watched by a socket
// notifier, so that listening takes no thread and no processor time while no key is played.
// Each time the keys held down are a played chord (settled, then finished: see
// PlayedChordDetector), onChord is told. A single-shot timer runs only while keys change, until
// the detector's next deadline; a flood of input is read in bounded slices with the event loop
// running between them.
class MidiListener {
public:
    using Opener = std::function<std::unique_ptr<midi::MidiInput>()>;
    using ChordHandler = std::function<void(const midi::PlayedChord&)>;
    // The keys held down, and whether the read pressed one (else it only released keys).
    using HeldNotesHandler = std::function<void(std::span<const int>, bool pressed)>;

    // sourceChanged: called after a read that changed the inputs listened to (a keyboard
    // plugged in or out) or why there is no MIDI.
    explicit MidiListener(ChordHandler onChord, std::function<void()> sourceChanged = {});
    ~MidiListener();
    MidiListener(const MidiListener&) = delete;
    MidiListener& operator=(const MidiListener&) = delete;

    // Told the keys held down (rising MIDI notes) after each read that pressed or released one,
    // before onChord: what the keys are now, settled or not.
    void setHeldNotesHandler(HeldNotesHandler onHeld) { onHeld_ = std::move(onHeld); }
    // Told when the sustain pedal goes down, after the read's chords.
    void setPedalHandler(std::function<void()> onPedal) { onPedal_ = std::move(onPedal); }
    // Keys held still for wait are told as a chord held still (see PlayedChordDetector); none:
    // never. Kept across start and stop.
    void setHoldStillWait(std::optional<std::chrono::milliseconds> wait) {
        detector_.setHoldStillWait(wait);
    }

    // Opens a source and watches it; one open before is closed first.
    void start(const Opener& open);
    // Closes the source; the keys held and what was pending are forgotten.
    void stop();

    [[nodiscard]] bool isStarted() const { return input_ != nullptr; }
    // The inputs listened to, and why there is no MIDI (also when a source sends bytes that
    // hold no MIDI): both empty while not started.
    [[nodiscard]] std::vector<std::string> inputNames() const;
    [[nodiscard]] std::string unavailableReason() const;
    // Whether a deadline of the detector or a slice of input is waiting (no timer runs otherwise).
    [[nodiscard]] bool isBusy() const;

private:
    void readInput();
    void takeDeadline();
    void deliver(const std::vector<midi::PlayedChord>& chords);
    void armDeadline();

    ChordHandler onChord_;
    HeldNotesHandler onHeld_;
    std::function<void()> onPedal_;
    std::function<void()> sourceChanged_;
    std::unique_ptr<midi::MidiInput> input_;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer deadline_;  // the detector's next deadline, while one is pending
    QTimer nextSlice_; // zero-time: reads on after a full slice, once the loop has run
    midi::PlayedChordDetector detector_;
};

} // namespace klanglupe

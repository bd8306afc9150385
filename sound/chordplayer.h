// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

// Sound for an answer: the chord's keys as MIDI notes, played on a piano. The real player lives
// in a module that is loaded only once sound is switched on; without it a silent player stands
// in and says why there is no sound.
namespace klanglupe::sound {

// How a chord is played: the answer plays each key from the lowest up and then all together;
// practice can ask for either half alone, and for a reference tone before the chord (the first
// of the notes given, played alone; the chord is the others).
enum class PlayStyle {
    ArpeggioThenChord,
    ArpeggioOnly,
    ChordOnly,
    ReferenceThenArpeggioThenChord,
    ReferenceThenChord,
};

struct SoundSettings {
    int volumePercent = 80;   // 0..100
    int arpeggioStepMs = 250; // time between two keys of the arpeggio
    int chordHoldMs = 1500;   // how long the block chord is held
    int piano = 0;            // a PianoId (sound/pianos.h); one not installed plays the standard
};

// Key k (1..24) of the keyboard picture is MIDI note 47 + k (c' = 60).
[[nodiscard]] constexpr int midiNoteOfKey(int key) {
    return 47 + key;
}

// Every call returns at once: a player hands the work to a sound thread of its own and never
// waits for the output or the sound server.
class ChordPlayer {
public:
    virtual ~ChordPlayer() = default;

    // Stops whatever sounds, then plays midiNotes (any order; played from the lowest up; with a
    // reference style the first is the reference).
    virtual void play(std::span<const int> midiNotes, PlayStyle style) = 0;
    // Stops whatever sounds; the output falls silent a moment later.
    virtual void stop() = 0;
    virtual void setSettings(const SoundSettings& settings) = 0;
    // True from play() until the last note has faded (or stop() has taken effect) and the
    // output is silent.
    [[nodiscard]] virtual bool isSounding() const = 0;
    // Empty while the player can sound; otherwise one sentence saying why there is no sound.
    // Follows what the player last found: a server that went away, or came back.
    [[nodiscard]] virtual std::string unavailableReason() const = 0;
    // Asks the player to look for its output again (a server started since); the answer comes
    // later, through unavailableReason() and the availability listener.
    virtual void checkOutput() {}
    // Called whenever unavailableReason() changes, on the player's sound thread: a window that
    // shows the reason posts it to its own thread.
    virtual void setAvailabilityListener(std::function<void()> listener) {
        static_cast<void>(listener);
    }
};

} // namespace klanglupe::sound

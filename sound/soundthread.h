// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"
#include "sound/fluidchordsynth.h"
#include "sound/pulsechordoutput.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace klanglupe::sound {

// The work of the one sound thread: it owns the piano and its output, and takes the player's
// requests from a mailbox in which a newer request replaces an older one that is not yet taken.
// Posting never waits for the output or the server, only for the mailbox's lock, which nobody
// holds while talking to either. The output is a PulseAudio stream that stays connected, corked
// while silent; without a server, FluidSynth's ALSA driver (or its file driver, writing
// outputFile, when that is not empty), opened per chord and closed once it has faded.
class SoundThread {
public:
    SoundThread(const std::string& soundfontPath, std::string outputFile,
                const SoundSettings& settings, int cutFadeMs = FluidChordSynth::CutFadeMs);
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    // The requests, from any thread.
    void postPlay(std::span<const int> midiNotes, PlayStyle style);
    void postStop();
    void postSettings(const SoundSettings& settings);
    void postCheck();
    void postQuit();

    [[nodiscard]] bool isSounding() const;
    [[nodiscard]] std::string unavailableReason() const;
    void setAvailabilityListener(std::function<void()> listener);

    // The thread's body: returns after postQuit(), with the output closed.
    void run();
    // Waits at most timeout for run() to have returned; true when it has.
    bool waitUntilFinished(std::chrono::milliseconds timeout);

private:
    struct Play {
        std::vector<int> notes;
        PlayStyle style = PlayStyle::ArpeggioThenChord;
    };
    // What run() takes from the mailbox at once.
    struct Work {
        std::optional<std::optional<Play>> request; // set: play, or stop when empty
        std::optional<SoundSettings> settings;
        std::optional<std::uintptr_t> faded;
        bool lost = false;
        bool stalled = false;
        bool check = false;
        bool quit = false;
    };

    Work nextWork();
    void checkOutput();
    // The server is there again: the reason is cleared, the looking ends.
    void serverFound();
    // Starts looking for the server again, from now on for a while.
    void serverMissing();
    void lookForServer();
    void play(const Play& chord);
    // A stop on the stream: the chord fades out, and the stream is corked once that is heard.
    void fadeOut();
    void silence();
    // Marks the player silent unless a request waits.
    void becomeSilent();
    void setReason(const std::string& reason);
    bool openDriver();
    void closeDriver();

    // The soundfont of the piano chosen: the standard one's file as given, the others where
    // they are installed.
    [[nodiscard]] std::string pianoFile(int piano) const;
    void changePiano(int piano);

    std::string outputFile_;
    std::string standardPiano_;
    int chosenPiano_ = 0; // when the player was made
    int piano_ = 0;       // the synth's
    FluidChordSynth synth_;
    PulseChordOutput pulse_;
    fluid_audio_driver_t* driver_ = nullptr;
    // When a chord that sounds now is overdue: a stuck output is given up then.
    std::optional<std::chrono::steady_clock::time_point> overdue_;
    // The chord that sounds now on the stream, to play again on a fresh one after a stall.
    std::optional<Play> soundingChord_;
    struct LookAgain {
        std::chrono::steady_clock::time_point next;
        std::chrono::steady_clock::time_point until;
    };
    // While the server is missing: when it is looked for next, and until when.
    std::optional<LookAgain> lookAgain_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;         // the sound thread waits for work on it
    std::condition_variable finishedWake_; // the owner waits for the end of run() on it
    Work mailbox_;
    bool sounding_ = false;
    bool finished_ = false;
    std::string reason_;
    std::function<void()> listener_;
};

} // namespace klanglupe::sound

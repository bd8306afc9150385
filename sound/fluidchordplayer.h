#pragma once

#include "sound/chordplayer.h"
#include "sound/fluidchordsynth.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace klanglupe::sound {

// The live player. The audio output is open only while a chord sounds: play() opens it
// (PulseAudio, else ALSA; or the file driver writing outputFile when that is not empty) after
// queueing the chord, the sequencer's done event on the audio thread wakes a closer thread
// that exists only while the chord sounds, and that thread closes the output (an audio
// driver cannot be closed from its own thread). A stuck output is closed a little after the
// chord's end all the same. Without any output the player stays silent and says why.
class FluidChordPlayer final : public ChordPlayer {
public:
    FluidChordPlayer(const std::string& soundfontPath, std::string outputFile,
                     const SoundSettings& settings);
    ~FluidChordPlayer() override;
    FluidChordPlayer(const FluidChordPlayer&) = delete;
    FluidChordPlayer& operator=(const FluidChordPlayer&) = delete;

    void play(std::span<const int> midiNotes, PlayStyle style) override;
    void stop() override;
    void setSettings(const SoundSettings& settings) override;
    [[nodiscard]] bool isSounding() const override;
    [[nodiscard]] std::string unavailableReason() const override;

private:
    // The first output that opens, or nullptr with reason_ set.
    fluid_audio_driver_t* openOutput();
    void closeAfter(fluid_audio_driver_t* driver, int fadedMs);
    void chordFaded();

    std::string outputFile_;
    FluidChordSynth synth_;
    std::string reason_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool faded_ = false;
    bool stopRequested_ = false;
    bool sounding_ = false;
    // Joined by stop(), or by isSounding() once the chord has faded.
    mutable std::thread closer_;
};

} // namespace klanglupe::sound

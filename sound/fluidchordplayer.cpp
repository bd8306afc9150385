#include "sound/fluidchordplayer.h"

#include <array>
#include <chrono>
#include <system_error>
#include <utility>

namespace klanglupe::sound {

namespace {

constexpr double LiveSampleRate = 44100.0;
// How long past its expected end a chord may sound before its output is closed regardless.
constexpr int StuckOutputGraceMs = 3000;

// PulseAudio first (PipeWire serves it too), then ALSA. Never a driver that starts a server of
// its own.
constexpr std::array<const char*, 2> LiveDrivers = {"pulseaudio", "alsa"};

} // namespace

FluidChordPlayer::FluidChordPlayer(const std::string& soundfontPath, std::string outputFile,
                                   const SoundSettings& settings)
    : outputFile_(std::move(outputFile)),
      synth_(soundfontPath, LiveSampleRate, settings, [this] { chordFaded(); }),
      reason_(synth_.failure()) {
    if (!reason_.empty() || !outputFile_.empty()) {
        return;
    }
    // Says at once whether there is an output at all; opened and closed again, it costs nothing
    // later.
    if (fluid_audio_driver_t* driver = openOutput()) {
        delete_fluid_audio_driver(driver);
    }
}

FluidChordPlayer::~FluidChordPlayer() {
    stop();
}

fluid_audio_driver_t* FluidChordPlayer::openOutput() {
    fluid_settings_t* settings = synth_.fluidSettings();
    if (!outputFile_.empty()) {
        fluid_audio_driver_t* driver = nullptr;
        if (fluid_settings_setstr(settings, "audio.driver", "file") == FLUID_OK &&
            fluid_settings_setstr(settings, "audio.file.name", outputFile_.c_str()) == FLUID_OK) {
            driver = new_fluid_audio_driver(settings, synth_.synth());
        }
        if (driver == nullptr) {
            reason_ = "Kein Ton: die Datei " + outputFile_ + " lässt sich nicht schreiben.";
        }
        return driver;
    }
    for (const char* name : LiveDrivers) {
        // A driver this FluidSynth lacks leaves the setting as it was, which may name any
        // driver: skip it rather than open that one.
        if (fluid_settings_setstr(settings, "audio.driver", name) != FLUID_OK) {
            continue;
        }
        if (fluid_audio_driver_t* driver = new_fluid_audio_driver(settings, synth_.synth())) {
            return driver;
        }
    }
    reason_ = "Kein Ton: weder ein Tonserver (PulseAudio oder PipeWire) noch ein Audiogerät "
              "(ALSA) ist erreichbar.";
    return nullptr;
}

void FluidChordPlayer::play(std::span<const int> midiNotes, PlayStyle style) {
    stop();
    // Once there was no output there is none for this player: trying again on every answer
    // would only repeat the audio library's complaints. Switching sound on again makes a new one.
    if (!reason_.empty()) {
        return;
    }
    // Queued while no output renders, so the audio thread never sees a half-queued chord.
    const int fadedMs = synth_.queueChord(midiNotes, style);
    if (fadedMs == 0) {
        return;
    }
    {
        // Before the output opens: from then on the done event may come at any time.
        const std::lock_guard lock(mutex_);
        faded_ = false;
        stopRequested_ = false;
    }
    fluid_audio_driver_t* driver = openOutput();
    if (driver == nullptr) {
        synth_.silence();
        return;
    }
    closeAfter(driver, fadedMs);
}

void FluidChordPlayer::closeAfter(fluid_audio_driver_t* driver, int fadedMs) {
    {
        const std::lock_guard lock(mutex_);
        sounding_ = true;
    }
    try {
        closer_ = std::thread([this, driver, fadedMs] {
            {
                std::unique_lock lock(mutex_);
                wake_.wait_for(lock, std::chrono::milliseconds(fadedMs + StuckOutputGraceMs),
                               [this] { return faded_ || stopRequested_; });
            }
            delete_fluid_audio_driver(driver);
            const std::lock_guard lock(mutex_);
            sounding_ = false;
        });
    } catch (const std::system_error&) {
        // No thread to close it later: no chord rather than an output left open.
        delete_fluid_audio_driver(driver);
        synth_.silence();
        const std::lock_guard lock(mutex_);
        sounding_ = false;
    }
}

void FluidChordPlayer::chordFaded() {
    {
        const std::lock_guard lock(mutex_);
        faded_ = true;
    }
    wake_.notify_one();
}

void FluidChordPlayer::stop() {
    if (!closer_.joinable()) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        stopRequested_ = true;
    }
    wake_.notify_one();
    closer_.join();
    synth_.silence();
}

void FluidChordPlayer::setSettings(const SoundSettings& settings) {
    synth_.setSettings(settings);
}

bool FluidChordPlayer::isSounding() const {
    {
        const std::lock_guard lock(mutex_);
        if (sounding_) {
            return true;
        }
    }
    // The closer has closed the output and is returning: once silent, it has ended too.
    if (closer_.joinable()) {
        closer_.join();
    }
    return false;
}

std::string FluidChordPlayer::unavailableReason() const {
    return reason_;
}

} // namespace klanglupe::sound

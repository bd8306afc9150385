// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/fluidchordplayer.h"

#include <chrono>
#include <utility>

namespace klanglupe::sound {

namespace {

// Longer than the sound thread takes to close its output, however busy the machine; shorter
// than a user notices at exit.
constexpr std::chrono::milliseconds QuitWait{1000};

} // namespace

FluidChordPlayer::FluidChordPlayer(const std::string& soundfontPath, std::string outputFile,
                                   const SoundSettings& settings, int cutFadeMs)
    : sound_(
          std::make_shared<SoundThread>(soundfontPath, std::move(outputFile), settings, cutFadeMs)),
      thread_([sound = sound_] { sound->run(); }) {}

FluidChordPlayer::~FluidChordPlayer() {
    // Whoever listens may go with the player; a sound thread left to end on its own calls nobody.
    sound_->setAvailabilityListener({});
    sound_->postQuit();
    if (sound_->waitUntilFinished(QuitWait)) {
        thread_.join();
    } else {
        // It holds its own share of the sound thread's state, which lives until it returns.
        thread_.detach();
    }
}

void FluidChordPlayer::play(std::span<const int> midiNotes, PlayStyle style) {
    sound_->postPlay(midiNotes, style);
}

void FluidChordPlayer::stop() {
    sound_->postStop();
}

void FluidChordPlayer::setSettings(const SoundSettings& settings) {
    sound_->postSettings(settings);
}

bool FluidChordPlayer::isSounding() const {
    return sound_->isSounding();
}

std::string FluidChordPlayer::unavailableReason() const {
    return sound_->unavailableReason();
}

void FluidChordPlayer::checkOutput() {
    sound_->postCheck();
}

void FluidChordPlayer::setAvailabilityListener(std::function<void()> listener) {
    sound_->setAvailabilityListener(std::move(listener));
}

} // namespace klanglupe::sound

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"
#include "sound/soundthread.h"

#include <memory>
#include <string>
#include <thread>

namespace klanglupe::sound {

// The live player: a handle on one long-lived sound thread (SoundThread), which owns the piano
// and its output. Every call hands its request over and returns at once, whatever the output
// or the server is doing. Destroying the player asks the thread to end and waits for it a
// moment at most; a thread held up longer (an output stuck in a driver) is left to end on its
// own, keeping what it uses.
class FluidChordPlayer final : public ChordPlayer {
public:
    FluidChordPlayer(const std::string& soundfontPath, std::string outputFile,
                     const SoundSettings& settings, int cutFadeMs = FluidChordSynth::CutFadeMs);
    ~FluidChordPlayer() override;
    FluidChordPlayer(const FluidChordPlayer&) = delete;
    FluidChordPlayer& operator=(const FluidChordPlayer&) = delete;

    void play(std::span<const int> midiNotes, PlayStyle style) override;
    void stop() override;
    void setSettings(const SoundSettings& settings) override;
    [[nodiscard]] bool isSounding() const override;
    [[nodiscard]] std::string unavailableReason() const override;
    void checkOutput() override;
    void setAvailabilityListener(std::function<void()> listener) override;

private:
    std::shared_ptr<SoundThread> sound_;
    std::thread thread_;
};

} // namespace klanglupe::sound

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"

#include <string>
#include <utility>

namespace klanglupe::sound {

// Stands in when there is no sound: plays nothing and says why.
class SilentChordPlayer final : public ChordPlayer {
public:
    explicit SilentChordPlayer(std::string reason) : reason_(std::move(reason)) {}

    void play(std::span<const int>, PlayStyle) override {}
    void stop() override {}
    void setSettings(const SoundSettings&) override {}
    [[nodiscard]] bool isSounding() const override { return false; }
    [[nodiscard]] std::string unavailableReason() const override { return reason_; }

private:
    std::string reason_;
};

} // namespace klanglupe::sound

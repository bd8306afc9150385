// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/midiinput.h"

#include <string>
#include <utility>

namespace klanglupe::midi {

// A source that never opens, for a system without MIDI support; it only says why.
class UnavailableMidiInput final : public MidiInput {
public:
    explicit UnavailableMidiInput(std::string reason) : reason_(std::move(reason)) {}

    [[nodiscard]] int descriptor() const override { return -1; }
    [[nodiscard]] ReadResult readAvailable(const std::function<void(const NoteEvent&)>&) override {
        return ReadResult::Ended;
    }
    [[nodiscard]] std::vector<std::string> inputNames() const override { return {}; }
    [[nodiscard]] std::string unavailableReason() const override { return reason_; }

private:
    std::string reason_;
};

} // namespace klanglupe::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/heldnotes.h"

#include <cstddef>

namespace klanglupe::midi {

std::optional<std::vector<int>> HeldNotes::take(const NoteEvent& event) {
    using Kind = NoteEvent::Kind;
    if (event.kind == Kind::Reset || event.kind == Kind::AllNotesOff) {
        // Not from the drum pads' channel: a panic from there would end the keys' notes too.
        if (event.kind == Kind::Reset || event.channel != PercussionChannel) {
            clear();
        }
        return std::nullopt;
    }
    if (event.channel == PercussionChannel || event.kind == Kind::Sensing) {
        return std::nullopt; // the drum pads; a sign of life, which changes no note
    }
    if (event.kind == Kind::Sustain) {
        pedal_ = event.on;
        if (!pedal_) {
            sounding_ = down_;
        }
        return std::nullopt;
    }
    if (event.note < 0 || static_cast<std::size_t>(event.note) >= down_.size()) {
        return std::nullopt;
    }
    const auto note = static_cast<std::size_t>(event.note);
    down_.set(note, event.on);
    if (event.on) {
        sounding_.set(note);
        return notes();
    }
    if (!pedal_) {
        sounding_.reset(note);
    }
    return std::nullopt;
}

std::vector<int> HeldNotes::notes() const {
    std::vector<int> held;
    for (std::size_t note = 0; note < sounding_.size(); ++note) {
        if (sounding_.test(note)) {
            held.push_back(static_cast<int>(note));
        }
    }
    return held;
}

void HeldNotes::clear() {
    down_.reset();
    sounding_.reset();
    pedal_ = false;
}

} // namespace klanglupe::midi

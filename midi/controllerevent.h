// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/midiinput.h"

#include <optional>

namespace klanglupe::midi {

// The event a control change makes, for the few controllers that change which notes sound:
// the sustain pedal (64, down from value 64), Reset All Controllers (121, which lifts it), and
// All Sound Off (120), All Notes Off (123) and the mode messages (124 to 127), which end every
// note. Nothing for the others.
[[nodiscard]] inline std::optional<NoteEvent> controllerEvent(int channel, int controller,
                                                              int value) {
    constexpr int SustainPedal = 64;
    constexpr int PedalDownFrom = 64;
    constexpr int AllSoundOff = 120;
    constexpr int ResetAllControllers = 121;
    constexpr int AllNotesOff = 123;
    constexpr int LastModeMessage = 127;
    if (controller == SustainPedal) {
        return NoteEvent{.on = value >= PedalDownFrom,
                         .velocity = value,
                         .channel = channel,
                         .kind = NoteEvent::Kind::Sustain};
    }
    if (controller == ResetAllControllers) {
        return NoteEvent{.channel = channel, .kind = NoteEvent::Kind::Sustain};
    }
    if (controller == AllSoundOff || (controller >= AllNotesOff && controller <= LastModeMessage)) {
        return NoteEvent{.channel = channel, .kind = NoteEvent::Kind::AllNotesOff};
    }
    return std::nullopt;
}

} // namespace klanglupe::midi

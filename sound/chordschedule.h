// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"

#include <span>
#include <vector>

// When each note of a chord starts and stops. Plain data, so that the live player and the
// offline renderer queue exactly the same events.
namespace klanglupe::sound {

struct NoteEvent {
    int timeMs = 0; // from the start of the chord
    int note = 0;   // MIDI note 0..127
    bool on = false;

    friend bool operator==(const NoteEvent&, const NoteEvent&) = default;
};

struct ChordSchedule {
    std::vector<NoteEvent> events; // by time; at equal times note-offs come first
    int endMs = 0;                 // time of the last note-off
};

// The ranges the player accepts; a setting outside them is taken at the nearest bound.
inline constexpr int MinArpeggioStepMs = 20;
inline constexpr int MaxArpeggioStepMs = 2000;
inline constexpr int MinChordHoldMs = 100;
inline constexpr int MaxChordHoldMs = 10000;

// A reference tone sounds alone this long; the chord follows after a pause.
inline constexpr int ReferenceHoldMs = 900;
inline constexpr int ReferencePauseMs = 400;

// How long a released piano note takes to fade after the last note-off, before the output may
// close.
inline constexpr int ReleaseTailMs = 600;

[[nodiscard]] SoundSettings clampedSettings(const SoundSettings& settings);

// The arpeggio plays the notes from the lowest up, each until the next one starts; the block
// chord then holds them all. Notes outside 0..127 are dropped and repeated notes play once. A
// reference style plays the first note alone for ReferenceHoldMs, then, after ReferencePauseMs,
// the others as ArpeggioThenChord or ChordOnly (a reference outside 0..127 is left out, with its
// time).
[[nodiscard]] ChordSchedule scheduleChord(std::span<const int> midiNotes, PlayStyle style,
                                          const SoundSettings& settings);

} // namespace klanglupe::sound

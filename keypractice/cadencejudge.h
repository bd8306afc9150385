// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"
#include "harmony/cadence.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

// A chord of a cadence as the learner played it, against the cadence as it is voice-led: the
// right chord (every tone, no other), the root in the bass, the right hand in close position in
// the asked voicing (in any octave), and each tone the chord shares with the one before held
// where the learner played it.
namespace klanglupe {

struct CadenceChordVerdict {
    bool chordRight = false;
    bool bassRight = false;
    bool voicingRight = false;
    std::vector<SpelledNote> extra;   // tones played that are not the chord's, by key name
    std::vector<SpelledNote> missing; // the chord's tones not played
    // The common tones that moved, by their role in the chord before: "die Terz e".
    std::vector<std::string> movedCommonTones;
    // "richtig", or each fault in a clause: "zu viel: h; es fehlt: a; in den Bass gehört der
    // Grundton f; rechte Hand eng: a c' f'; die Terz e bleibt liegen".
    std::string text;

    [[nodiscard]] bool right() const {
        return chordRight && bassRight && voicingRight && movedCommonTones.empty();
    }
};

// The played MIDI notes (any order, doubled keys counted once) of the cadence's chord at step,
// and what the learner played for the chord before (empty at the first step or when nothing was
// played): a common tone counts as held when the key the learner played for it before is played
// again. A step beyond the cadence gives a verdict that says so.
[[nodiscard]] CadenceChordVerdict judgeCadenceChord(std::span<const CadenceChord> cadence,
                                                    std::size_t step, std::span<const int> played,
                                                    std::span<const int> playedBefore);

// "der Grundton", "die Terz", "die Quinte", "die Septime": the role of the chord's tone at index.
[[nodiscard]] std::string_view toneRoleWithArticle(std::size_t index);

// The chord's right hand and bass as MIDI notes, the bass first.
[[nodiscard]] std::vector<int> cadenceChordNotes(const CadenceChord& chord);

} // namespace klanglupe

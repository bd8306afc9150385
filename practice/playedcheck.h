// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "chord/chordselection.h"
#include "chord/keytable.h"

#include <optional>
#include <span>
#include <vector>

namespace klanglupe {

// How a played chord differs from the one asked by name ("G7, 2. Umkehrung").
//
// What counts is what a piano teacher accepts when the name and the inversion are asked: every
// tone of the chord, no other tone, and the inversion's tone in the bass (the lowest key). The
// octave and the order of the upper tones are the player's voicing and are accepted, tones may be
// doubled: an inversion is defined by its bass alone, and close or open position, one octave or
// another, are the same inversion. Keys of the picture and keys of a MIDI keyboard are judged by
// this one rule, the one by which the main window names a played chord.
struct PlayedMistakes {
    std::vector<int> wrong;            // the played keys that are no tone of the chord, ascending
    std::vector<ToneRole> missing;     // the chord's tones not played, in root-position order
    std::vector<KeyIndex> missingKeys; // where the missing tones lie in the asked inversion on
                                       // the picture (as the main window marks it), same order
    bool bassRight = false;            // the lowest played key is the inversion's bass tone
    std::optional<ToneRole> bass;      // the tone played lowest; none when that key is no tone
                                       // of the chord or nothing was played

    [[nodiscard]] bool right() const { return wrong.empty() && missing.empty() && bassRight; }

    friend bool operator==(const PlayedMistakes&, const PlayedMistakes&) = default;
};

// Keys clicked on the practice keyboard picture, 1 (c) to 24 (h'), in any order; a key given
// twice counts once, a number outside 1..24 is a wrong key. A question that is no chord has no
// tones: every key played is wrong.
[[nodiscard]] PlayedMistakes checkPlayedKeys(const ChordSelection& question,
                                             std::span<const KeyIndex> keys);

// The same for MIDI notes (0..127, 60 the middle c), in any octave; wrong lists notes.
[[nodiscard]] PlayedMistakes checkPlayedNotes(const ChordSelection& question,
                                              std::span<const int> notes);

} // namespace klanglupe

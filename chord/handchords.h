// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "chord/spellednote.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace klanglupe {

// A chord as a hand plays it, where the held notes are no whole chord of the dictionary:
//   - a chord of four or five tones with its perfect fifth left out, as pianists leave it out of
//     a seventh or ninth chord (c e b is C7 without its fifth; root, third and seventh are the
//     shell of the chord);
//   - a major or minor triad over a bass that is none of its tones (F/G: f a c over g), as
//     popular music writes what theory names Fadd9/G.
struct HandChord {
    DictionaryChord chord;     // inversion: the tone in the bass (0 over a foreign bass)
    bool withoutFifth = false; // its perfect fifth is left out
    std::optional<SpelledNote> foreignBass; // the bass that is no tone of the chord

    friend bool operator==(const HandChord&, const HandChord&) = default;
};

// The names of the held MIDI notes (any octave, doubled; the lowest note is the bass), the most
// likely first: the whole chords of identifyChords when there are any, else the chords without
// their fifth, ranked as identifyChords ranks; then the major or minor triad that the notes above
// the bass form, over that bass, where the bass's pitch class is held nowhere above it. A foreign
// bass on a white key keeps its letter; on a black key it takes the sign the chord is spelled with
// (the flat under a chord spelled with flats, else the sharp; under a chord of naturals the keys'
// everyday names cis, es, fis, gis, b). Empty when none of these fits or a note lies outside
// 0..127.
[[nodiscard]] std::vector<HandChord> identifyHandChords(std::span<const int> midiNotes);

// "C7 (ohne Quinte)", "C7/E (ohne Quinte)", "F/G"; English "C7 (no 5th)", "F/G".
[[nodiscard]] std::string handChordSymbol(const HandChord& chord, NoteLanguage language);

// The chord's notes as held, from the bass up, each once: "g, f, a, c"; "c, e, b".
[[nodiscard]] std::string handChordNotes(const HandChord& chord, NoteLanguage language);

} // namespace klanglupe

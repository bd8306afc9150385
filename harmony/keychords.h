// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "chord/spellednote.h"
#include "harmony/key.h"

#include <array>
#include <span>
#include <string>
#include <vector>

// The chords of a key (leitereigene Akkorde): a triad or a seventh chord stacked in thirds on
// each degree of its scale, with its Stufe and its Funktion; and the chords a key borrows, the
// Doppeldominante and the Zwischendominanten.
namespace klanglupe {

// The one kind a key's chords have that the dictionary does not offer: the augmented triad with
// a major seventh, on the third degree of harmonic and melodic minor.
inline constexpr ChordKindIndex AugmentedMajorSeventhKind = -1;

struct KeyChord {
    int degree = 0; // 0 the tonic's degree ... 6
    SpelledNote root;
    ChordKindIndex kind = 0; // one of ChordKinds, or AugmentedMajorSeventhKind
    std::array<SpelledNote, 4> noteArray{};
    int count = 0;
    // "T", "Sp", "Dp/Tg", "D̸7", "t", "sP/tG", "D7"; empty where the chord has no function of
    // its own in the key (the augmented triad of harmonic and melodic minor ...).
    std::string function;

    [[nodiscard]] std::span<const SpelledNote> notes() const& {
        return {noteArray.data(), static_cast<std::size_t>(count)};
    }
    std::span<const SpelledNote> notes() const&& = delete;
    [[nodiscard]] bool isSeventh() const { return count == 4; }
};

// The shortened dominant seventh chord (the dominant seventh chord without its root, on the
// seventh degree): D7 with a stroke through the D.
inline constexpr std::string_view ShortenedDominantSeventh = "D\u03387";
inline constexpr std::string_view ShortenedDominantNinth = "D\u03389";

// The chord's MIDI notes in close position: its root on the C of lowestC plus the root's pitch
// class (48: in the small octave), each tone above the one before.
[[nodiscard]] std::vector<int> closePositionNotes(const KeyChord& chord, int lowestC);

// The seven chords of the key in the form (a major key ignores it), triads or seventh chords,
// each spelled by the dictionary's speller (the augmented major seventh from the scale).
[[nodiscard]] std::array<KeyChord, DegreeCount> keyChords(const Key& key, ScaleForm form,
                                                          bool sevenths);

// "Fm", "Es7", "Ddim", "Esmaj7#5"; English "Fm", "Eb7" ...
[[nodiscard]] std::string keyChordSymbol(const KeyChord& chord, NoteLanguage language);

// The Stufe: German school books write capital Roman numerals for every chord ("II", "V7");
// English writes the case by the chord's quality, with ° for diminished, ø for half-diminished
// and + for augmented ("ii", "V7", "vii°", "viiø7", "III+").
[[nodiscard]] std::string stufeName(const KeyChord& chord, NoteLanguage language);

// A chord the key borrows: the dominant (a major triad or dominant seventh chord) of one of its
// chords. German "DD" for the dominant's dominant, "(D) zur Sp" for the others; English "V/V",
// "V/ii".
struct BorrowedChord {
    KeyChord chord;
    int target = 0; // the degree it leads to
    std::string germanName;
    std::string englishName;
};

// The Doppeldominante and the Zwischendominanten of the key's major and minor chords other than
// the tonic (in minor: of the natural form's chords), by the degree they lead to.
[[nodiscard]] std::vector<BorrowedChord> borrowedChords(const Key& key, bool sevenths);

} // namespace klanglupe

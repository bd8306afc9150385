// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "chord/spellednote.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace klanglupe {

// A chord of the dictionary: its root as spelled, its kind, and which of its tones is in the bass
// (an index into the kind's tones: 0 the root, root position; 1 the first inversion ...).
struct DictionaryChord {
    SpelledNote root;
    ChordKindIndex kind = 0;
    int inversion = 0;

    friend constexpr bool operator==(const DictionaryChord&, const DictionaryChord&) = default;
};

// Whether the kind is one of ChordKinds and the inversion one of its tones.
[[nodiscard]] constexpr bool isValid(const DictionaryChord& chord) {
    return chord.kind >= 0 && chord.kind < ChordKindCount && chord.inversion >= 0 &&
           chord.inversion < ChordKinds[static_cast<std::size_t>(chord.kind)].toneCount() &&
           chord.root.letter >= 0 && chord.root.letter < LetterCount &&
           chord.root.accidental >= -2 && chord.root.accidental <= 2;
}

[[nodiscard]] constexpr const ChordKind& kindOf(const DictionaryChord& chord) {
    return ChordKinds[static_cast<std::size_t>(chord.kind)];
}

// The roots the dictionary offers, as spelled: the seventeen of everyday use, in the order of the
// keys, then the four that theory needs now and then.
inline constexpr int CommonRootCount = 17;
inline constexpr std::array<SpelledNote, 21> DictionaryRoots{{
    {0, 0},  {0, 1}, {1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 0}, // C Cis Des D Dis Es E
    {3, 0},  {3, 1}, {4, -1}, {4, 0}, {4, 1}, {5, -1},         // F Fis Ges G Gis As
    {5, 0},  {5, 1}, {6, -1}, {6, 0},                          // A Ais B H
    {0, -1}, {2, 1}, {3, -1}, {6, 1},                          // Ces Eis Fes His
}};

// Every chord the dictionary offers: each root of DictionaryRoots with each kind in each
// inversion, by root, then kind, then inversion.
[[nodiscard]] std::vector<DictionaryChord> everyDictionaryChord();

// One chord tone as played: its spelling, its role, and its height in semitones above the c
// at or below the chord's lowest tone (0 to 25), which places it on a keyboard.
struct ChordTone {
    SpelledNote note;
    ToneRole role = ToneRole::Root;
    int height = 0;

    friend constexpr bool operator==(const ChordTone&, const ChordTone&) = default;
};

// A chord's tones from the lowest up.
struct SpelledChord {
    std::array<ChordTone, MaxChordTones> toneArray{};
    int count = 0;

    [[nodiscard]] std::span<const ChordTone> tones() const& {
        return {toneArray.data(), static_cast<std::size_t>(count)};
    }
    // The lowest tone; the default tone for an empty chord.
    [[nodiscard]] ChordTone bass() const { return toneArray[0]; }
    // A view into a temporary would dangle (as in a loop over spellChord(chord).tones()).
    std::span<const ChordTone> tones() const&& = delete;
};

// The chord's tones spelled as theory spells them (each tone on the letter its interval asks
// for, with the accidentals that give the interval: Cis7 is cis, eis, gis, h), from the lowest
// up. Root position stacks the tones as the kind lists them, a ninth above the octave; an
// inversion puts its tone in the bass and the others above it in close position, each within
// the octave above the bass. Empty (count 0) for a chord that is not valid.
[[nodiscard]] SpelledChord spellChord(const DictionaryChord& chord);

// The number of sharps and flats in the chord's spelling (a double flat counts two).
[[nodiscard]] int accidentalCount(const SpelledChord& chord);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace klanglupe {

// What a chord tone is to its root; the window colours and the help name tones by it.
enum class ToneRole { Root, Second, Third, Fourth, Fifth, Sixth, Seventh, Ninth };

// A chord tone above the root: letterSteps letters up (a third is two letters above, a ninth
// one, as a second) and semitones up (a ninth lies above the octave: 14).
struct ChordInterval {
    ToneRole role;
    int letterSteps;
    int semitones;
};

inline constexpr int MaxChordTones = 5;
inline constexpr std::size_t MaxAlternativeSymbols = 10;

// One kind of chord: its tones from the root up, as theory stacks them, and how it is written.
// The German symbol follows the root in a chord's name ("Es" + "m7" = "Esm7"); germanName
// follows it in words ("Es-Dur", "Es vermindert"). Alternatives are the other symbols a user
// may type for it; a typed symbol is compared exactly.
struct ChordKind {
    std::string_view symbol;
    std::string_view germanName;
    std::string_view englishSymbol;
    std::string_view englishName;
    std::array<std::string_view, MaxAlternativeSymbols> alternatives;
    // The root first, then the tones above it; the places left over stay empty (no semitones).
    std::array<ChordInterval, MaxChordTones> intervals;

    [[nodiscard]] constexpr int toneCount() const {
        int count = 1;
        while (count < MaxChordTones && intervals[static_cast<std::size_t>(count)].semitones > 0) {
            ++count;
        }
        return count;
    }
    [[nodiscard]] constexpr std::span<const ChordInterval> tones() const {
        return {intervals.data(), static_cast<std::size_t>(toneCount())};
    }
};

namespace interval {
inline constexpr ChordInterval Root{ToneRole::Root, 0, 0};
inline constexpr ChordInterval MajorSecond{ToneRole::Second, 1, 2};
inline constexpr ChordInterval MinorThird{ToneRole::Third, 2, 3};
inline constexpr ChordInterval MajorThird{ToneRole::Third, 2, 4};
inline constexpr ChordInterval PerfectFourth{ToneRole::Fourth, 3, 5};
inline constexpr ChordInterval DiminishedFifth{ToneRole::Fifth, 4, 6};
inline constexpr ChordInterval PerfectFifth{ToneRole::Fifth, 4, 7};
inline constexpr ChordInterval AugmentedFifth{ToneRole::Fifth, 4, 8};
inline constexpr ChordInterval MajorSixth{ToneRole::Sixth, 5, 9};
inline constexpr ChordInterval DiminishedSeventh{ToneRole::Seventh, 6, 9};
inline constexpr ChordInterval MinorSeventh{ToneRole::Seventh, 6, 10};
inline constexpr ChordInterval MajorSeventh{ToneRole::Seventh, 6, 11};
inline constexpr ChordInterval MajorNinth{ToneRole::Ninth, 1, 14};
} // namespace interval

// The dictionary's vocabulary, the most common kinds first: recognition ranks chords formed by
// the same notes in this order.
inline constexpr std::array<ChordKind, 19> ChordKinds = [] {
    using namespace interval;
    return std::array<ChordKind, 19>{{
        {"",
         "Dur",
         "",
         "major",
         {"-Dur", "-dur", "Dur", "dur", "maj", "M", "major"},
         {Root, MajorThird, PerfectFifth}},
        {"m",
         "Moll",
         "m",
         "minor",
         {"-Moll", "-moll", "Moll", "moll", "min", "mi", "-", "minor"},
         {Root, MinorThird, PerfectFifth}},
        {"7",
         "Dur mit kleiner Septime",
         "7",
         "dominant seventh",
         {"dom7", "dom"},
         {Root, MajorThird, PerfectFifth, MinorSeventh}},
        {"m7",
         "Moll mit kleiner Septime",
         "m7",
         "minor seventh",
         {"min7", "mi7", "-7"},
         {Root, MinorThird, PerfectFifth, MinorSeventh}},
        {"maj7",
         "Dur mit großer Septime",
         "maj7",
         "major seventh",
         {"Maj7", "M7", "ma7", "j7", "\u0394", "\u03947", "\u22067"},
         {Root, MajorThird, PerfectFifth, MajorSeventh}},
        {"dim",
         "vermindert",
         "dim",
         "diminished",
         {"\u00B0", "o", "verm", "-vermindert"},
         {Root, MinorThird, DiminishedFifth}},
        {"aug",
         "übermäßig",
         "aug",
         "augmented",
         {"+", "+5", "-übermäßig"},
         {Root, MajorThird, AugmentedFifth}},
        {"sus4",
         "mit Quarte statt Terz",
         "sus4",
         "suspended fourth",
         {"sus"},
         {Root, PerfectFourth, PerfectFifth}},
        {"sus2",
         "mit Sekunde statt Terz",
         "sus2",
         "suspended second",
         {},
         {Root, MajorSecond, PerfectFifth}},
        {"6",
         "Dur mit Sexte",
         "6",
         "sixth",
         {"add6", "maj6", "M6"},
         {Root, MajorThird, PerfectFifth, MajorSixth}},
        {"m6",
         "Moll mit Sexte",
         "m6",
         "minor sixth",
         {"min6", "-6"},
         {Root, MinorThird, PerfectFifth, MajorSixth}},
        {"m7b5",
         "halbverminderter Septakkord",
         "m7b5",
         "half-diminished",
         {"m7\u266D5", "m7-5", "\u00F8", "\u00F87", "-7b5", "halbvermindert"},
         {Root, MinorThird, DiminishedFifth, MinorSeventh}},
        {"dim7",
         "verminderter Septakkord",
         "dim7",
         "diminished seventh",
         {"\u00B07", "o7", "verm7"},
         {Root, MinorThird, DiminishedFifth, DiminishedSeventh}},
        {"mMaj7",
         "Moll mit großer Septime",
         "mMaj7",
         "minor-major seventh",
         {"mmaj7", "mM7", "m(maj7)", "mMa7", "m\u0394", "m\u03947", "-maj7"},
         {Root, MinorThird, PerfectFifth, MajorSeventh}},
        {"7sus4",
         "mit Quarte statt Terz und kleiner Septime",
         "7sus4",
         "dominant seventh suspended fourth",
         {"7sus", "sus47"},
         {Root, PerfectFourth, PerfectFifth, MinorSeventh}},
        {"add9",
         "Dur mit None",
         "add9",
         "added ninth",
         {"Madd9"},
         {Root, MajorThird, PerfectFifth, MajorNinth}},
        {"9",
         "Dur mit kleiner Septime und None",
         "9",
         "dominant ninth",
         {"dom9"},
         {Root, MajorThird, PerfectFifth, MinorSeventh, MajorNinth}},
        {"m9",
         "Moll mit kleiner Septime und None",
         "m9",
         "minor ninth",
         {"min9", "mi9", "-9"},
         {Root, MinorThird, PerfectFifth, MinorSeventh, MajorNinth}},
        {"maj9",
         "Dur mit großer Septime und None",
         "maj9",
         "major ninth",
         {"Maj9", "M9", "ma9", "\u03949"},
         {Root, MajorThird, PerfectFifth, MajorSeventh, MajorNinth}},
    }};
}();

// Every kind has three tones or more, and nothing after its last one.
static_assert([] {
    for (const ChordKind& kind : ChordKinds) {
        if (kind.toneCount() < 3) {
            return false;
        }
        for (std::size_t i = static_cast<std::size_t>(kind.toneCount()); i < kind.intervals.size();
             ++i) {
            if (kind.intervals[i].semitones != 0) {
                return false;
            }
        }
    }
    return true;
}());

// An index into ChordKinds.
using ChordKindIndex = int;
inline constexpr ChordKindIndex ChordKindCount = static_cast<ChordKindIndex>(ChordKinds.size());

// The kind whose German symbol is exactly the given one; -1 for none.
[[nodiscard]] constexpr ChordKindIndex kindIndexOfSymbol(std::string_view symbol) {
    for (ChordKindIndex index = 0; index < ChordKindCount; ++index) {
        if (ChordKinds[static_cast<std::size_t>(index)].symbol == symbol) {
            return index;
        }
    }
    return -1;
}

// "Grundton", "Terz" ...; English "root", "third" ...
[[nodiscard]] std::string_view toneRoleName(ToneRole role, NoteLanguage language);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace klanglupe {

// Which names the dictionary reads and writes: German (c d e f g a h, "es" and "is", b is the
// English B flat) or English (C D E F G A B with # and b).
enum class NoteLanguage { German, English };

// German note names are written lower case in a list of notes ("es, g, b") and capitalised as a
// chord's root ("Es"); English ones are always capitalised.
enum class NoteCase { Lower, Capital };

inline constexpr int LetterCount = 7;
inline constexpr int SemitonesPerOctave = 12;

// A note as theory writes it: a letter and its sharps (accidental above 0) or flats (below 0).
// Letters count from c: 0 c, 1 d, 2 e, 3 f, 4 g, 5 a, 6 h (the English B).
struct SpelledNote {
    int letter = 0;
    int accidental = 0;

    friend constexpr bool operator==(const SpelledNote&, const SpelledNote&) = default;
};

// The pitch class (0 c ... 11 h) of a letter without accidental.
[[nodiscard]] constexpr int naturalPitchClass(int letter) {
    constexpr int naturals[LetterCount] = {0, 2, 4, 5, 7, 9, 11};
    return naturals[((letter % LetterCount) + LetterCount) % LetterCount];
}

// The pitch class (0 c ... 11 h) the note sounds as: his is 0, ces is 11.
[[nodiscard]] constexpr int pitchClass(SpelledNote note) {
    const int sum = naturalPitchClass(note.letter) + note.accidental;
    return ((sum % SemitonesPerOctave) + SemitonesPerOctave) % SemitonesPerOctave;
}

// The everyday names of the twelve keys, as a keyboard's labels show them (c, cis, d, es, e, f,
// fis, g, gis, a, b, h: the sharp on cis, fis and gis, the flat on es and b), by pitch class.
[[nodiscard]] constexpr SpelledNote everydayKeyName(int pitchClass) {
    constexpr SpelledNote names[SemitonesPerOctave] = {
        {0, 0}, {0, 1}, {1, 0}, {2, -1}, {2, 0},  {3, 0}, // c cis d es e f
        {3, 1}, {4, 0}, {4, 1}, {5, 0},  {6, -1}, {6, 0}, // fis g gis a b h
    };
    return names[((pitchClass % SemitonesPerOctave) + SemitonesPerOctave) % SemitonesPerOctave];
}

// "es", "Es", "heses", "b", "fisis"; English "Eb", "Bbb", "F##".
[[nodiscard]] std::string noteName(SpelledNote note, NoteLanguage language,
                                   NoteCase letterCase = NoteCase::Lower);

// The whole text as one note name, in either case ("Es", "es", "fisis", "B"; English "Eb",
// "E♭", "C#", "c♯"); empty for anything else. A German "b" is the English B flat.
[[nodiscard]] std::optional<SpelledNote> parseNoteName(std::string_view text,
                                                       NoteLanguage language);

} // namespace klanglupe

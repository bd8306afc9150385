// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "chord/spellednote.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace klanglupe {

// The part of a typed chord name that was not understood.
enum class ChordNamePart {
    Nothing,        // the name is empty
    Root,           // no note name at its start
    Kind,           // what follows the root is no kind's symbol
    Bass,           // what follows "/" is no note name
    BassNotInChord, // the bass is a note, but not one of the chord's tones as spelled
};

struct ChordNameError {
    ChordNamePart part = ChordNamePart::Nothing;
    std::string text;         // that part as typed
    std::size_t position = 0; // where it starts in the typed name, in bytes
    DictionaryChord chord;    // Kind: the root read (kind 0); Bass, BassNotInChord: the chord
                              // read before the "/"

    friend bool operator==(const ChordNameError&, const ChordNameError&) = default;
};

using ParsedChordName = std::variant<DictionaryChord, ChordNameError>;

// Reads a typed chord name: a root as spelled ("Fis", "Es", "B"; in English "F#", "Eb", "Bb"),
// a kind's symbol or one of its alternatives ("m", "-moll", "m7b5", "°7", "sus4"; nothing for
// Dur), and optionally "/" and the bass, one of the chord's tones as spelled ("C/E", "Des/F").
// Blanks around the name and between root and kind are ignored; letters of the root may be of
// either case. A root that is also the start of a longer one is taken only when the rest then
// reads as a kind: "Asus4" is A sus4, "Assus4" As sus4. A kind may also be written in words as
// the dictionary's titles write it ("C vermindert", "Es-Dur mit kleiner Septime"). A German name
// that does not read may have its root written the English way, with a sharp or flat sign
// ("F#m", "Bb7", "E♭"): it is read so (germanSpellingHint says how German writes it).
[[nodiscard]] ParsedChordName parseChordName(std::string_view name, NoteLanguage language);

// For a name that reads only with its root written the English way: how German writes it,
// "F#m: meinst du Fism?"; none for any other name.
[[nodiscard]] std::optional<std::string> germanSpellingHint(std::string_view name);

// One line saying which part was not understood and what was expected, in the language.
[[nodiscard]] std::string describe(const ChordNameError& error, NoteLanguage language);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "chord/spellednote.h"

#include <string>
#include <string_view>

// How the dictionary writes a chord. German: the root capitalised as spelled, then the kind's
// symbol, then "/" and the bass when it is not the root: "Es", "Fism7b5", "Bdim7", "Es/G",
// "Cadd9/D". In words the root joins "Dur" and "Moll" with a hyphen and every other kind's name
// with a space: "Es-Dur", "cis-Moll" (a minor root in lower case), "Es-Dur mit kleiner Septime",
// "H vermindert", "H verminderter Septakkord". English: the
// root as "Eb", "C#", "Bb", the same symbols, words as "Eb major", "C# minor seventh". Notes are
// listed lower case in German ("es, g, b") and capitalised in English ("Eb, G, Bb").
namespace klanglupe {

[[nodiscard]] std::string_view kindSymbol(ChordKindIndex kind, NoteLanguage language);
[[nodiscard]] std::string_view kindName(ChordKindIndex kind, NoteLanguage language);

// A kind as a list of kinds names it in German: the triads with a third in words ("Dur", "Moll",
// "vermindert", "übermäßig"), every other kind by its symbol ("7", "maj7", "sus2", "m7b5").
[[nodiscard]] std::string_view kindLabel(ChordKindIndex kind);

// "Es7/G"; empty for a chord that is not valid.
[[nodiscard]] std::string chordSymbol(const DictionaryChord& chord, NoteLanguage language);

// "Es-Dur mit kleiner Septime", "Eb dominant seventh"; empty for a chord that is not valid.
[[nodiscard]] std::string chordWords(const DictionaryChord& chord, NoteLanguage language);

// "Grundakkord" (as on the main window), "1. Umkehrung" ... "4. Umkehrung"; "root position",
// "first inversion" ... "fourth inversion".
[[nodiscard]] std::string inversionName(int inversion, NoteLanguage language);

// "Es-Dur, 1. Umkehrung", "Es-Dur mit kleiner Septime, Grundakkord"; empty for a chord that is
// not valid.
[[nodiscard]] std::string chordInWords(const DictionaryChord& chord, NoteLanguage language);

// "Es-Dur, 1. Umkehrung (Es/G)"; empty for a chord that is not valid.
[[nodiscard]] std::string chordTitle(const DictionaryChord& chord, NoteLanguage language);

// The chord's notes from the lowest up: "g, b, es".
[[nodiscard]] std::string noteList(const SpelledChord& chord, NoteLanguage language);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordnames.h"

#include <cstddef>

namespace klanglupe {

namespace {

// Writes kinds, inversions and chords as German or English text, building the longer forms from
// the shorter: chordTitle joins chordInWords and chordSymbol, and chordInWords joins chordWords
// and inversionName. The functions taking a DictionaryChord check it before they join anything,
// because an empty piece would otherwise leave scraps such as ", Grundakkord". A kind index out of
// range likewise gives empty text.
bool isKind(ChordKindIndex kind) {
    return kind >= 0 && kind < ChordKindCount;
}

std::string rootName(SpelledNote note, NoteLanguage language) {
    return noteName(note, language, NoteCase::Capital);
}

} // namespace

std::string_view kindSymbol(ChordKindIndex kind, NoteLanguage language) {
    // The check must come before the cast, which would turn a negative index into a huge one.
    if (!isKind(kind)) {
        return {};
    }
    const ChordKind& k = ChordKinds[static_cast<std::size_t>(kind)];
    return language == NoteLanguage::English ? k.englishSymbol : k.symbol;
}

std::string_view kindName(ChordKindIndex kind, NoteLanguage language) {
    if (!isKind(kind)) {
        return {};
    }
    const ChordKind& k = ChordKinds[static_cast<std::size_t>(kind)];
    return language == NoteLanguage::English ? k.englishName : k.germanName;
}

std::string_view kindLabel(ChordKindIndex kind) {
    if (!isKind(kind)) {
        return {};
    }
    const ChordKind& k = ChordKinds[static_cast<std::size_t>(kind)];
    // Both conditions are needed: "sus4" has three tones but a fourth in second place, and "7" has
    // a third but four tones, so both keep their symbols. "dim" meets both and becomes
    // "vermindert".
    const bool inWords = k.toneCount() == 3 && k.intervals[1].role == ToneRole::Third;
    return inWords ? k.germanName : k.symbol;
}

std::string chordSymbol(const DictionaryChord& chord, NoteLanguage language) {
    if (!isValid(chord)) {
        return {};
    }
    std::string symbol = rootName(chord.root, language);
    symbol += kindSymbol(chord.kind, language);
    // Inversion 0 has its root as the bass and gets no slash; C with inversion 1 has e lowest and
    // becomes "C/E".
    if (chord.inversion > 0) {
        symbol += '/';
        symbol += rootName(spellChord(chord).bass().note, language);
    }
    return symbol;
}

std::string chordWords(const DictionaryChord& chord, NoteLanguage language) {
    if (!isValid(chord)) {
        return {};
    }
    const std::string_view name = kindName(chord.kind, language);
    const bool german = language == NoteLanguage::German;
    // Testing the start of the name also covers the longer ones, such as "Moll mit kleiner
    // Septime". "vermindert" starts with neither word and is joined with a space.
    const bool minor = german && name.starts_with("Moll");
    const bool hyphen = german && (name.starts_with("Dur") || minor);
    // German writes a minor key's and chord's root in lower case: "fis-Moll", as "Fis-Dur".
    const std::string root =
        minor ? noteName(chord.root, language, NoteCase::Lower) : rootName(chord.root, language);
    return root + (hyphen ? "-" : " ") + std::string(name);
}

std::string inversionName(int inversion, NoteLanguage language) {
    constexpr std::string_view EnglishOrdinals[] = {"first", "second", "third", "fourth"};
    if (inversion <= 0) {
        return language == NoteLanguage::English ? "root position" : "Grundakkord";
    }
    if (language == NoteLanguage::German) {
        return std::to_string(inversion) + ". Umkehrung";
    }
    // Inversions count from 1 and the table from 0, so 1 reads "first". Four words suffice for
    // chords of up to five tones; a larger number is written in digits.
    if (inversion <= static_cast<int>(std::size(EnglishOrdinals))) {
        return std::string(EnglishOrdinals[inversion - 1]) + " inversion";
    }
    return "inversion " + std::to_string(inversion);
}

std::string chordInWords(const DictionaryChord& chord, NoteLanguage language) {
    if (!isValid(chord)) {
        return {};
    }
    return chordWords(chord, language) + ", " + inversionName(chord.inversion, language);
}

std::string chordTitle(const DictionaryChord& chord, NoteLanguage language) {
    if (!isValid(chord)) {
        return {};
    }
    return chordInWords(chord, language) + " (" + chordSymbol(chord, language) + ")";
}

std::string noteList(const SpelledChord& chord, NoteLanguage language) {
    std::string list;
    for (const ChordTone& tone : chord.tones()) {
        if (!list.empty()) {
            list += ", ";
        }
        list += noteName(tone.note, language, NoteCase::Lower);
    }
    return list;
}

} // namespace klanglupe

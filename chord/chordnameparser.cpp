// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordnameparser.h"

#include "chord/chordnames.h"
#include "chord/quotedecho.h"

#include <algorithm>
#include <optional>

namespace klanglupe {

namespace {

// Reads a typed chord name by trying the longest possible root first and shortening it until the
// rest is a known kind, then looks for the note after a slash among the chord's tones.
// parseChordName does this in the given language and gives a German name that fails a second try
// with an English root; germanSpellingHint uses the same second try to propose the German form. An
// error carries the failed part and its byte position, worked out from views into the caller's
// text, and describe makes a sentence of it.
constexpr std::string_view Blanks = " \t";
// Longer than any root name the dictionary writes ("Heses").
constexpr std::size_t LongestRootName = 12;

// The result is a view into the same text, so offsetIn can still locate it. Blank text gives a
// view with a null pointer instead, which has no position.
std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// A kind's name in words after the root, as the dictionary writes it in its titles: "Dur" and
// "Moll" after a hyphen or a blank, every other one after a blank ("C vermindert",
// "Es-Dur mit kleiner Septime", "Eb dominant seventh").
bool isKindInWords(std::string_view typed, const ChordKind& kind) {
    // One hyphen at most is dropped: "-Moll" matches, "--Moll" does not. A hyphen alone leaves
    // nothing and is no name in words; kindWithSymbol finds it among the alternatives of "m".
    if (!typed.empty() && typed.front() == '-') {
        typed.remove_prefix(1);
    }
    return !typed.empty() && (typed == kind.germanName || typed == kind.englishName);
}

// The first match in the order of ChordKinds wins, and case counts: "M7" is the major seventh,
// "m7" the minor seventh. An empty symbol matches kind 0, whose own symbol is empty.
std::optional<ChordKindIndex> kindWithSymbol(std::string_view symbol) {
    for (ChordKindIndex index = 0; index < ChordKindCount; ++index) {
        const ChordKind& kind = ChordKinds[static_cast<std::size_t>(index)];
        if (symbol == kind.symbol || symbol == kind.englishSymbol || isKindInWords(symbol, kind)) {
            return index;
        }
        const auto& alternatives = kind.alternatives;
        // The places an alternatives array leaves over are empty strings, which must not count as
        // a match for an empty symbol.
        if (!symbol.empty() &&
            std::find(alternatives.begin(), alternatives.end(), symbol) != alternatives.end()) {
            return index;
        }
    }
    return std::nullopt;
}

// Where part (a view into whole) starts in whole.
std::size_t offsetIn(std::string_view whole, std::string_view part) {
    // Subtracting the pointers has a meaning only when both views lie in the same text. A null
    // view, as trimmed gives for blank text, is placed at the end of whole.
    return part.empty() && part.data() == nullptr
               ? whole.size()
               : static_cast<std::size_t>(part.data() - whole.data());
}

bool rootInRange(SpelledNote root) {
    // A root beyond these bounds is passed over like text that is no note, and the search goes on
    // with a shorter one.
    return root.accidental >= -2 && root.accidental <= 2;
}

// What of a name that no root begins looks like its root, to name in the error: the first
// character and the letters and signs that could follow a note's letter ("X" of "Xm7", "Qis" of
// "Qis7", "Ü" of "Üm").
std::string_view typedRoot(std::string_view head) {
    if (head.empty()) {
        return head;
    }
    std::size_t end = 1;
    // Bytes 0x80 to 0xBF continue a UTF-8 character, so "Ü" (0xC3 0x9C) counts as two bytes and is
    // not cut in half. The casts are needed where char is signed, as such bytes would compare as
    // negative.
    while (end < head.size() && static_cast<unsigned char>(head[end]) >= 0x80 &&
           static_cast<unsigned char>(head[end]) < 0xC0) {
        ++end; // the rest of a character of several bytes
    }
    // The first match ends the search, so "isis" must stand before "is" and "eses" before "es";
    // otherwise "Xisis7" would be reported as "Xis".
    for (const std::string_view sign : {"isis", "eses", "is", "es", "s", "#", "\u266F", "\u266D"}) {
        if (head.substr(end, sign.size()) == sign) {
            end += sign.size();
            break;
        }
    }
    return head.substr(0, end);
}

// The name read with the English root as in "F#m", "Bb7", "E♭maj7"; only a root with a
// sharp or flat sign is taken, so that a German name never reads differently.
std::optional<DictionaryChord> readWithEnglishRoot(std::string_view name) {
    const ParsedChordName english = parseChordName(name, NoteLanguage::English);
    const auto* chord = std::get_if<DictionaryChord>(&english);
    // A root without an accidental is refused even when the name reads well in English, as "A/C#"
    // does.
    if (chord == nullptr || chord->root.accidental == 0) {
        return std::nullopt;
    }
    return *chord;
}

ParsedChordName parseInLanguage(std::string_view name, NoteLanguage language);

} // namespace

ParsedChordName parseChordName(std::string_view name, NoteLanguage language) {
    ParsedChordName parsed = parseInLanguage(name, language);
    // The second try asks for English and so can't start a third. A name that reads in both
    // languages keeps its German meaning, and when both tries fail the German error is returned.
    if (language == NoteLanguage::German && std::holds_alternative<ChordNameError>(parsed)) {
        if (const std::optional<DictionaryChord> chord = readWithEnglishRoot(name)) {
            return *chord;
        }
    }
    return parsed;
}

std::optional<std::string> germanSpellingHint(std::string_view name) {
    // parseInLanguage is called directly because parseChordName would itself fall back on the
    // English root and succeed, and no hint would ever be given.
    if (std::holds_alternative<DictionaryChord>(parseInLanguage(name, NoteLanguage::German))) {
        return std::nullopt;
    }
    const std::optional<DictionaryChord> chord = readWithEnglishRoot(name);
    if (!chord) {
        return std::nullopt;
    }
    return std::string(trimmed(name)) + ": meinst du " + chordSymbol(*chord, NoteLanguage::German) +
           "?";
}

namespace {

ParsedChordName parseInLanguage(std::string_view name, NoteLanguage language) {
    const std::string_view whole = trimmed(name);
    if (whole.empty()) {
        return ChordNameError{ChordNamePart::Nothing, {}, 0, {}};
    }
    const std::size_t slash = whole.find('/');
    const std::string_view head = whole.substr(0, slash);
    std::optional<SpelledNote> longestRoot;
    std::size_t longestRootSize = 0;
    std::optional<DictionaryChord> chord;
    // "Asus4" shows the search: five, four and three bytes are no root, "As" is one but leaves
    // "us4", which is no kind, and "A" leaves "sus4", which is.
    for (std::size_t size = std::min(head.size(), LongestRootName); size > 0 && !chord; --size) {
        const std::optional<SpelledNote> root = parseNoteName(head.substr(0, size), language);
        if (!root || !rootInRange(*root)) {
            continue;
        }
        // Sizes only shrink, so the first root found is the longest. It is kept for the error:
        // "Asxyz" is reported as kind "xyz" after As, not as "sxyz" after A.
        if (!longestRoot) {
            longestRoot = root;
            longestRootSize = size;
        }
        if (const auto kind = kindWithSymbol(trimmed(head.substr(size)))) {
            chord = DictionaryChord{*root, *kind, 0};
        }
    }
    if (!longestRoot) {
        const std::string_view typed = typedRoot(trimmed(head));
        // For "/E" the head is empty and typed is a null view; head still points at the slash, so
        // the position comes from it.
        return ChordNameError{ChordNamePart::Root,
                              std::string(typed),
                              offsetIn(name, typed.empty() ? head : typed),
                              {}};
    }
    if (!chord) {
        const std::string_view kind = trimmed(head.substr(longestRootSize));
        // The rest can't be blank here, since a blank rest would have matched Dur, so
        // find_first_not_of finds a character and the sum is a real position.
        return ChordNameError{ChordNamePart::Kind, std::string(kind),
                              offsetIn(name, head.substr(longestRootSize)) +
                                  head.substr(longestRootSize).find_first_not_of(Blanks),
                              DictionaryChord{*longestRoot, 0, 0}};
    }
    if (slash == std::string_view::npos) {
        return *chord;
    }
    const std::string_view bassText = trimmed(whole.substr(slash + 1));
    // Positions count from the untrimmed name: in " C/ X" the trimmed name starts at 1, its slash
    // is at 1 and the bass one blank further, which gives 4. With no bass text the position is
    // just after the slash.
    const std::size_t bassAt = offsetIn(name, whole) + slash + 1 +
                               (bassText.empty() ? 0 : offsetIn(whole.substr(slash + 1), bassText));
    const std::optional<SpelledNote> bass = parseNoteName(bassText, language);
    if (!bass && !bassText.empty() && bassText.front() >= '0' && bassText.front() <= '9') {
        // "Csus2/4", "C6/9": a number after "/" belongs to the kind, which is none of ours.
        const std::string_view kindText = trimmed(whole.substr(longestRootSize));
        return ChordNameError{ChordNamePart::Kind, std::string(kindText), offsetIn(name, kindText),
                              DictionaryChord{chord->root, 0, 0}};
    }
    if (!bass) {
        return ChordNameError{ChordNamePart::Bass, std::string(bassText), bassAt, *chord};
    }
    // The chord still has inversion 0 here, so the tones run from the root up and the index of the
    // bass is the inversion: for "C/E" the tones are c, e, g and E gives 1. Notes are compared as
    // spelled, so another spelling of the same key does not match.
    const SpelledChord tones = spellChord(*chord);
    for (int index = 0; index < tones.count; ++index) {
        if (tones.tones()[static_cast<std::size_t>(index)].note == *bass) {
            chord->inversion = index;
            return *chord;
        }
    }
    return ChordNameError{ChordNamePart::BassNotInChord, std::string(bassText), bassAt, *chord};
}

} // namespace

std::string describe(const ChordNameError& error, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    const std::string quoted = quotedEcho(error.text);
    switch (error.part) {
    case ChordNamePart::Nothing:
        return english ? "no chord name given" : "kein Akkordname angegeben";
    case ChordNamePart::Root:
        return english ? "root " + quoted +
                             " not understood (a chord name starts with its root: C, C#, Db, D "
                             "... Bb, B)"
                       : "Grundton " + quoted +
                             " nicht verstanden (ein Akkordname beginnt mit dem Grundton: C, Cis, "
                             "Des, D ... B, H)";
    case ChordNamePart::Kind: {
        const std::string root = noteName(error.chord.root, language, NoteCase::Capital);
        return english ? "chord kind " + quoted + " not understood after the root '" + root +
                             "' (for example m, 7, m7, maj7, dim, aug, sus4, m7b5, dim7, 9)"
                       : "Akkordart " + quoted + " nach dem Grundton '" + root +
                             "' nicht verstanden (zum Beispiel m, 7, m7, maj7, dim, aug, sus4, "
                             "m7b5, dim7, 9)";
    }
    case ChordNamePart::Bass:
        return english ? "bass note " + quoted + " after '/' not understood"
                       : "Basston " + quoted + " nach '/' nicht verstanden";
    case ChordNamePart::BassNotInChord: {
        // The parser leaves inversion at 0 in this error, so the chord is named without a slash:
        // for "C/F" the message names C and lists c, e, g.
        const std::string chord = chordSymbol(error.chord, language);
        const std::string tones = noteList(spellChord(error.chord), language);
        return english ? "bass note " + quoted + " is not a tone of " + chord + " (" + tones + ")"
                       : "Basston " + quoted + " ist kein Ton von " + chord + " (" + tones + ")";
    }
    }
    // Each named part returns inside the switch; this is reached only by a value outside the
    // enumeration.
    return {};
}

} // namespace klanglupe

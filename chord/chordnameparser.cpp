#include "chord/chordnameparser.h"

#include "chord/chordnames.h"
#include "chord/quotedecho.h"

#include <algorithm>
#include <optional>

namespace klanglupe {

namespace {

constexpr std::string_view Blanks = " \t";
// Longer than any root name the dictionary writes ("Heses").
constexpr std::size_t LongestRootName = 12;

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(Blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

std::optional<ChordKindIndex> kindWithSymbol(std::string_view symbol) {
    for (ChordKindIndex index = 0; index < ChordKindCount; ++index) {
        const ChordKind& kind = ChordKinds[static_cast<std::size_t>(index)];
        if (symbol == kind.symbol || symbol == kind.englishSymbol) {
            return index;
        }
        const auto& alternatives = kind.alternatives;
        if (!symbol.empty() &&
            std::find(alternatives.begin(), alternatives.end(), symbol) != alternatives.end()) {
            return index;
        }
    }
    return std::nullopt;
}

// Where part (a view into whole) starts in whole.
std::size_t offsetIn(std::string_view whole, std::string_view part) {
    return part.empty() && part.data() == nullptr
               ? whole.size()
               : static_cast<std::size_t>(part.data() - whole.data());
}

bool rootInRange(SpelledNote root) {
    return root.accidental >= -2 && root.accidental <= 2;
}

} // namespace

ParsedChordName parseChordName(std::string_view name, NoteLanguage language) {
    const std::string_view whole = trimmed(name);
    if (whole.empty()) {
        return ChordNameError{ChordNamePart::Nothing, {}, 0, {}};
    }
    const std::size_t slash = whole.find('/');
    const std::string_view head = whole.substr(0, slash);
    std::optional<SpelledNote> longestRoot;
    std::size_t longestRootSize = 0;
    std::optional<DictionaryChord> chord;
    for (std::size_t size = std::min(head.size(), LongestRootName); size > 0 && !chord; --size) {
        const std::optional<SpelledNote> root = parseNoteName(head.substr(0, size), language);
        if (!root || !rootInRange(*root)) {
            continue;
        }
        if (!longestRoot) {
            longestRoot = root;
            longestRootSize = size;
        }
        if (const auto kind = kindWithSymbol(trimmed(head.substr(size)))) {
            chord = DictionaryChord{*root, *kind, 0};
        }
    }
    if (!longestRoot) {
        return ChordNameError{
            ChordNamePart::Root, std::string(trimmed(head)), offsetIn(name, head), {}};
    }
    if (!chord) {
        const std::string_view kind = trimmed(head.substr(longestRootSize));
        return ChordNameError{ChordNamePart::Kind, std::string(kind),
                              offsetIn(name, head.substr(longestRootSize)) +
                                  head.substr(longestRootSize).find_first_not_of(Blanks),
                              DictionaryChord{*longestRoot, 0, 0}};
    }
    if (slash == std::string_view::npos) {
        return *chord;
    }
    const std::string_view bassText = trimmed(whole.substr(slash + 1));
    const std::size_t bassAt = offsetIn(name, whole) + slash + 1 +
                               (bassText.empty() ? 0 : offsetIn(whole.substr(slash + 1), bassText));
    const std::optional<SpelledNote> bass = parseNoteName(bassText, language);
    if (!bass) {
        return ChordNameError{ChordNamePart::Bass, std::string(bassText), bassAt, *chord};
    }
    const SpelledChord tones = spellChord(*chord);
    for (int index = 0; index < tones.count; ++index) {
        if (tones.tones()[static_cast<std::size_t>(index)].note == *bass) {
            chord->inversion = index;
            return *chord;
        }
    }
    return ChordNameError{ChordNamePart::BassNotInChord, std::string(bassText), bassAt, *chord};
}

std::string describe(const ChordNameError& error, NoteLanguage language) {
    const bool english = language == NoteLanguage::English;
    const std::string quoted = quotedEcho(error.text);
    switch (error.part) {
    case ChordNamePart::Nothing:
        return english ? "no chord name given" : "kein Akkordname angegeben";
    case ChordNamePart::Root:
        return english ? "root not understood in " + quoted +
                             " (a chord name starts with its root: C, C#, Db, D ... Bb, B)"
                       : "Grundton nicht verstanden in " + quoted +
                             " (ein Akkordname beginnt mit dem Grundton: C, Cis, Des, D ... B, H)";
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
        const std::string chord = chordSymbol(error.chord, language);
        const std::string tones = noteList(spellChord(error.chord), language);
        return english ? "bass note " + quoted + " is not a tone of " + chord + " (" + tones + ")"
                       : "Basston " + quoted + " ist kein Ton von " + chord + " (" + tones + ")";
    }
    }
    return {};
}

} // namespace klanglupe

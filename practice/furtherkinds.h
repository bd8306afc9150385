#pragma once

#include "chord/chordkinds.h"
#include "chord/chordselection.h"
#include "chord/keytable.h"
#include "practice/playedcheck.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {

// The chord dictionary's kinds beyond the six of the main window's controls. They are asked only
// the other way round, named for the learner to play, since the controls cannot answer them. A
// card of such a kind is a ChordSelection with dictionaryKind set; its root is a key (1 c ...
// 12 h) and its inversion any of the kind's tones.
inline constexpr std::size_t FurtherKindCount = 13;

// Their places among the dictionary's kinds, in the order the choice offers them.
inline constexpr std::array<int, FurtherKindCount> FurtherKinds = [] {
    constexpr std::array<std::string_view, FurtherKindCount> symbols = {
        "dim",  "aug",   "sus2", "sus4", "6",  "m6",  "m7b5",
        "dim7", "7sus4", "add9", "9",    "m9", "maj9"};
    std::array<int, FurtherKindCount> kinds{};
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        kinds[i] = kindIndexOfSymbol(symbols[i]);
    }
    return kinds;
}();
// Their numbers of tones.
inline constexpr std::array<int, FurtherKindCount> FurtherKindToneCounts = [] {
    std::array<int, FurtherKindCount> counts{};
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        // A symbol the dictionary lacks counts no tones; a check in furtherkinds.cpp refuses it.
        counts[i] = FurtherKinds[i] < 0
                        ? 0
                        : ChordKinds[static_cast<std::size_t>(FurtherKinds[i])].toneCount();
    }
    return counts;
}();
// The most inversions a kind has: root position and four inversions of a ninth chord.
inline constexpr std::size_t MaxInversionCount = 5;

// The position of a dictionary kind in FurtherKinds; none for any other.
[[nodiscard]] constexpr std::optional<std::size_t> furtherKindPosition(int dictionaryKind) {
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        if (FurtherKinds[i] == dictionaryKind) {
            return i;
        }
    }
    return std::nullopt;
}

// Whether the selection asks a further kind, whether or not it is a card.
[[nodiscard]] constexpr bool asksFurtherKind(const ChordSelection& chord) {
    return chord.dictionaryKind != NoDictionaryKind;
}

// Every card of the further kinds: 12 roots, each with every kind in each of its inversions.
inline constexpr std::size_t FurtherCardCount = [] {
    std::size_t count = 0;
    for (const int tones : FurtherKindToneCounts) {
        count += static_cast<std::size_t>(tones);
    }
    return 12 * count;
}();

// By root, then kind in FurtherKinds order, then inversion.
[[nodiscard]] constexpr std::array<ChordSelection, FurtherCardCount> everyFurtherCard() {
    std::array<ChordSelection, FurtherCardCount> cards{};
    std::size_t next = 0;
    for (RootIndex root = 1; root <= 12; ++root) {
        for (std::size_t kind = 0; kind < FurtherKindCount; ++kind) {
            for (int inversion = 0; inversion < FurtherKindToneCounts[kind]; ++inversion) {
                cards[next++] = {root, false, false, false, inversion, FurtherKinds[kind]};
            }
        }
    }
    return cards;
}

// The card's place in everyFurtherCard; none unless the selection is exactly such a card (its
// other flags clear, as everyFurtherCard gives them).
[[nodiscard]] std::optional<std::size_t> furtherCardIndex(const ChordSelection& card);

// The kind's name on the choice as the dictionary writes it: "vermindert", "übermäßig" for the
// triads named in words, the symbol for the others ("sus2", "m7b5", "maj9").
[[nodiscard]] std::string_view furtherKindLabel(std::size_t position);
// The kind in words as the dictionary writes it after a root: "vermindert", "mit Sekunde statt
// Terz", "Dur mit kleiner Septime und None".
[[nodiscard]] std::string_view furtherKindWords(std::size_t position);

// One tone of a further chord as the question asks it: its role, its name as theory spells it,
// its key on the picture (the chord in close position from its bass in the first octave, a tone
// beyond the picture an octave lower), its pitch class (0 c) and its place in the kind's stack
// from the root up (0 the root; a ninth chord's ninth 4, though it sounds below the seventh
// when the root is moved up).
struct FurtherTone {
    QuestionTone role = QuestionTone::Root;
    int stackPlace = 0;
    std::string name;
    KeyIndex key = 0;
    int pitchClass = 0;
};

// The card's tones from the bass up, spelled on the root the dictionary gives the chord (a black
// key as the spelling with the fewest accidentals); empty for a selection that is no card.
[[nodiscard]] std::vector<FurtherTone> furtherChordTones(const ChordSelection& card);

// "Fisdim7, 1. Umkehrung", "Esm6, Grundakkord"; empty for a selection that is no card.
[[nodiscard]] std::string furtherQuestionText(const ChordSelection& card);

// The chord in words with its symbol, as the dictionary's title: "Fis vermindert mit
// verminderter Septime, 1. Umkehrung (Fisdim7/A)"; empty for a selection that is no card.
[[nodiscard]] std::string furtherChordTitle(const ChordSelection& card);

// The chord's notes from the bass up: "a, c, es, fis"; empty for a selection that is no card.
[[nodiscard]] std::string furtherNoteList(const ChordSelection& card);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "chord/chordselection.h"
#include "chord/keytable.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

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

} // namespace klanglupe

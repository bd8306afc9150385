// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/furtherkinds.h"

#include "chord/chordnames.h"
#include "practice/selectionkind.h"

namespace klanglupe {
namespace {

// Every symbol names a kind of the dictionary, and no kind has more inversions than the choice
// offers.
static_assert([] {
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        if (FurtherKinds[i] < 0 || FurtherKindToneCounts[i] > static_cast<int>(MaxInversionCount)) {
            return false;
        }
    }
    return true;
}());

// The six kinds the main window builds are no further kinds, and every other kind is one.
static_assert([] {
    for (const ChordKindIndex main : SelectionDictionaryKinds) {
        if (furtherKindPosition(main)) {
            return false;
        }
    }
    return FurtherKindCount + SelectionKindCount == ChordKinds.size();
}());

} // namespace

std::optional<std::size_t> furtherCardIndex(const ChordSelection& card) {
    const std::optional<std::size_t> kind = furtherKindPosition(card.dictionaryKind);
    // The three flags must be clear, or several different selections would share one position. A
    // kind has as many inversions as tones, counted from 0, so four tones allow 0 to 3.
    if (!kind || card.root < 1 || card.root > 12 || card.minor || card.seventh ||
        card.majorSeventh || card.inversion < 0 || card.inversion >= FurtherKindToneCounts[*kind]) {
        return std::nullopt;
    }
    // perRoot is the number of cards of one root, before the number taken by the kinds ahead of
    // this one. With root 1 and two three-tone kinds ahead, inversion 1 gives 0 + 6 + 1 = 7.
    std::size_t perRoot = 0;
    std::size_t before = 0;
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        const auto tones = static_cast<std::size_t>(FurtherKindToneCounts[i]);
        perRoot += tones;
        before += i < *kind ? tones : 0;
    }
    return static_cast<std::size_t>(card.root - 1) * perRoot + before +
           static_cast<std::size_t>(card.inversion);
}

std::string_view furtherKindLabel(std::size_t position) {
    if (position >= FurtherKindCount) {
        return {};
    }
    return kindLabel(FurtherKinds[position]);
}

std::string_view furtherKindWords(std::size_t position) {
    return position < FurtherKindCount
               ? ChordKinds[static_cast<std::size_t>(FurtherKinds[position])].germanName
               : std::string_view{};
}

} // namespace klanglupe

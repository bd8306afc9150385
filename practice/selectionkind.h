// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordkinds.h"
#include "chord/chordselection.h"
#include "chord/selectionchord.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace klanglupe {

// The six kinds of chord a ChordSelection expresses, the kinds the main window builds: the quality
// (Dur, Moll) times triad, "7" and "maj7". (The dictionary's kinds are chord/chordkinds.h.)
enum class SelectionKind { Major, Minor, Seventh, MinorSeventh, MajorSeventh, MinorMajorSeventh };

inline constexpr std::size_t SelectionKindCount = 6;

[[nodiscard]] constexpr SelectionKind kindOf(const ChordSelection& chord) {
    if (!chord.seventh) {
        return chord.minor ? SelectionKind::Minor : SelectionKind::Major;
    }
    if (chord.majorSeventh) {
        return chord.minor ? SelectionKind::MinorMajorSeventh : SelectionKind::MajorSeventh;
    }
    return chord.minor ? SelectionKind::MinorSeventh : SelectionKind::Seventh;
}

// The dictionary's kind for each of them, in SelectionKind order.
inline constexpr std::array<ChordKindIndex, SelectionKindCount> SelectionDictionaryKinds = {
    kindIndexOfSymbol(""),   kindIndexOfSymbol("m"),    kindIndexOfSymbol("7"),
    kindIndexOfSymbol("m7"), kindIndexOfSymbol("maj7"), kindIndexOfSymbol("mMaj7")};
static_assert([] {
    for (const ChordKindIndex kind : SelectionDictionaryKinds) {
        if (kind < 0) {
            return false;
        }
    }
    return true;
}());

[[nodiscard]] constexpr ChordKindIndex dictionaryKindOf(SelectionKind kind) {
    return SelectionDictionaryKinds[static_cast<std::size_t>(kind)];
}

} // namespace klanglupe

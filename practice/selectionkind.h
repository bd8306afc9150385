#pragma once

#include "chord/chordselection.h"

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

// The kind's name as a learner reads it, the triads by their quality and the seventh chords by
// the suffix the chord's name carries: "Dur", "Moll", "7", "m7", "Maj7", "mMaj7".
[[nodiscard]] constexpr std::string_view kindName(SelectionKind kind) {
    constexpr std::array<std::string_view, SelectionKindCount> names = {"Dur", "Moll", "7",
                                                                        "m7",  "Maj7", "mMaj7"};
    return names[static_cast<std::size_t>(kind)];
}

} // namespace klanglupe

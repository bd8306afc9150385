#pragma once

#include "chord/chordselection.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace klanglupe {

// The six kinds of chord the tool builds: the quality (Dur, Moll) times triad, "7" and "maj7".
enum class ChordKind { Major, Minor, Seventh, MinorSeventh, MajorSeventh, MinorMajorSeventh };

inline constexpr std::size_t ChordKindCount = 6;

[[nodiscard]] constexpr ChordKind kindOf(const ChordSelection& chord) {
    if (!chord.seventh) {
        return chord.minor ? ChordKind::Minor : ChordKind::Major;
    }
    if (chord.majorSeventh) {
        return chord.minor ? ChordKind::MinorMajorSeventh : ChordKind::MajorSeventh;
    }
    return chord.minor ? ChordKind::MinorSeventh : ChordKind::Seventh;
}

// The kind's name as a learner reads it, the triads by their quality and the seventh chords by
// the suffix the chord's name carries: "Dur", "Moll", "7", "m7", "Maj7", "mMaj7".
[[nodiscard]] constexpr std::string_view kindName(ChordKind kind) {
    constexpr std::array<std::string_view, ChordKindCount> names = {"Dur", "Moll", "7",
                                                                    "m7",  "Maj7", "mMaj7"};
    return names[static_cast<std::size_t>(kind)];
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"

#include <array>
#include <cstddef>

namespace klanglupe {

// 12 roots, each with 6 triads (major or minor in inversions 0..2) and 16 seventh chords
// (four kinds in inversions 0..3).
inline constexpr std::size_t ValidChordSelectionCount = 12 * (6 + 16);

// Every selection the window can produce, by root, then minor, then seventh kind and inversion.
[[nodiscard]] constexpr std::array<ChordSelection, ValidChordSelectionCount> everyChordSelection() {
    std::array<ChordSelection, ValidChordSelectionCount> selections{};
    std::size_t next = 0;
    for (RootIndex root = 1; root <= 12; ++root) {
        for (const bool minor : {false, true}) {
            for (int inversion = 0; inversion <= 2; ++inversion) {
                selections[next++] = {root, minor, false, false, inversion};
            }
            for (const bool majorSeventh : {false, true}) {
                for (int inversion = 0; inversion <= 3; ++inversion) {
                    selections[next++] = {root, minor, true, majorSeventh, inversion};
                }
            }
        }
    }
    return selections;
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordresult.h"
#include "chord/chordselection.h"
#include "chord/keytable.h"

#include <optional>

namespace klanglupe {

// Whether a selection lies within its ranges and invariant (root 1..12, inversion 0..3,
// inversion 3 only with a seventh): exactly the selections buildChord gives a chord for.
[[nodiscard]] bool isBuildable(const ChordSelection& selection);

// The chord's keys for a selection, without its texts; empty where buildChord is.
[[nodiscard]] std::optional<ChordKeys> chordKeys(const ChordSelection& selection);

// How the texts spell the chord's notes: by the key table's names (cis, dis, fis, gis, ais on
// the black keys), or as theory spells the chord (the chord on Dis/Es in major: "Es",
// "es,g,b"), its root by the fewest accidentals as selectionChord gives it.
enum class ChordSpelling { KeyNames, Theory };

// The chord's keys and texts for a selection. Empty for a selection outside its ranges or
// invariant (root not 1..12, inversion not 0..3, inversion 3 without a seventh).
[[nodiscard]] std::optional<ChordResult>
buildChord(const ChordSelection& selection, const KeyTable& table,
           ChordSpelling spelling = ChordSpelling::KeyNames);

} // namespace klanglupe

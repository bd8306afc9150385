// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/keytable.h"

namespace klanglupe {

// What a selection read from the controls holds when no note button is pressed, or when the
// clicked control was not an inversion button; buildChord rejects both.
inline constexpr RootIndex NoRoot = 0;
inline constexpr int NoInversion = -1;
// A selection of one of the six kinds the main window's controls express.
inline constexpr int NoDictionaryKind = -1;

// The user's chord choice at the moment of an inversion click.
struct ChordSelection {
    RootIndex root = 1;
    bool minor = false;
    bool seventh = false;
    bool majorSeventh = false; // consulted only when seventh is set
    int inversion = 0;         // 0 root position ... 3 third inversion (only with a seventh)
    // A further kind of the chord dictionary (an index into its kinds) that the practice asks to
    // be played; minor and the seventh flags are then not consulted, and the inversion may reach
    // the kind's last tone. The main window never sets it, and the builder rejects it.
    int dictionaryKind = NoDictionaryKind;

    friend bool operator==(const ChordSelection&, const ChordSelection&) = default;
};

} // namespace klanglupe

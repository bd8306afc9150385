#pragma once

#include "chord/keytable.h"

#include <functional>

namespace klanglupe {

// What readChordSelection gives when no note button is pressed, or when the clicked number is
// not an inversion button; buildChord rejects both.
inline constexpr RootIndex NoRoot = 0;
inline constexpr int NoInversion = -1;

// The user's chord choice at the moment of an inversion click.
struct ChordSelection {
    RootIndex root = 1;
    bool minor = false;
    bool seventh = false;
    bool majorSeventh = false; // consulted only when seventh is set
    int inversion = 0;         // 0 root position ... 3 third inversion (only with a seventh)

    friend bool operator==(const ChordSelection&, const ChordSelection&) = default;
};

// The state (0 or 1) of a control, asked by its number.
using ControlStateQuery = std::function<int(int gadgetNumber)>;

// Reads the selection from the controls; clickedButton is the inversion button's number (13..16).
// The note buttons are asked in rising RootIndex and the last one whose state is 1 gives the root
// (NoRoot when none is); a clickedButton outside 13..16 gives NoInversion.
[[nodiscard]] ChordSelection readChordSelection(const ControlStateQuery& stateOf,
                                                int clickedButton);

} // namespace klanglupe

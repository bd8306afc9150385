// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "controls/gadgetnumber.h"

#include <functional>

namespace klanglupe {

// The state (0 or 1) of a control, asked by its number.
using ControlStateQuery = std::function<int(gadget::GadgetNumber)>;

// Reads the selection from the controls; clickedButton is the inversion button's number (13..16).
// The note buttons are asked in rising RootIndex and the last one whose state is 1 gives the root
// (NoRoot when none is); a clickedButton outside 13..16 gives NoInversion.
[[nodiscard]] ChordSelection readChordSelection(const ControlStateQuery& stateOf,
                                                gadget::GadgetNumber clickedButton);

} // namespace klanglupe

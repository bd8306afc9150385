// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"

class QPushButton;

namespace klanglupe {

// A window's "Noch einmal hören" button: enabled while there is a player, else greyed with a
// tooltip that says how to switch the sound on.
void showReplayAvailability(QPushButton& button, const sound::ChordPlayer* player);

} // namespace klanglupe

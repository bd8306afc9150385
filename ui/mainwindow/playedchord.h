// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "ui/mainwindow/mainwindowstate.h"

namespace klanglupe {

// Shows a chord played on a MIDI keyboard as if the user had chosen it in the window: the note
// button of its root pressed, "Moll" and "Sept" set, "7" or "maj7" selected for a seventh chord,
// then the control rules answer the click on its inversion button. The states are set by the
// program and raise no event of their own.
void showPlayedChord(MainWindowState& tool, const ChordSelection& chord);

} // namespace klanglupe

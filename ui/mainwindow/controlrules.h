// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordresult.h"
#include "ui/mainwindow/mainwindowstate.h"

namespace klanglupe {

// Keeps exactly one note button pressed after a click on note button n: clicking the pressed
// one presses it again, clicking another releases the old one.
void keepOneNotePressed(MainWindowState& tool, int n);

// Empties the answer by re-creating the picture 24 and the fields 25 and 26; the new picture
// paints over the chord's circles.
void clearAnswer(MainWindowState& tool);

// "3.Umkehrung", "7" and "maj7" are usable only while "Sept" is ticked; their selection stays.
void applySeventhRule(MainWindowState& tool);

// Shows the chord's name in field 26, then its notes in field 25, both in the answer font.
void showAnswer(MainWindowState& tool, const ChordResult& chord);

// The rules for one control event raised by control n, in their fixed order.
void handleControlEvent(MainWindowState& tool, int n);

} // namespace klanglupe

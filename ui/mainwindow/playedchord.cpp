// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/playedchord.h"

#include "chord/chordbuilder.h"
#include "controls/gadgetnumber.h"
#include "ui/mainwindow/controlrules.h"

#include <cstddef>

namespace klanglupe {

void showPlayedChord(MainWindowState& tool, const ChordSelection& chord) {
    // The test comes before the first change, so a chord that cannot be built leaves the buttons
    // and the answer as they were.
    if (!isBuildable(chord)) {
        return;
    }
    platform::Window& window = *tool.window;
    keepOneNotePressed(tool, gadget::NoteButtonOfRoot[static_cast<std::size_t>(chord.root)]);
    window.setState(gadget::MinorCheckBox, chord.minor ? 1 : 0);
    window.setState(gadget::SeventhCheckBox, chord.seventh ? 1 : 0);
    if (chord.seventh) {
        // The options form one group: selecting one releases the other.
        window.setState(
            chord.majorSeventh ? gadget::MajorSeventhOption : gadget::MinorSeventhOption, 1);
    }
    // Inversion 0 stands for the root position button and 3 for the third inversion, so the four
    // buttons need consecutive numbers. The states above must be set first, because
    // handleControlEvent reads them from the window.
    handleControlEvent(tool, gadget::RootPositionButton + chord.inversion);
}

} // namespace klanglupe

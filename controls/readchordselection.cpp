// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/readchordselection.h"

#include <cstddef>

namespace klanglupe {

// Asks the window's controls for their states and combines the answers with the clicked inversion
// button into one ChordSelection, without checking that the values fit together.
ChordSelection readChordSelection(const ControlStateQuery& stateOf,
                                  gadget::GadgetNumber clickedButton) {
    ChordSelection selection;
    selection.root = NoRoot;
    for (std::size_t root = 1; root < gadget::NoteButtonOfRoot.size(); ++root) {
        if (stateOf(gadget::NoteButtonOfRoot[root]) == 1) {
            selection.root = static_cast<RootIndex>(root);
        }
    }
    selection.minor = stateOf(gadget::MinorCheckBox) == 1;
    selection.seventh = stateOf(gadget::SeventhCheckBox) == 1;
    // Neither option selected counts as the minor seventh.
    selection.majorSeventh = stateOf(gadget::MajorSeventhOption) != 0;
    const bool isInversionButton = clickedButton >= gadget::RootPositionButton &&
                                   clickedButton <= gadget::ThirdInversionButton;
    // The four buttons are numbered in a row, so the distance from the first is the inversion: 15
    // - 13 = 2.
    selection.inversion =
        isInversionButton ? clickedButton - gadget::RootPositionButton : NoInversion;
    return selection;
}

} // namespace klanglupe

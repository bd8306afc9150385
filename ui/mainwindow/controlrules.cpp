// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/controlrules.h"

#include "chord/chordbuilder.h"
#include "chord/chordselection.h"
#include "controls/gadgetnumber.h"
#include "controls/readchordselection.h"
#include "controls/seventhrule.h"
#include "keyboard/chordmarking.h"
#include "ui/mainwindow/mainwindow.h"

#include <string_view>

namespace klanglupe {

namespace {

using platform::ControlKind;
using platform::Place;

// Both ends belong to the range, which works because the note buttons are numbered without a gap
// from FirstNoteButton to LastNoteButton.
bool isNoteButton(int n) {
    return n >= gadget::FirstNoteButton && n <= gadget::LastNoteButton;
}

bool isInversionButton(int n) {
    return n >= gadget::RootPositionButton && n <= gadget::ThirdInversionButton;
}

// Creates a centred answer field anew with text; the font, when given, comes before the
// background, as after every creation of the field.
void createAnswerField(platform::Window& window, int number, Place place, std::string_view text,
                       const platform::Font* font) {
    window.createControl(number, ControlKind::CentredField, place, text);
    if (font != nullptr) {
        window.setFont(number, *font);
    }
    window.setBackground(number, AnswerBackground);
}

} // namespace

void keepOneNotePressed(MainWindowState& tool, int n) {
    // pressedNoteButton has to match what the window shows: with 3 held, a click on 8 releases 3
    // and remembers 8, while a second click on 8 skips this block.
    if (n != tool.pressedNoteButton) {
        tool.window->setState(tool.pressedNoteButton, 0);
        tool.pressedNoteButton = n;
    }
    // The click has just flipped n; the held note button can never be released by a click.
    tool.window->setState(n, 1);
}

void clearAnswer(MainWindowState& tool) {
    platform::Window& window = *tool.window;
    window.createPicture(gadget::KeyboardPictureControl, mainWindowPicturePlace(),
                         tool.keyboardPicture.get());
    // An empty field needs no font; showAnswer creates the field again, with the answer font, when
    // there is a text to show.
    createAnswerField(window, gadget::NotesField, answerFieldPlace(gadget::NotesField), "",
                      nullptr);
    createAnswerField(window, gadget::NameField, answerFieldPlace(gadget::NameField), "", nullptr);
}

void applySeventhRule(MainWindowState& tool) {
    platform::Window& window = *tool.window;
    gadget::applySeventhRule(
        window.state(gadget::SeventhCheckBox) == 1,
        [&window](int number, bool enabled) { window.setEnabled(number, enabled); });
}

void showAnswer(MainWindowState& tool, const ChordResult& chord) {
    platform::Window& window = *tool.window;
    createAnswerField(window, gadget::NameField, answerFieldPlace(gadget::NameField),
                      chord.nameText, tool.answerFont.get());
    createAnswerField(window, gadget::NotesField, answerFieldPlace(gadget::NotesField),
                      chord.notesText, tool.answerFont.get());
}

void handleControlEvent(MainWindowState& tool, int n) {
    if (isNoteButton(n)) {
        keepOneNotePressed(tool, n);
    }
    // This comes before the inversion test, so a click on a note, a check box or an option also
    // removes the answer, which no longer fits the changed selection.
    clearAnswer(tool);
    if (tool.answerObserver != nullptr) {
        tool.answerObserver->answerCleared();
    }
    applySeventhRule(tool);
    // The colours live in tool and outlast the event. The reset undoes the red root that an
    // earlier answer left behind.
    tool.markColours.rootColour = MarkBlue;
    tool.markColours.thirdColour = MarkBlue;
    tool.markColours.fifthColour = MarkBlue;
    if (!isInversionButton(n)) {
        return;
    }
    platform::Window& window = *tool.window;
    // The inversion comes from the clicked number n, the rest of the chord from the present state
    // of the controls.
    const ChordSelection selection =
        readChordSelection([&window](int number) { return window.state(number); }, n);
    // A selection the controls should never produce (a third inversion of a triad) gets no
    // answer: the answer stays empty.
    const auto chord = buildChord(selection, tool.keyTable, tool.chordSpelling);
    if (!chord) {
        return;
    }
    showAnswer(tool, *chord);
    // The root turns red just before the marks are drawn and stays so in tool until the next event
    // resets it.
    tool.markColours.rootColour = MarkRed;
    drawChordMarks(window.surface(), *chord, tool.keyTable, tool.markColours, tool.markRadius);
    // The observer is told last, when texts and marks are both in place. An event that ends in one
    // of the returns above reports the clearing but no answer.
    if (tool.answerObserver != nullptr) {
        tool.answerObserver->answerShown(*chord);
    }
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/mainwindow.h"

#include "controls/gadgetnumber.h"

#include <array>
#include <optional>
#include <string_view>

namespace klanglupe {

namespace {

using platform::ControlKind;
using platform::Place;

// One row describes one control. The same rows serve openMainWindow, which creates the controls,
// and mainWindowControl, which reports their places, so a change to a row reaches both.
struct ControlDefinition {
    gadget::GadgetNumber number;
    ControlKind kind;
    std::string_view text;
    Place place;
};

constexpr std::string_view WindowTitle = "KLANGLUPE";
constexpr int ClientWidth = 710;
constexpr int ClientHeight = 500;

// The note buttons in creation order: the black keys' row at top 30 with "Ais/Bb" (11) last,
// then the white keys' row at top 100.
constexpr std::array<ControlDefinition, 12> NoteButtons{{
    {gadget::CisDesButton, ControlKind::ToggleButton, "Cis/Des", {75, 30, 75, 70}},
    {gadget::DisEsButton, ControlKind::ToggleButton, "Dis/Es", {150, 30, 75, 70}},
    {gadget::FisGesButton, ControlKind::ToggleButton, "Fis/Ges", {300, 30, 75, 70}},
    {gadget::GisAsButton, ControlKind::ToggleButton, "Gis/As", {375, 30, 75, 70}},
    {gadget::AisBbButton, ControlKind::ToggleButton, "Ais/Bb", {450, 30, 75, 70}},
    {gadget::CButton, ControlKind::ToggleButton, "C", {40, 100, 75, 70}},
    {gadget::DButton, ControlKind::ToggleButton, "D", {115, 100, 75, 70}},
    {gadget::EButton, ControlKind::ToggleButton, "E", {190, 100, 75, 70}},
    {gadget::FButton, ControlKind::ToggleButton, "F", {265, 100, 75, 70}},
    {gadget::GButton, ControlKind::ToggleButton, "G", {340, 100, 75, 70}},
    {gadget::AButton, ControlKind::ToggleButton, "A", {415, 100, 75, 70}},
    {gadget::HButton, ControlKind::ToggleButton, "H", {490, 100, 75, 70}},
}};

// "3.Umkehrung" stands apart from the other three: its place from 210 to 240 lies inside the
// "Sept" frame, which reaches from 170 to 250, because it is usable only with a seventh.
constexpr std::array<ControlDefinition, 4> InversionButtons{{
    {gadget::RootPositionButton, ControlKind::PushButton, "Grundakkord", {590, 55, 80, 30}},
    {gadget::FirstInversionButton, ControlKind::PushButton, "1.Umkehrung", {590, 95, 80, 30}},
    {gadget::SecondInversionButton, ControlKind::PushButton, "2.Umkehrung", {590, 135, 80, 30}},
    {gadget::ThirdInversionButton, ControlKind::PushButton, "3.Umkehrung", {590, 210, 80, 30}},
}};

// The options 17 and 18 come one directly after the other, so they form one group; frame 22
// ends it.
constexpr std::array<ControlDefinition, 7> ChoiceControls{{
    {gadget::SeventhCheckBox, ControlKind::CheckBox, "Sept", {590, 180, 80, 20}},
    {gadget::SeventhFrame, ControlKind::Frame, "", {580, 170, 100, 80}},
    {gadget::MinorCheckBox, ControlKind::CheckBox, "Moll", {590, 20, 80, 20}},
    {gadget::MinorFrame, ControlKind::Frame, "", {580, 10, 100, 35}},
    {gadget::MinorSeventhOption, ControlKind::OptionButton, "7", {590, 260, 80, 30}},
    {gadget::MajorSeventhOption, ControlKind::OptionButton, "maj7", {590, 290, 80, 30}},
    {gadget::OptionFrame, ControlKind::Frame, "", {580, 250, 100, 80}},
}};

// The picture is asked for at 100 x 10; the keyboard picture's own size replaces that.
constexpr Place PicturePlace{0, 330, 100, 10};

// At start-up the notes field is 200 wide; re-created answers make it 240.
constexpr int AnsweredNotesFieldWidth = 240;
// The two fields share the row at top 240. The name field ends at 10 + 200 = 210, and even the
// widened notes field ends at 250 + 240 = 490, left of the option frame at 580.
constexpr std::array<ControlDefinition, 2> AnswerFields{{
    {gadget::NotesField, ControlKind::CentredField, "", {250, 240, 200, 80}},
    {gadget::NameField, ControlKind::CentredField, "", {10, 240, 200, 80}},
}};

// The legend labels are 200 wide and reach past the client area's right edge.
constexpr std::array<ControlDefinition, 2> LegendLabels{{
    {gadget::RootLegendLabel, ControlKind::PlainField, "Grundton", {570, 365, 200, 30}},
    {gadget::SeventhLegendLabel, ControlKind::PlainField, "Septieme", {570, 403, 200, 30}},
}};

// The controls are created in the order of the table, so moving a row also changes the creation
// order, on which the grouping of the options depends.
template <std::size_t N>
void createAll(platform::Window& window, const std::array<ControlDefinition, N>& controls) {
    for (const ControlDefinition& control : controls) {
        window.createControl(control.number, control.kind, control.place, control.text);
    }
}

template <std::size_t N>
std::optional<MainWindowControl> find(const std::array<ControlDefinition, N>& controls,
                                      gadget::GadgetNumber n) {
    for (const ControlDefinition& control : controls) {
        if (control.number == n) {
            // The text is a view of a string literal in the table, so it stays valid after the
            // call.
            return MainWindowControl{control.place, control.text};
        }
    }
    return std::nullopt;
}

} // namespace

ClientSize mainWindowClientSize() {
    return {ClientWidth, ClientHeight};
}

Place mainWindowPicturePlace() {
    return PicturePlace;
}

Place answerFieldPlace(gadget::GadgetNumber field) {
    // Asked on every control event: the two fields first.
    const std::optional<MainWindowControl> control =
        field == gadget::NotesField || field == gadget::NameField ? find(AnswerFields, field)
                                                                  : mainWindowControl(field);
    // A number that belongs to no control gives a default Place instead of an error.
    if (!control) {
        return {};
    }
    Place place = control->place;
    // Only the notes field differs from its table row: {250, 240, 200, 80} becomes {250, 240, 240,
    // 80}.
    if (field == gadget::NotesField) {
        place.width = AnsweredNotesFieldWidth;
    }
    return place;
}

std::optional<MainWindowControl> mainWindowControl(gadget::GadgetNumber n) {
    // The picture has no row in the tables, because createPicture makes it and not createControl,
    // so its number is answered first.
    if (n == gadget::KeyboardPictureControl) {
        return MainWindowControl{PicturePlace, ""};
    }
    // All five tables are searched before the loop starts; the loop then returns the first hit.
    for (auto found : {find(NoteButtons, n), find(InversionButtons, n), find(ChoiceControls, n),
                       find(AnswerFields, n), find(LegendLabels, n)}) {
        if (found) {
            return found;
        }
    }
    return std::nullopt;
}

void prepareMainWindow(platform::Window& window) {
    // Title and size are the same constants that openMainWindow passes to open, so the prepared
    // window and the opened one agree.
    window.prepare(WindowTitle, ClientWidth, ClientHeight);
}

bool openMainWindow(platform::Window& window, const platform::Font& noteFont,
                    const platform::ImageObject* keyboardPicture) {
    if (!window.open(WindowTitle, ClientWidth, ClientHeight)) {
        return false;
    }
    // The steps below make 12 note buttons, 4 inversion buttons, 7 choice controls, the picture, 2
    // answer fields and 2 legend labels, 28 in all.
    createAll(window, NoteButtons);
    createAll(window, InversionButtons);
    createAll(window, ChoiceControls);
    // "7" is selected although it is disabled a few lines below. Ticking "Sept" later changes only
    // what is enabled, so one of the two options is already chosen by then.
    window.setState(gadget::MinorSeventhOption, 1);
    // The loop goes by number and not by table row, so it needs the note buttons to be numbered
    // without a gap. The other controls get no font here.
    for (gadget::GadgetNumber number = gadget::FirstNoteButton; number <= gadget::LastNoteButton;
         ++number) {
        window.setFont(number, noteFont);
    }
    window.createPicture(gadget::KeyboardPictureControl, PicturePlace, keyboardPicture);
    // No control event has run yet, so the state that applySeventhRule gives while "Sept" is not
    // ticked is set by hand. A control added to that rule needs its line here too.
    window.setEnabled(gadget::MinorSeventhOption, false);
    window.setEnabled(gadget::MajorSeventhOption, false);
    window.setEnabled(gadget::ThirdInversionButton, false);
    // createAll would not do here, because each field needs its background set after its creation.
    // No font is set while the fields are empty.
    for (const ControlDefinition& field : AnswerFields) {
        window.createControl(field.number, field.kind, field.place, field.text);
        window.setBackground(field.number, AnswerBackground);
    }
    createAll(window, LegendLabels);
    return true;
}

} // namespace klanglupe

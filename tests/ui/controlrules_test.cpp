// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/mainwindow/controlrules.h"

#include "controls/gadgetnumber.h"
#include "keyboard/chordmarking.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/platform/font.h"
#include "ui/platform/fontface.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::Input;
using test::Mark;

// One user input and the state of the controls, the answer and the marks right after it.
struct Step {
    // The control number that gets the input. Apart from this and input, the fields are
    // expectations that expectState compares once the input has been raised.
    int control;
    Input input = Input::Click;
    // Steps that leave this out expect the C button to be the pressed one, as it is after
    // start-up.
    int pressedNote = gadget::CButton;
    bool sept = false;
    bool moll = false;
    bool maj7 = false;   // "maj7" selected; otherwise "7"
    std::string name{};  // field 26; empty with field 25 when there is no answer
    std::string notes{}; // field 25
    // Key number and colour for each disc, in chord order from the root rather than from left to
    // right. Keys count semitones from c = 1, so C in first inversion is {13, 5, 8}: its root has
    // moved up 12 keys while e and g stay.
    std::vector<Mark> marks{};
};

// The steps run in order on one tool, so the state carries over from step to step. Each step still
// spells out the whole expected state, not just what changed: a ticked "Sept" has to be repeated
// until a step unticks it.
struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Sequence. Failures then print the row's name instead of a raw dump.
void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

const std::vector<Mark> CMajor{{1, MarkRed}, {5, MarkBlue}, {8, MarkBlue}};
// The root g is key 8; the third lies 4 semitones up at 12 and the fifth 7 up at 15, which is d in
// the next octave.
const std::vector<Mark> GMajor{{8, MarkRed}, {12, MarkBlue}, {15, MarkBlue}};
// The minor seventh f lies 10 semitones above the root: 8 + 10 = 18.
const std::vector<Mark> G7{{8, MarkRed}, {12, MarkBlue}, {15, MarkBlue}, {18, SeventhGreen}};
// The major seventh fis is 11 semitones above the root: 8 + 11 = 19, one key above the seventh of
// G7.
const std::vector<Mark> GMaj7{{8, MarkRed}, {12, MarkBlue}, {15, MarkBlue}, {19, SeventhGreen}};
const Step CMajorRootPosition{
    .control = 13, .name = "Grundakkord\rC", .notes = "\rc,e,g", .marks = CMajor};

// The same expected state after a click on another control.
Step clicking(int control, Step step) {
    // The step is a by-value copy, so the shared constant passed in stays unchanged and only the
    // control to click differs.
    step.control = control;
    return step;
}

// This must stay below the constants it copies, because objects in one source file are initialised
// in the order of their definitions. A step without name, notes and marks expects the answer to be
// gone after that input.
const std::vector<Sequence> Sequences{
    {"GrundakkordRightAfterStartUp", {CMajorRootPosition}},
    {"PressedNoteButtonClickedAgainStaysPressedAndEmptiesTheAnswer",
     {CMajorRootPosition, {.control = 5}}},
    {"AnotherNoteButtonTakesOverAndShowsOnlyAfterAnInversionClick",
     {CMajorRootPosition,
      {.control = 9, .pressedNote = 9},
      {.control = 13,
       .pressedNote = 9,
       .name = "Grundakkord\rG",
       .notes = "\rg,h,d",
       .marks = GMajor}}},
    {"SeptEnablesInItsOwnClickAndUntickingKeepsTheOption",
     {{.control = 19, .sept = true},
      {.control = 18, .sept = true, .maj7 = true},
      {.control = 19, .maj7 = true},
      // Without "Sept" the chosen "maj7" adds no seventh: never a green disc.
      {.control = 13,
       .maj7 = true,
       .name = "Grundakkord\rC",
       .notes = "\rc,e,g",
       .marks = CMajor}}},
    {"DisabledThirdInversionRaisesNoEventAndKeepsTheAnswer",
     {CMajorRootPosition, clicking(16, CMajorRootPosition)}},
    {"InversionClickedTwiceShowsTheSameAnswerAgain",
     {{.control = 14,
       .name = "1.Umkehrung\rC",
       .notes = "\re,g,c",
       .marks = {{13, MarkRed}, {5, MarkBlue}, {8, MarkBlue}}},
      {.control = 14,
       .name = "1.Umkehrung\rC",
       .notes = "\re,g,c",
       .marks = {{13, MarkRed}, {5, MarkBlue}, {8, MarkBlue}}}}},
    {"TwoInversionClicksShowOnlyTheSecondChord",
     {CMajorRootPosition,
      {.control = 15,
       .name = "2.Umkehrung\rC",
       .notes = "\rg,c,e",
       .marks = {{13, MarkRed}, {17, MarkBlue}, {8, MarkBlue}}}}},
    {"EitherMouseButtonOnThePictureEmptiesTheAnswer",
     {CMajorRootPosition,
      {.control = 24},
      CMajorRootPosition,
      {.control = 24, .input = Input::RightClick}}},
    {"MollEmptiesTheAnswerAndMakesTheChordMinor",
     {CMajorRootPosition,
      {.control = 20, .moll = true},
      {.control = 13,
       .moll = true,
       .name = "Grundakkord\rCm",
       .notes = "\rc,dis,g",
       .marks = {{1, MarkRed}, {4, MarkBlue}, {8, MarkBlue}}}}},
    {"SeptAndTheOptionsEmptyTheAnswer",
     {CMajorRootPosition,
      {.control = 19, .sept = true},
      {.control = 13,
       .sept = true,
       .name = "Grundakkord\rC7",
       .notes = "\rc,e,g,ais",
       .marks = {{1, MarkRed}, {5, MarkBlue}, {8, MarkBlue}, {11, SeventhGreen}}},
      {.control = 18, .sept = true, .maj7 = true},
      {.control = 17, .sept = true}}},
    {"FisGesMarksOnlyBlackKeys",
     {{.control = 3, .pressedNote = 3},
      {.control = 13,
       .pressedNote = 3,
       .name = "Grundakkord\rFis",
       .notes = "\rfis,ais,cis",
       .marks = {{7, MarkRed}, {11, MarkBlue}, {14, MarkBlue}}}}},
    {"G7ThenGMaj7MovesTheGreenDiscUpOneKey",
     {{.control = 9, .pressedNote = 9},
      {.control = 19, .pressedNote = 9, .sept = true},
      {.control = 13,
       .pressedNote = 9,
       .sept = true,
       .name = "Grundakkord\rG7",
       .notes = "\rg,h,d,f",
       .marks = G7},
      {.control = 18, .pressedNote = 9, .sept = true, .maj7 = true},
      {.control = 13,
       .pressedNote = 9,
       .sept = true,
       .maj7 = true,
       .name = "Grundakkord\rGMaj7",
       .notes = "\rg,h,d,fis",
       .marks = GMaj7}}},
    {"ThirdInversionOnceSeptIsTicked",
     {{.control = 19, .sept = true},
      {.control = 16,
       .sept = true,
       .name = "3.Umkehrung\rC7",
       .notes = "\rais,c,e,g",
       .marks = {{13, MarkRed}, {17, MarkBlue}, {20, MarkBlue}, {11, SeventhGreen}}}}},
    {"SpaceOnAFocusedControlActsLikeAClick",
     {{.control = 9, .input = Input::Space, .pressedNote = 9},
      {.control = 9, .input = Input::Space, .pressedNote = 9},
      {.control = 13,
       .input = Input::Space,
       .pressedNote = 9,
       .name = "Grundakkord\rG",
       .notes = "\rg,h,d",
       .marks = GMajor}}},
};

// StartedTool is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ClickSequences : public test::StartedTool, public ::testing::WithParamInterface<Sequence> {
protected:
    // Uses EXPECT rather than ASSERT throughout, so one wrong control does not hide further
    // differences in the same step.
    void expectState(const Step& step) {
        const platform::Window& window = *tool->window;
        // Checks the whole range, so a second button left pressed fails as well as a wrong one.
        for (int n = gadget::FirstNoteButton; n <= gadget::LastNoteButton; ++n) {
            EXPECT_EQ(window.state(n), n == step.pressedNote ? 1 : 0) << "note button " << n;
        }
        // The tool's own record of the pressed note has to agree with what the buttons show.
        EXPECT_EQ(tool->pressedNoteButton, step.pressedNote);
        EXPECT_EQ(window.state(gadget::SeventhCheckBox), step.sept ? 1 : 0) << "Sept";
        EXPECT_EQ(window.state(gadget::MinorCheckBox), step.moll ? 1 : 0) << "Moll";
        // Exactly one of the two options is selected at any step, even while "Sept" is unticked
        // and both are disabled.
        EXPECT_EQ(window.state(gadget::MinorSeventhOption), step.maj7 ? 0 : 1) << "7";
        EXPECT_EQ(window.state(gadget::MajorSeventhOption), step.maj7 ? 1 : 0) << "maj7";
        // These three make sense only with a seventh, so they are enabled exactly while "Sept" is
        // ticked.
        for (const int n : {gadget::ThirdInversionButton, gadget::MinorSeventhOption,
                            gadget::MajorSeventhOption}) {
            EXPECT_EQ(window.control(n)->isEnabled(), step.sept) << "control " << n;
        }
        for (const int n :
             {gadget::RootPositionButton, gadget::FirstInversionButton,
              gadget::SecondInversionButton, gadget::SeventhCheckBox, gadget::MinorCheckBox}) {
            EXPECT_TRUE(window.control(n)->isEnabled()) << "control " << n;
        }

        EXPECT_EQ(test::fieldText(*tool, gadget::NameField), step.name);
        EXPECT_EQ(test::fieldText(*tool, gadget::NotesField), step.notes);
        // The answer font is expected only while an answer is shown; emptied fields must be back
        // in the default font.
        const QFont expectedFont =
            step.name.empty() ? platform::defaultGuiFont() : tool->answerFont->qFont();
        for (const int n : {gadget::NameField, gadget::NotesField}) {
            EXPECT_EQ(window.control(n)->font(), expectedFont) << "field " << n;
        }
        // Position and size are compared after every input, so a change of text or font that
        // shifts or resizes a field is caught.
        EXPECT_EQ(window.control(gadget::NotesField)->geometry(), QRect(250, 240, 240, 80));
        EXPECT_EQ(window.control(gadget::NameField)->geometry(), QRect(10, 240, 200, 80));
        EXPECT_EQ(window.control(gadget::KeyboardPictureControl)->geometry(),
                  QRect(0, 330, 500, 160));

        // The root's colour is red only while a chord is marked; with no marks all three colours
        // must be back to blue.
        const Rgb root = step.marks.empty() ? MarkBlue : MarkRed;
        EXPECT_EQ(tool->markColours, (MarkColours{root, MarkBlue, MarkBlue}));

        const QImage client = test::grabClient(window);
        // The fields' corners show their background, answer or not.
        for (const QPoint p : {QPoint(255, 245), QPoint(485, 315), QPoint(15, 245)}) {
            // Each point lies about 5 pixels inside a field's corner: (255, 245) for the notes
            // field, which starts at (250, 240).
            EXPECT_EQ(test::colourAt(client, p.x(), p.y()), AnswerBackground);
        }
        // An empty string means no mismatch. The comparison works on the grabbed image, so discs
        // that were never painted fail even if markColours is right.
        EXPECT_EQ(test::marksMismatch(client, tool->keyTable, step.marks), "");
    }
};

TEST_P(ClickSequences, LeaveTheExpectedStateAfterEachInput) {
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // The trace lasts until the end of this pass of the loop, so failures inside expectState
        // name the step, counted from 1, and its control.
        SCOPED_TRACE("step " + std::to_string(++index) + ", control " +
                     std::to_string(step.control));
        test::raise(*tool, step.control, step.input);
        expectState(step);
    }
}

INSTANTIATE_TEST_SUITE_P(ControlRules, ClickSequences, ::testing::ValuesIn(Sequences),
                         test::RowName{});

// A third inversion with "Sept" unticked cannot be clicked; should the event come all the
// same, the selection has no chord and the answer stays empty.
using ControlRules = test::StartedTool;

TEST_F(ControlRules, ThirdInversionOfATriadGetsNoAnswer) {
    // Shows an answer first, so that the empty fields below prove it was cleared rather than never
    // there.
    test::raise(*tool, gadget::RootPositionButton, Input::Click);
    // Calls the handler directly, since a click on the disabled button would raise no event.
    handleControlEvent(*tool, gadget::ThirdInversionButton);
    test::deleteRetiredWidgets();
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), "");
    EXPECT_EQ(test::fieldText(*tool, gadget::NotesField), "");
    // The red root of the C chord shown before must not linger.
    EXPECT_EQ(tool->markColours, (MarkColours{MarkBlue, MarkBlue, MarkBlue}));
    EXPECT_EQ(test::marksMismatch(test::grabClient(*tool->window), tool->keyTable, {}), "");
}

} // namespace
} // namespace klanglupe

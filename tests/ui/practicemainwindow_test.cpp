// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicewindow.h"

#include "controls/gadgetnumber.h"
#include "tests/ui/practicetestsupport.h"
#include "tests/widgetsupport/tooltestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::Input;

// What the user sees of the main window: every control's state and whether it is enabled, the
// two answer texts and the client area's pixels.
struct MainWindowView {
    std::vector<int> states;
    std::vector<bool> enabled;
    std::string name;
    std::string notes;
    QImage client;
};

// Taken with the main window active, as the user comes back to it.
MainWindowView viewOf(const MainWindowState& tool) {
    MainWindowView view;
    EXPECT_TRUE(test::showActive(*tool.window->widget()));
    for (int n = gadget::FirstNoteButton; n <= gadget::LastGadget; ++n) {
        view.states.push_back(tool.window->state(n));
        const QWidget* control = tool.window->control(n);
        view.enabled.push_back(control != nullptr && control->isEnabled());
    }
    view.name = test::fieldText(tool, gadget::NameField);
    view.notes = test::fieldText(tool, gadget::NotesField);
    view.client = test::grabClient(*tool.window);
    return view;
}

// The tool with G7 answered in its main window, and a practice window beside it sharing its key
// table, picture and settings.
class PracticeBesideTheTool : public test::StartedTool {
protected:
    void SetUp() override {
        test::keepSettingsIn(folder);
        StartedTool::SetUp();
        for (const int n : {gadget::GButton, gadget::SeventhCheckBox, gadget::RootPositionButton}) {
            test::raise(*tool, n, Input::Click);
        }
        settings = std::make_unique<ToolSettings>();
    }

    void TearDown() override {
        practice.reset();
        StartedTool::TearDown();
    }

    QTemporaryDir folder;
    std::unique_ptr<ToolSettings> settings;
    std::unique_ptr<PracticeWindow> practice;
};

const std::vector<test::Mark> G7{{8, MarkRed}, {12, MarkBlue}, {15, MarkBlue}, {18, SeventhGreen}};

// A whole round, a repeat of the missed questions and a played chord in the practice window
// change nothing in the main window: not a state, not a text, not a pixel.
TEST_F(PracticeBesideTheTool, TheMainWindowStaysAsItWas) {
    const MainWindowView before = viewOf(*tool);
    ASSERT_EQ(before.name, "Grundakkord\rG7");
    ASSERT_EQ(test::marksMismatch(before.client, tool->keyTable, G7), "");

    PracticeChoice choice;
    choice.roundLength = 5;
    settings->setPracticeChoice(serializeChoice(choice));
    practice = std::make_unique<PracticeWindow>(
        PracticeServices{&tool->keyTable, tool->keyboardPicture->qImage(), settings.get(), {}}, 3);
    ASSERT_TRUE(test::showActive(*practice));
    click(practice->choicePanel().startButton());
    for (int i = 0; i < 5; ++i) {
        const ChordSelection asked = *practice->session().round().currentQuestion();
        if (i == 0) {
            EXPECT_TRUE(practice->answerWithPlayedChord(asked));
        } else if (i % 2 == 1) {
            test::clickAnswer(practice->questionPage().answer(), asked);
            click(practice->questionPage().checkButton());
        } else {
            click(practice->questionPage().giveUpButton());
        }
        click(practice->questionPage().nextButton());
    }
    ASSERT_EQ(practice->page(), PracticeWindow::Page::End);
    click(practice->endPage().againButton());
    click(practice->questionPage().giveUpButton());
    practice->close();

    const MainWindowView after = viewOf(*tool);
    EXPECT_EQ(after.states, before.states);
    EXPECT_EQ(after.enabled, before.enabled);
    EXPECT_EQ(after.name, before.name);
    EXPECT_EQ(after.notes, before.notes);
    EXPECT_EQ(test::marksMismatch(after.client, tool->keyTable, G7), "");
    EXPECT_TRUE(after.client == before.client) << "a pixel of the main window changed";
}

} // namespace
} // namespace klanglupe

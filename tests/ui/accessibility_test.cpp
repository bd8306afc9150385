#include "controls/gadgetnumber.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::Input;

// What a screen reader learns of one control.
struct Spoken {
    int number;
    QAccessible::Role role;
    std::string name;
    std::optional<bool> checked{}; // for the controls that can be ticked, pressed or selected
    bool enabled = true;
};

std::string roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::CheckBox:
        return "check box";
    case QAccessible::Button:
        return "button";
    case QAccessible::RadioButton:
        return "option button";
    case QAccessible::Grouping:
        return "grouping";
    case QAccessible::Graphic:
        return "graphic";
    case QAccessible::StaticText:
        return "static text";
    default:
        return "role " + std::to_string(static_cast<int>(role));
    }
}

// "G" pressed, then "Grundakkord": G major in root position, "Sept" unticked, so its three
// controls are disabled. Note buttons are check boxes drawn as push buttons and say so.
const std::vector<Spoken> AfterGMajor = {
    {1, QAccessible::CheckBox, "Cis/Des", false},
    {2, QAccessible::CheckBox, "Dis/Es", false},
    {3, QAccessible::CheckBox, "Fis/Ges", false},
    {4, QAccessible::CheckBox, "Gis/As", false},
    {5, QAccessible::CheckBox, "C", false},
    {6, QAccessible::CheckBox, "D", false},
    {7, QAccessible::CheckBox, "E", false},
    {8, QAccessible::CheckBox, "F", false},
    {9, QAccessible::CheckBox, "G", true},
    {10, QAccessible::CheckBox, "A", false},
    {11, QAccessible::CheckBox, "Ais/Bb", false},
    {12, QAccessible::CheckBox, "H", false},
    {13, QAccessible::Button, "Grundakkord"},
    {14, QAccessible::Button, "1.Umkehrung"},
    {15, QAccessible::Button, "2.Umkehrung"},
    {16, QAccessible::Button, "3.Umkehrung", std::nullopt, false},
    {17, QAccessible::RadioButton, "7", true, false},
    {18, QAccessible::RadioButton, "maj7", false, false},
    {19, QAccessible::CheckBox, "Sept", false},
    {20, QAccessible::CheckBox, "Moll", false},
    {21, QAccessible::Grouping, ""},
    {22, QAccessible::Grouping, ""},
    {23, QAccessible::Grouping, ""},
    {24, QAccessible::Graphic, "Klaviatur"},
    {25, QAccessible::StaticText, "\ng,h,d"},
    {26, QAccessible::StaticText, "Grundakkord\nG"},
    {27, QAccessible::StaticText, "Grundton"},
    {28, QAccessible::StaticText, "Septieme"},
};

class AccessibilityTest : public test::StartedTool {
protected:
    void click(const std::vector<int>& numbers) {
        for (const int n : numbers) {
            test::raise(*tool, n, Input::Click);
        }
    }

    QAccessibleInterface* spoken(int n) const {
        return QAccessible::queryAccessibleInterface(tool->window->control(n));
    }

    std::string nameOf(int n) const {
        QAccessibleInterface* control = spoken(n);
        return control != nullptr ? control->text(QAccessible::Name).toStdString() : "<none>";
    }
};

TEST_F(AccessibilityTest, EveryControlHasItsRoleNameAndStateAfterAnInversionClick) {
    click({9, gadget::RootPositionButton});
    for (const Spoken& expected : AfterGMajor) {
        SCOPED_TRACE("control " + std::to_string(expected.number));
        QAccessibleInterface* control = spoken(expected.number);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isValid());
        EXPECT_EQ(roleName(control->role()), roleName(expected.role));
        EXPECT_EQ(control->text(QAccessible::Name).toStdString(), expected.name);
        const QAccessible::State state = control->state();
        EXPECT_EQ(static_cast<bool>(state.checkable), expected.checked.has_value());
        if (expected.checked) {
            EXPECT_EQ(static_cast<bool>(state.checked), *expected.checked);
        }
        EXPECT_EQ(static_cast<bool>(state.disabled), !expected.enabled);
        // Only buttons, check boxes and option buttons take the keyboard focus.
        const bool takesFocus = expected.number <= gadget::MinorCheckBox;
        EXPECT_EQ(static_cast<bool>(state.focusable), takesFocus);
        EXPECT_EQ(tool->window->control(expected.number)->focusPolicy() != Qt::NoFocus, takesFocus);
    }
}

struct AnswerStep {
    std::string name;
    std::vector<int> clicks;
    std::string nameField;  // control 26
    std::string notesField; // control 25
};

// The fields are re-created on every event; each new one speaks the answer it shows.
const std::vector<AnswerStep> AnswerSteps = {
    {"RightAfterStartUp", {}, "", ""},
    {"GrundakkordOfC", {gadget::RootPositionButton}, "Grundakkord\nC", "\nc,e,g"},
    {"AnotherClickEmptiesTheAnswer", {gadget::RootPositionButton, gadget::MinorCheckBox}, "", ""},
    {"SecondInversionOfAMinorAfterAnotherAnswer",
     {gadget::RootPositionButton, 10, gadget::MinorCheckBox, gadget::SecondInversionButton},
     "2.Umkehrung\nAm",
     "\ne,a,c"},
};

void PrintTo(const AnswerStep& step, std::ostream* out) {
    *out << step.name;
}

class AnswerSpeechTest : public AccessibilityTest,
                         public ::testing::WithParamInterface<AnswerStep> {};

TEST_P(AnswerSpeechTest, AnswerFieldsSpeakTheirCurrentTexts) {
    click(GetParam().clicks);
    EXPECT_EQ(nameOf(gadget::NameField), GetParam().nameField);
    EXPECT_EQ(nameOf(gadget::NotesField), GetParam().notesField);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnswerSpeechTest, ::testing::ValuesIn(AnswerSteps),
                         test::RowName{});

TEST_F(AccessibilityTest, TheWindowHoldsTheControlsInCreationOrderAndNothingElse) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(tool->window->widget());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(roleName(window->role()), roleName(QAccessible::Window));
    EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "KLANGLUPE");
    const std::vector<int> creationOrder = {1,  2,  3,  4,  11, 5,  6,  7,  8,  9,  10, 12, 13, 14,
                                            15, 16, 19, 21, 20, 23, 17, 18, 22, 24, 25, 26, 27, 28};
    std::vector<int> seen;
    for (int i = 0; i < window->childCount(); ++i) {
        QAccessibleInterface* child = window->child(i);
        ASSERT_NE(child, nullptr) << "child " << i;
        EXPECT_EQ(window->indexOfChild(child), i);
        EXPECT_EQ(child->parent(), window);
        int number = 0;
        for (int n = 1; n <= gadget::LastGadget; ++n) {
            if (tool->window->control(n) == child->object()) {
                number = n;
            }
        }
        seen.push_back(number); // 0 for anything that is not a control
    }
    EXPECT_EQ(seen, creationOrder);
    // Pointing at a control finds it, not the drawing surface stacked over it.
    const QPoint inButton = tool->window->control(13)->mapToGlobal(QPoint(5, 5));
    QAccessibleInterface* hit = window->childAt(inButton.x(), inButton.y());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->object(), tool->window->control(13));
}

struct ActionCase {
    std::string name;
    std::vector<int> before; // clicks first
    int control;
    bool toggle; // the toggle action; otherwise the press action
    int pressedNote = gadget::CButton;
    bool sept = false;
    bool maj7 = false;
    std::string nameField{};
};

// An assistive action on a control is a click on it: the control rules follow as they do for
// the mouse, keeping one note pressed, the seventh controls in step and the answer current.
const std::vector<ActionCase> ActionCases = {
    {"ToggleOnANoteButtonReleasesTheOther", {}, 9, true, 9},
    {"ToggleOnSeptEnablesTheSeventhControls",
     {},
     gadget::SeventhCheckBox,
     true,
     gadget::CButton,
     true},
    {"ToggleOnMaj7SelectsItAndEmptiesTheAnswer",
     {gadget::SeventhCheckBox, gadget::RootPositionButton},
     gadget::MajorSeventhOption,
     true,
     gadget::CButton,
     true,
     true},
    {"PressOnAnInversionButtonAnswersAtOnce",
     {},
     gadget::RootPositionButton,
     false,
     gadget::CButton,
     false,
     false,
     "Grundakkord\nC"},
};

void PrintTo(const ActionCase& row, std::ostream* out) {
    *out << row.name;
}

class ActionTest : public AccessibilityTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(ActionTest, ActionClicksTheControl) {
    const ActionCase& row = GetParam();
    click(row.before);
    QAccessibleActionInterface* actions = spoken(row.control)->actionInterface();
    ASSERT_NE(actions, nullptr);
    const QString action = row.toggle ? QAccessibleActionInterface::toggleAction()
                                      : QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(actions->actionNames().contains(action));
    actions->doAction(action);
    test::deleteRetiredWidgets();
    for (int n = gadget::FirstNoteButton; n <= gadget::LastNoteButton; ++n) {
        EXPECT_EQ(tool->window->state(n), n == row.pressedNote ? 1 : 0) << "note button " << n;
    }
    EXPECT_EQ(tool->window->state(gadget::SeventhCheckBox), row.sept ? 1 : 0);
    EXPECT_EQ(tool->window->control(gadget::ThirdInversionButton)->isEnabled(), row.sept);
    EXPECT_EQ(tool->window->state(gadget::MajorSeventhOption), row.maj7 ? 1 : 0);
    EXPECT_EQ(nameOf(gadget::NameField), row.nameField);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionTest, ::testing::ValuesIn(ActionCases), test::RowName{});

TEST_F(AccessibilityTest, ADisabledControlOffersNoActionAndIgnoresOne) {
    QAccessibleInterface* maj7 = spoken(gadget::MajorSeventhOption);
    ASSERT_NE(maj7, nullptr);
    EXPECT_FALSE(maj7->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::toggleAction()));
    maj7->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    EXPECT_EQ(tool->window->state(gadget::MajorSeventhOption), 0);
    EXPECT_EQ(tool->window->state(gadget::MinorSeventhOption), 1);
}

} // namespace
} // namespace klanglupe

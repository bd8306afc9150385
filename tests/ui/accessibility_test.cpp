// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/gadgetnumber.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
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

// A screen reader holds on to the objects it was given: every click, answered or not, leaves
// each control the same object at the same place among the window's children.
TEST_F(AccessibilityTest, ControlsStayTheSameObjectsInTheSameOrderAcrossClicks) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(tool->window->widget());
    ASSERT_NE(window, nullptr);
    const auto objects = [&] {
        std::vector<QAccessible::Id> ids;
        for (int i = 0; i < window->childCount(); ++i) {
            ids.push_back(QAccessible::uniqueId(window->child(i)));
        }
        return ids;
    };
    const std::vector<QAccessible::Id> before = objects();
    ASSERT_EQ(before.size(), 28U);
    click({gadget::RootPositionButton, 9, gadget::KeyboardPictureControl,
           gadget::FirstInversionButton, gadget::MinorCheckBox});
    test::deleteRetiredWidgets();
    EXPECT_EQ(objects(), before);
}

struct DescriptionCase {
    std::string name;
    std::vector<int> clicks; // each with the focus moved onto the control first
    std::string described;   // what the last control clicked is described as
};

// The answer appears while the focus stays on the clicked button, so it becomes that button's
// description, which a screen reader speaks: the fields left to right, each line a sentence.
const std::vector<DescriptionCase> DescriptionCases = {
    {"AnInversionButtonTellsItsAnswer", {gadget::RootPositionButton}, "Grundakkord. C. c,e,g"},
    {"TheSameAnswerAgain",
     {gadget::RootPositionButton, gadget::RootPositionButton},
     "Grundakkord. C. c,e,g"},
    {"AnotherInversion",
     {9, gadget::RootPositionButton, gadget::SecondInversionButton},
     "2.Umkehrung. G. d,g,h"},
    {"AClickWithoutAnAnswerTellsNothing", {gadget::RootPositionButton, gadget::MinorCheckBox}, ""},
};

void PrintTo(const DescriptionCase& row, std::ostream* out) {
    *out << row.name;
}

class DescriptionTest : public AccessibilityTest,
                        public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(DescriptionTest, TheFocusedButtonIsDescribedByTheAnswer) {
    for (const int n : GetParam().clicks) {
        tool->window->control(n)->setFocus(Qt::TabFocusReason);
        test::raise(*tool, n, Input::Click);
    }
    QCoreApplication::processEvents(); // the description is given once the event is handled
    const int last = GetParam().clicks.back();
    EXPECT_EQ(spoken(last)->text(QAccessible::Description).toStdString(), GetParam().described);
    // No other control keeps an old answer.
    for (int n = 1; n <= gadget::LastGadget; ++n) {
        if (n != last) {
            EXPECT_EQ(spoken(n)->text(QAccessible::Description).toStdString(), "") << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, DescriptionTest, ::testing::ValuesIn(DescriptionCases),
                         test::RowName{});

// The fields' texts as text a screen reader can read and review, line breaks as line ends.
TEST_F(AccessibilityTest, AnswerFieldsOfferTheirTextsAsText) {
    click({gadget::RootPositionButton});
    QAccessibleTextInterface* name = spoken(gadget::NameField)->textInterface();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text(0, -1), QStringLiteral("Grundakkord\nC"));
    EXPECT_EQ(name->characterCount(), 13);
    EXPECT_EQ(name->text(12, 13), QStringLiteral("C"));
    EXPECT_EQ(name->text(5, 400), QStringLiteral("akkord\nC"));
    int start = 0;
    int end = 0;
    EXPECT_EQ(name->textAtOffset(12, QAccessible::LineBoundary, &start, &end), QStringLiteral("C"));
    EXPECT_EQ(start, 12);
    // The second line's letter lies below the first line's, in the field, where it is painted.
    const QRect field(tool->window->control(gadget::NameField)->mapToGlobal(QPoint(0, 0)),
                      tool->window->control(gadget::NameField)->size());
    const QRect g = name->characterRect(0);
    const QRect c = name->characterRect(12);
    EXPECT_TRUE(field.contains(g.center())) << g.x() << "," << g.y();
    EXPECT_TRUE(field.contains(c.center())) << c.x() << "," << c.y();
    EXPECT_GT(c.top(), g.top());
    EXPECT_EQ(name->offsetAtPoint(c.center()), 12);
    EXPECT_EQ(name->offsetAtPoint(field.topLeft()), -1);
    EXPECT_EQ(spoken(gadget::NotesField)->textInterface()->text(0, -1), QStringLiteral("\nc,e,g"));
    EXPECT_TRUE(name->characterRect(13).isNull());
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

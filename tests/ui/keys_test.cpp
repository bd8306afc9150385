// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on the whole tool: which keys reach the controls, where the focus starts, and
// the function keys handed to the tool's own handler.

#include "controls/gadgetnumber.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/widgetsupport/widgettestsupport.h"
#include "ui/mainwindow/controlrules.h"
#include "ui/platform/window.h"
#include "ui/options/toolkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Everything a key could change: every control's state and enabled state, the focus, the
// answer texts.
struct Snapshot {
    std::vector<int> states;
    std::vector<bool> enabled;
    const QWidget* focus = nullptr;
    std::string name;
    std::string notes;

    bool operator==(const Snapshot&) const = default;
};

// A started tool on an active window, with its control events counted on their way to the
// control rules and its function keys recorded.
class KeyboardOnTheTool : public test::StartedTool {
protected:
    void SetUp() override {
        test::StartedTool::SetUp();
        platform::Window& window = *tool->window;
        window.setControlEventHandler([this](int number) {
            ++events;
            handleControlEvent(*tool, number);
        });
        window.setFunctionKeyHandler([this](int number) { functionKeys.push_back(number); });
        window.widget()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.widget()));
    }

    [[nodiscard]] Snapshot snapshot() const {
        Snapshot shot;
        for (int n = 1; n <= gadget::MinorCheckBox; ++n) {
            shot.states.push_back(tool->window->state(n));
            const QWidget* control = tool->window->control(n);
            shot.enabled.push_back(control != nullptr && control->isEnabled());
        }
        shot.focus = QApplication::focusWidget();
        shot.name = test::fieldText(*tool, gadget::NameField);
        shot.notes = test::fieldText(*tool, gadget::NotesField);
        return shot;
    }

    // Pressed and released through the window, as the window system delivers keys.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(tool->window->widget()->windowHandle(), key, modifiers);
        test::deleteRetiredWidgets();
    }

    [[nodiscard]] bool anyControlHasTheFocus() const {
        for (int n = 1; n <= gadget::MinorCheckBox; ++n) {
            if (const QWidget* control = tool->window->control(n); control && control->hasFocus()) {
                return true;
            }
        }
        return false;
    }

    int events = 0;
    std::vector<int> functionKeys;
};

struct KeyRow {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int functionKey; // what the tool's handler gets, 0 for nothing
};

class KeysOnAFocusedControl : public KeyboardOnTheTool,
                              public ::testing::WithParamInterface<KeyRow> {};

// One focused control of each kind, with an answer shown and the seventh controls enabled:
// the key changes no state, moves no focus and raises no event (which would empty the answer).
TEST_P(KeysOnAFocusedControl, ChangeNothing) {
    test::raise(*tool, gadget::SeventhCheckBox, test::Input::Click);
    test::raise(*tool, gadget::RootPositionButton, test::Input::Click);
    ASSERT_NE(test::fieldText(*tool, gadget::NameField), "");
    const struct {
        const char* kind;
        int number;
    } focused[] = {
        {"note button", 6},
        {"push button", gadget::FirstInversionButton},
        {"check box", gadget::MinorCheckBox},
        {"option button", gadget::MinorSeventhOption},
    };
    const KeyRow& row = GetParam();
    for (const auto& control : focused) {
        tool->window->control(control.number)->setFocus(Qt::TabFocusReason);
        const Snapshot before = snapshot();
        const int eventsBefore = events;
        functionKeys.clear();
        press(row.key, row.modifiers);
        EXPECT_TRUE(snapshot() == before) << control.kind;
        EXPECT_EQ(QApplication::focusWidget(), tool->window->control(control.number))
            << control.kind;
        EXPECT_EQ(events, eventsBefore) << control.kind;
        const std::vector<int> expected =
            row.functionKey != 0 ? std::vector<int>{row.functionKey} : std::vector<int>{};
        EXPECT_EQ(functionKeys, expected) << control.kind;
    }
}

std::vector<KeyRow> keyRows() {
    std::vector<KeyRow> rows{
        {"Up", Qt::Key_Up, Qt::NoModifier, 0},
        {"Down", Qt::Key_Down, Qt::NoModifier, 0},
        {"Left", Qt::Key_Left, Qt::NoModifier, 0},
        {"Right", Qt::Key_Right, Qt::NoModifier, 0},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0},
        {"End", Qt::Key_End, Qt::NoModifier, 0},
        {"PageUp", Qt::Key_PageUp, Qt::NoModifier, 0},
        {"PageDown", Qt::Key_PageDown, Qt::NoModifier, 0},
        {"Return", Qt::Key_Return, Qt::NoModifier, 0},
        {"Enter", Qt::Key_Enter, Qt::KeypadModifier, 0},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, 0},
        {"Select", Qt::Key_Select, Qt::NoModifier, 0},
        {"LetterA", Qt::Key_A, Qt::NoModifier, 0},
        {"LetterM", Qt::Key_M, Qt::NoModifier, 0},
        {"Digit7", Qt::Key_7, Qt::NoModifier, 0},
        {"ShiftDown", Qt::Key_Down, Qt::ShiftModifier, 0},
        {"AltDown", Qt::Key_Down, Qt::AltModifier, 0},
        {"ControlSpace", Qt::Key_Space, Qt::ControlModifier, 0},
        {"ControlTab", Qt::Key_Tab, Qt::ControlModifier, 0},
        // Left to the window system, which closes the window there; nothing for the tool.
        {"AltF4", Qt::Key_F4, Qt::AltModifier, 0},
        {"F13", Qt::Key_F13, Qt::NoModifier, 0},
    };
    for (int n = 1; n <= 12; ++n) {
        rows.push_back(
            {functionKeyName(n), static_cast<Qt::Key>(Qt::Key_F1 + n - 1), Qt::NoModifier, n});
    }
    rows.push_back({"ShiftF5", Qt::Key_F5, Qt::ShiftModifier, 5});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeysOnAFocusedControl, ::testing::ValuesIn(keyRows()),
                         test::RowName());

// The first key after start-up, with no control focused yet.
struct FirstKeyRow {
    std::string name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focused; // the control that has the focus afterwards, 0 for none
    std::vector<int> functionKeys;
};

class FirstKeyAfterStartUp : public KeyboardOnTheTool,
                             public ::testing::WithParamInterface<FirstKeyRow> {};

TEST_P(FirstKeyAfterStartUp, FindsNoControlFocused) {
    EXPECT_FALSE(anyControlHasTheFocus());
    const QRect cisDes = tool->window->control(1)->geometry();
    const QImage cisDesAtStart = test::grabClient(*tool->window).copy(cisDes);
    const Snapshot before = snapshot();

    press(GetParam().key, GetParam().modifiers);
    EXPECT_EQ(events, 0);
    EXPECT_EQ(functionKeys, GetParam().functionKeys);
    EXPECT_EQ(tool->window->state(gadget::CButton), 1);
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), before.name);
    if (GetParam().focused == 0) {
        EXPECT_FALSE(anyControlHasTheFocus());
    } else {
        EXPECT_EQ(QApplication::focusWidget(), tool->window->control(GetParam().focused));
    }
    // "Cis/Des" shows a focus rectangle only once it has the focus: none at start-up.
    const bool cisDesLooksAsAtStart = test::grabClient(*tool->window).copy(cisDes) == cisDesAtStart;
    EXPECT_EQ(cisDesLooksAsAtStart, GetParam().focused != 1);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, FirstKeyAfterStartUp,
    ::testing::Values(FirstKeyRow{"TabFocusesCisDes", Qt::Key_Tab, Qt::NoModifier, 1, {}},
                      // "Moll": the seventh controls after it are disabled.
                      FirstKeyRow{"ShiftTabFocusesTheLastEnabledControl",
                                  Qt::Key_Backtab,
                                  Qt::ShiftModifier,
                                  gadget::MinorCheckBox,
                                  {}},
                      FirstKeyRow{"SpacePressesNothing", Qt::Key_Space, Qt::NoModifier, 0, {}},
                      FirstKeyRow{"DownFocusesNothing", Qt::Key_Down, Qt::NoModifier, 0, {}},
                      FirstKeyRow{"F1GoesToTheTool", Qt::Key_F1, Qt::NoModifier, 0, {1}}),
    test::RowName());

TEST(FunctionKeys, WithoutAHandlerDoNothing) {
    platform::Window window;
    ASSERT_TRUE(window.open("test", 200, 100));
    window.createControl(1, platform::ControlKind::CheckBox, {10, 10, 80, 20}, "x");
    test::EventLog log(window);
    window.control(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(window.control(1), Qt::Key_F3);
    EXPECT_EQ(window.state(1), 0);
    EXPECT_TRUE(log.numbers.empty());
}

// Key events as Qt hands them over on X11, where a release followed within 10 ms by a new
// press is marked as a repeat, like a held key's repeats; at the release's time, as Qt gives both.
void sendKey(QWidget& receiver, QEvent::Type type, bool autoRepeat, ulong timeMs) {
    QKeyEvent event(type, Qt::Key_F6, Qt::NoModifier, QString(), autoRepeat);
    event.setTimestamp(timeMs);
    QCoreApplication::sendEvent(&receiver, &event);
}

TEST_F(KeyboardOnTheTool, PressesMillisecondsApartEachCountAHeldKeyOnce) {
    QWidget& focused = *tool->window->control(gadget::MinorCheckBox);
    focused.setFocus(Qt::TabFocusReason);
    // F6 F6 F6, 1 ms apart.
    sendKey(focused, QEvent::KeyPress, false, 1000);
    for (ulong t = 1001; t <= 1002; ++t) {
        sendKey(focused, QEvent::KeyRelease, true, t);
        sendKey(focused, QEvent::KeyPress, true, t);
    }
    sendKey(focused, QEvent::KeyRelease, false, 1003);
    EXPECT_EQ(functionKeys, (std::vector<int>{6, 6, 6}));

    // Held for a second: its repeats after the delay count as nothing.
    functionKeys.clear();
    sendKey(focused, QEvent::KeyPress, false, 5000);
    for (ulong t = 5660; t < 6000; t += 40) {
        sendKey(focused, QEvent::KeyRelease, true, t);
        sendKey(focused, QEvent::KeyPress, true, t);
    }
    sendKey(focused, QEvent::KeyRelease, false, 6000);
    EXPECT_EQ(functionKeys, std::vector<int>{6});
    EXPECT_EQ(events, 0);
}

} // namespace
} // namespace klanglupe

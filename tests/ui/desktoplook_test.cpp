// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/desktoplook.h"

#include "tests/ui/featuretestsupport.h"
#include "tests/widgetsupport/tooltestsupport.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/dialogs/helpwindow.h"
#include "ui/practicewindow/practicewindow.h"
#include "ui/dialogs/settingsdialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QStyle>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

struct WindowRow {
    std::string name;
    std::function<std::unique_ptr<QWidget>(QWidget* parent)> make;
    std::vector<Qt::Key> use; // keys that change what the window shows, without closing it
    friend void PrintTo(const WindowRow& row, std::ostream* os) { *os << row.name; }
};

const std::vector<WindowRow> windowRows{
    {"Help",
     [](QWidget* parent) { return std::make_unique<HelpWindow>(parent); },
     {Qt::Key_Down, Qt::Key_Tab, Qt::Key_End, Qt::Key_Tab, Qt::Key_Tab}},
    {"Settings",
     [](QWidget* parent) { return std::make_unique<SettingsDialog>(parent); },
     {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Right, Qt::Key_Tab, Qt::Key_Up, Qt::Key_Tab, Qt::Key_Down,
      Qt::Key_Tab, Qt::Key_Space}},
    // Without settings, so that the keys change no file of the user's.
    {"Practice",
     [](QWidget* parent) {
         static const KeyTable table = loadKeyTable();
         return std::make_unique<PracticeWindow>(
             PracticeServices{&table, test::keyboardQImage(), nullptr, {}}, 1, parent);
     },
     {Qt::Key_Tab, Qt::Key_Space, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Down}},
};

class DesktopLookTest : public ::testing::TestWithParam<WindowRow> {};

// The application has the tool's classic look, as in the running tool; the window must not.
TEST_P(DesktopLookTest, TheWindowHasTheDesktopsStyleThroughout) {
    QStyle* classic = QApplication::style();
    const QColor classicWindow = QApplication::palette().color(QPalette::Window);
    const QFont classicFont = QApplication::font();
    const std::unique_ptr<QWidget> window = GetParam().make(nullptr);
    QStyle& desktop = desktopStyle();
    ASSERT_NE(&desktop, classic);
    EXPECT_EQ(window->style(), &desktop);
    for (const QWidget* child : window->findChildren<QWidget*>()) {
        EXPECT_EQ(child->style(), &desktop) << child->metaObject()->className();
    }
    const QColor background = desktop.standardPalette().color(QPalette::Window);
    EXPECT_EQ(window->palette().color(QPalette::Window), background);
    EXPECT_EQ(window->font().family(),
              QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // The window's corner shows the desktop's background, not the classic one.
    ASSERT_TRUE(test::showActive(*window));
    EXPECT_EQ(window->grab().toImage().pixelColor(1, 1), background);
    // The application keeps its classic look: its style, windows in the button-face colour, and
    // its font (earlier windows made in this process must not have changed them either).
    EXPECT_EQ(QApplication::style(), classic);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), classicWindow);
    EXPECT_EQ(classicWindow, classic->standardPalette().color(QPalette::Button));
    EXPECT_EQ(QApplication::font(), classicFont);
}

class WindowBesideTheToolTest : public test::StartedTool,
                                public ::testing::WithParamInterface<WindowRow> {};

// Opening, using and closing the window leaves the main window's controls, answer and marks.
TEST_P(WindowBesideTheToolTest, LeavesTheMainWindowAsItWas) {
    test::raise(*tool, gadget::SeventhCheckBox, test::Input::Click);
    test::raise(*tool, gadget::FirstInversionButton, test::Input::Click);
    std::vector<int> states;
    for (int n = 1; n <= gadget::LastGadget; ++n) {
        states.push_back(tool->window->state(n));
    }
    const std::string name = test::fieldText(*tool, gadget::NameField);
    const std::string notes = test::fieldText(*tool, gadget::NotesField);
    const QImage before = test::grabClient(*tool->window);
    ASSERT_FALSE(name.empty());

    {
        // No parent: a window among the main window's children would be taken for a control.
        const std::unique_ptr<QWidget> window = GetParam().make(nullptr);
        ASSERT_TRUE(test::showActive(*window));
        for (const Qt::Key key : GetParam().use) {
            test::typeKey(key);
        }
        test::typeKey(Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        test::deleteRetiredWidgets();
    }
    // The main window active again, as the desktop makes it when the other window closes.
    ASSERT_TRUE(test::showActive(*tool->window->widget()));

    for (int n = 1; n <= gadget::LastGadget; ++n) {
        EXPECT_EQ(tool->window->state(n), states[static_cast<std::size_t>(n - 1)]) << n;
    }
    EXPECT_EQ(test::fieldText(*tool, gadget::NameField), name);
    EXPECT_EQ(test::fieldText(*tool, gadget::NotesField), notes);
    EXPECT_EQ(test::grabClient(*tool->window), before);
}

INSTANTIATE_TEST_SUITE_P(FeatureWindows, DesktopLookTest, ::testing::ValuesIn(windowRows),
                         [](const auto& row) { return row.param.name; });
INSTANTIATE_TEST_SUITE_P(FeatureWindows, WindowBesideTheToolTest, ::testing::ValuesIn(windowRows),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace klanglupe

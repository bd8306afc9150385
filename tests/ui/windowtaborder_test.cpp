// SPDX-License-Identifier: GPL-3.0-or-later
// Tab through the windows "Tonarten" and "Tonarten üben" and the worksheet's dialog in reading
// order, on every page.

#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/settingsfolder.h"
#include "tests/ui/featuretestsupport.h"
#include "tests/ui/practicetestsupport.h"
#include "tests/ui/readingorder.h"
#include "ui/keypractice/keypracticewindow.h"
#include "ui/keys/keyswindow.h"
#include "ui/options/toolsettings.h"
#include "ui/worksheet/worksheetdialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace klanglupe {
namespace {

using test::tabOrderMismatch;

// The player is declared before the window, so it outlives the callback that hands out its
// address. The services are moved into the window and hold nothing to rely on afterwards.
TEST(KeysWindowTabOrder, FollowsTheReadingOrder) {
    test::RecordingPlayer player;
    KeysServices services;
    services.player = [&player]() -> sound::ChordPlayer* { return &player; };
    KeysWindow window(std::move(services));
    // Qt gives keyboard focus only inside the active window, so the walk with Tab has no meaning
    // until this succeeds.
    ASSERT_TRUE(test::showActive(window));
    EXPECT_EQ(tabOrderMismatch(window), "");
}

// Builds a fresh settings folder and a fresh window for each test, so that no test starts with the
// rounds of another.
class KeyPracticeTabOrder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // The settings folder has to be in place before ToolSettings is created on the next line.
        test::useSettingsFolder(folder.path());
        settings = std::make_unique<ToolSettings>();
        KeyPracticeServices services;
        services.settings = settings.get();
        services.player = [this]() -> sound::ChordPlayer* { return &player; };
        window = std::make_unique<KeyPracticeWindow>(std::move(services), 7);
        ASSERT_TRUE(test::showActive(*window));
    }

    // Starts a round of one question, so that a single answer followed by Next leads to the end
    // page. The way buttons are on the choice page, which therefore has to be the current one.
    void startRound(KeyPracticeWindow::Way way) const {
        test::click(window->wayButton(way));
        window->lengthBox().setValue(1);
        test::click(window->startButton());
    }

    // Members are destroyed from the bottom up. The window goes first, then the player and the
    // settings it reaches through plain pointers, and last the folder. Keep this order when adding
    // members.
    QTemporaryDir folder;
    std::unique_ptr<ToolSettings> settings;
    test::RecordingPlayer player;
    std::unique_ptr<KeyPracticeWindow> window;
};

// Walks one window through its pages instead of opening each afresh, so every step depends on the
// one before. The assertions on currentWidget make sure that an order is measured on the page its
// message names.
TEST_F(KeyPracticeTabOrder, EveryPageFollowsTheReadingOrder) {
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the choice page";
    test::click(window->wayButton(KeyPracticeWindow::Way::Degree));
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the choice page, Stufen erkennen";
    startRound(KeyPracticeWindow::Way::Cadence);
    ASSERT_EQ(window->pages().currentWidget(), &window->cadencePage());
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the cadence";
    // With no answer given, the first press gives up and stays on the cadence page; the second one
    // leaves it for the end page.
    test::click(window->cadenceNextButton()); // given up
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the cadence given up";
    test::click(window->cadenceNextButton());
    ASSERT_EQ(window->pages().currentWidget(), &window->endPage());
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the end page";
    // The buttons of the end page are picked by their position among its child objects: 1 here, 2
    // for the statistics below. A button inserted before them shifts both.
    test::click(*window->endPage().findChildren<QPushButton*>().at(1)); // Andere Auswahl
    startRound(KeyPracticeWindow::Way::Degree);
    ASSERT_EQ(window->pages().currentWidget(), &window->degreePage());
    EXPECT_EQ(tabOrderMismatch(*window), "") << "a Stufe to name";
    test::click(window->degreeButton(0));
    EXPECT_EQ(tabOrderMismatch(*window), "") << "a Stufe named";
    test::click(window->degreeNextButton());
    ASSERT_EQ(window->pages().currentWidget(), &window->endPage());
    test::click(*window->endPage().findChildren<QPushButton*>().at(2)); // Statistik
    ASSERT_EQ(window->pages().currentWidget(), &window->statisticsPage());
    EXPECT_EQ(tabOrderMismatch(*window), "") << "the statistics page";
}

// Return presses "Start" from the choice's controls, and at the end the focused button.
TEST_F(KeyPracticeTabOrder, ReturnStartsAndPressesTheScoresFocusedButton) {
    test::click(window->wayButton(KeyPracticeWindow::Way::Degree));
    window->lengthBox().setValue(1);
    // Focus is put on a control other than "Start", since Return has to start the round from there
    // as well.
    window->askBox().setFocus(Qt::TabFocusReason);
    test::typeKey(Qt::Key_Return);
    ASSERT_EQ(window->pages().currentWidget(), &window->degreePage());
    test::click(window->degreeButton(0));
    // No focus is set here: after the click on an answer, Return alone has to lead on to the end
    // page.
    test::typeKey(Qt::Key_Return);
    ASSERT_EQ(window->pages().currentWidget(), &window->endPage());
    QPushButton* statistics = window->endPage().findChildren<QPushButton*>().at(2);
    statistics->setFocus(Qt::TabFocusReason);
    test::typeKey(Qt::Key_Return);
    ASSERT_EQ(window->pages().currentWidget(), &window->statisticsPage());
    QPushButton* back = window->statisticsPage().findChildren<QPushButton*>().at(0);
    back->setFocus(Qt::TabFocusReason);
    test::typeKey(Qt::Key_Return);
    EXPECT_EQ(window->pages().currentWidget(), &window->endPage());
}

TEST(WorksheetTabOrder, FollowsTheReadingOrder) {
    // The dialog's source refers to this chord, so it has to be declared before the dialog and
    // outlive it.
    const DictionaryChord shown = test::chordOf("Es", "7", 1);
    WorksheetDialog dialog(
        WorksheetSource{[&shown] { return shown; }, [] { return NoteLanguage::German; }});
    ASSERT_TRUE(test::showActive(dialog));
    EXPECT_EQ(tabOrderMismatch(dialog), "") << "empty";
    QTest::mouseClick(&dialog.addShownButton(), Qt::LeftButton);
    EXPECT_EQ(tabOrderMismatch(dialog), "") << "a chord collected";
}

} // namespace
} // namespace klanglupe

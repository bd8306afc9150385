// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Tonarten üben" on the real widgets: cadences played into it as a MIDI keyboard's
// held keys arrive and clicked on its keyboard picture, each chord's verdict, a chord's Stufe and
// Funktion named by its buttons, the round's cards written to the settings only at its end, and
// the statistics per key.

#include "ui/keypractice/keypracticewindow.h"

#include "tests/ui/featuretestsupport.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/keypractice/playablekeyboard.h"
#include "ui/options/toolsettings.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::RecordingPlayer;
using Way = KeyPracticeWindow::Way;

class KeyPracticeWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        test::useSettingsFolder(folder.path());
        settings = std::make_unique<ToolSettings>();
        open();
    }

    void open() {
        window.reset();
        KeyPracticeServices services;
        services.settings = settings.get();
        services.player = [this]() -> sound::ChordPlayer* { return soundOn ? &player : nullptr; };
        window = std::make_unique<KeyPracticeWindow>(std::move(services), 7);
        ASSERT_TRUE(test::showActive(*window));
    }

    void startRound(Way way, int length) const {
        test::click(window->wayButton(way));
        window->lengthBox().setValue(length);
        test::click(window->startButton());
    }

    // The chord's keys one after another as a hand presses them, the bass first, then all up.
    void playHand(std::vector<int> keys) const {
        std::vector<int> held;
        for (const int key : keys) {
            held.push_back(key);
            std::sort(held.begin(), held.end());
            window->showHeldNotes(held, true);
        }
        while (!held.empty()) {
            held.erase(held.begin()); // the left hand first
            window->showHeldNotes(held, false);
        }
    }

    [[nodiscard]] std::string stepText(int step) const {
        return window->stepLabel(step).text().toStdString();
    }

    QTemporaryDir folder;
    std::unique_ptr<ToolSettings> settings;
    bool soundOn = true;
    RecordingPlayer player;
    std::unique_ptr<KeyPracticeWindow> window;
};

// A round of two cadences played on the MIDI keyboard: the first as voice-led, right chord by
// chord; the second with the subdominant's right hand an octave up, its common tone moved. The
// cards are written once the round ends, not before; the end page lists the missed cadence.
TEST_F(KeyPracticeWindowTest, ACadencePlayedChordByChordIsJudgedAndTheRoundKept) {
    startRound(Way::Cadence, 2);
    ASSERT_EQ(window->pages().currentWidget(), &window->cadencePage());
    ASSERT_TRUE(window->currentCard());
    const KeyCard first = *window->currentCard();
    EXPECT_EQ(window->taskLabel().text().toStdString(),
              keyName(first.key, NoteLanguage::German) + ", " +
                  std::string(lageName(window->currentLage())) + ": " +
                  cadenceFunctions(first.key, first.number));
    ASSERT_EQ(window->cadence().size(), 4U);
    for (std::size_t step = 0; step < 4; ++step) {
        EXPECT_TRUE(window->waitsForPlayedChords());
        playHand(cadenceChordNotes(window->cadence()[step]));
        EXPECT_EQ(stepText(static_cast<int>(step)), "richtig") << "step " << step;
    }
    EXPECT_FALSE(window->waitsForPlayedChords());
    EXPECT_EQ(window->verdictLabel().text().toStdString(), "Richtig! Die ganze Kadenz stimmt.");
    EXPECT_EQ(settings->keyPracticeText(KeyPracticeWindow::CadenceDeckName), "")
        << "written before the round was finished";
    // F5 plays the last chord as it belongs.
    window->playAgain();
    ASSERT_FALSE(player.played.empty());
    EXPECT_EQ(player.played.back().notes, cadenceChordNotes(window->cadence()[3]));

    test::click(window->cadenceNextButton());
    ASSERT_TRUE(window->currentCard());
    EXPECT_NE(*window->currentCard(), first) << "the same card twice in a round";
    const std::vector<CadenceChord> second = window->cadence();
    playHand(cadenceChordNotes(second[0]));
    std::vector<int> up = cadenceChordNotes(second[1]);
    for (std::size_t i = 1; i < up.size(); ++i) {
        up[i] += 12;
    }
    playHand(up);
    EXPECT_NE(stepText(1).find("bleibt liegen"), std::string::npos) << stepText(1);
    EXPECT_EQ(stepText(1).rfind("falsch: ", 0), 0U) << stepText(1);
    test::click(window->cadenceNextButton()); // given up: the rest counts as missed
    EXPECT_EQ(stepText(3), "aufgegeben");
    test::click(window->cadenceNextButton());

    ASSERT_EQ(window->pages().currentWidget(), &window->endPage());
    EXPECT_EQ(window->scoreLabel().text().toStdString(), "1 von 2 richtig");
    ASSERT_EQ(window->missedList().count(), 1);
    const KeyDeck stored =
        parseKeyDeck(settings->keyPracticeText(KeyPracticeWindow::CadenceDeckName));
    EXPECT_EQ(stored.questionCount(), 2);
    EXPECT_EQ(stored.state(keyCardName(first)).value_or(CardState{}).right, 1);

    // The statistics count both per key.
    test::click(*window->endPage().findChildren<QPushButton*>().at(2));
    ASSERT_EQ(window->pages().currentWidget(), &window->statisticsPage());
    QTableWidget& table = window->statisticsTable();
    int counted = 0;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0)->text().toStdString() == keyName(first.key, NoteLanguage::German)) {
            EXPECT_NE(table.item(row, 1)->text().toStdString().find("richtig"), std::string::npos);
        }
        counted += table.item(row, 1)->text().startsWith(QStringLiteral("\u2013")) ? 0 : 1;
    }
    EXPECT_GE(counted, 1);
    EXPECT_LE(counted, 2);

    // A new window reads the cards kept.
    open();
    EXPECT_EQ(window->deck(Way::Cadence).questionCount(), 2);
}

// Clicked on the picture: the keys marked grey, Return judges them; a key clicked twice is
// unmarked. A slip on the MIDI keyboard, lifted and replaced, leaves the hand right; the pedal
// holds a bass taken alone.
TEST_F(KeyPracticeWindowTest, ClicksAndAHandWithASlipAndThePedalAreJudged) {
    window->lageBox().setCurrentIndex(3); // Oktavlage
    startRound(Way::Cadence, 1);
    const std::vector<CadenceChord> cadence = window->cadence();
    PlayableKeyboard& keyboard = window->keyboard();
    const auto clickKey = [&keyboard](int note) {
        QTest::mouseClick(&keyboard, Qt::LeftButton, Qt::NoModifier, keyboard.centreOf(note));
    };
    const std::vector<int> tonic = cadenceChordNotes(cadence[0]);
    clickKey(tonic[1] + 1);
    clickKey(tonic[1] + 1);
    for (const int note : tonic) {
        clickKey(note);
    }
    EXPECT_EQ(keyboard.playedNotes(), tonic);
    test::typeKey(Qt::Key_Return);
    EXPECT_EQ(stepText(0), "richtig");

    // The next chord with a slip: a key beside the third, lifted, then the third struck.
    const std::vector<int> next = cadenceChordNotes(cadence[1]);
    std::vector<int> held{next[0], next[2], next[3]};
    window->showHeldNotes(held, true);
    held.push_back(next[1] + 1);
    window->showHeldNotes(held, true);
    held.pop_back();
    window->showHeldNotes(held, false);
    held.push_back(next[1]);
    std::sort(held.begin(), held.end());
    window->showHeldNotes(held, true);
    EXPECT_EQ(keyboard.playedNotes(), next);
    window->showHeldNotes({}, false);
    EXPECT_EQ(stepText(1), "richtig");

    // The bass alone held by the pedal (it still sounds), then the right hand, all up.
    const std::vector<int> third = cadenceChordNotes(cadence[2]);
    window->showHeldNotes(std::vector<int>{third[0]}, true);
    window->showHeldNotes(std::vector<int>{third[0]}, false);
    window->showHeldNotes(third, true);
    window->showHeldNotes({}, false);
    EXPECT_EQ(stepText(2), "richtig");
    EXPECT_EQ(stepText(3), "jetzt spielen");
}

// Stufen erkennen: the chord named with its key and marked; the Stufe buttons I to VII, the
// Funktion buttons by the key's functions; the verdict names both. Heard: the tonic first.
TEST_F(KeyPracticeWindowTest, AChordsStufeAndFunktionAreNamed) {
    startRound(Way::Degree, 3);
    ASSERT_EQ(window->pages().currentWidget(), &window->degreePage());
    ASSERT_TRUE(window->currentCard());
    KeyCard card = *window->currentCard();
    const KeyChord chord = degreeChord(card.key, card.number);
    EXPECT_NE(
        window->degreeTask().text().toStdString().find(keyChordSymbol(chord, NoteLanguage::German)),
        std::string::npos);
    EXPECT_EQ(window->degreeKeyboard().playedNotes().size(), 3U);
    EXPECT_EQ(window->degreeButton(4).text().toStdString(), "V");
    test::click(window->degreeButton(card.number));
    EXPECT_EQ(window->degreeVerdict().text().toStdString().rfind("Richtig! ", 0), 0U);
    EXPECT_FALSE(window->degreeButton(0).isEnabled());
    const KeyCard answered = card;
    test::typeKey(Qt::Key_Return); // goes on, as Weiter
    ASSERT_TRUE(window->currentCard());
    EXPECT_NE(*window->currentCard(), answered);
    card = *window->currentCard();
    test::click(window->degreeButton((card.number + 1) % DegreeCount));
    EXPECT_EQ(window->degreeVerdict().text().toStdString().rfind("Falsch: ", 0), 0U);
    test::click(window->degreeNextButton());
    // Given up: the answer is shown, the question missed.
    test::click(window->degreeNextButton());
    EXPECT_EQ(window->degreeVerdict().text().toStdString().rfind("Aufgegeben: ", 0), 0U)
        << window->degreeVerdict().text().toStdString();
    test::click(window->degreeNextButton());
    ASSERT_EQ(window->pages().currentWidget(), &window->endPage());
    EXPECT_EQ(window->scoreLabel().text().toStdString(), "1 von 3 richtig");
    EXPECT_EQ(window->missedList().count(), 2);
    EXPECT_EQ(
        parseKeyDeck(settings->keyPracticeText(KeyPracticeWindow::DegreeDeckName)).questionCount(),
        3);

    // By Funktion, heard: the buttons carry the key's functions, main ones first.
    window->askBox().setCurrentIndex(1);
    window->showBox().setCurrentIndex(1);
    test::click(*window->endPage().findChildren<QPushButton*>().at(1)); // Andere Auswahl
    player.played.clear();
    test::click(window->startButton());
    card = *window->currentCard();
    EXPECT_EQ(window->degreeButton(0).text().toStdString(), degreeChord(card.key, 0).function);
    EXPECT_EQ(window->degreeButton(1).text().toStdString(), degreeChord(card.key, 3).function);
    EXPECT_TRUE(window->degreeKeyboard().playedNotes().empty()) << "a chord to hear is shown";
    ASSERT_EQ(player.played.size(), 1U);
    QTest::qWait(1600);
    ASSERT_EQ(player.played.size(), 2U) << "the chord after the tonic";
    EXPECT_EQ(player.played[1].notes.size(), 3U);
    for (int position = 0; position < DegreeCount; ++position) {
        if (FunctionButtonDegrees[static_cast<std::size_t>(position)] == card.number) {
            test::click(window->degreeButton(position));
        }
    }
    EXPECT_EQ(window->degreeVerdict().text().toStdString().rfind("Richtig! ", 0), 0U);
}

// Without sound a chord cannot be heard: that choice is greyed and a line says why.
TEST_F(KeyPracticeWindowTest, HearingNeedsSound) {
    soundOn = false;
    open();
    EXPECT_FALSE(window->showBox().isEnabled());
}

// Every control has a name on every page, the window's keys reach them, and the window fits the
// screen's free area.
TEST_F(KeyPracticeWindowTest, ControlsAreNamedAndTheWindowFits) {
    const auto unnamed = [this] {
        std::vector<std::string> missing;
        for (const std::string& control : test::accessibleControls(*window)) {
            if (control.find("<no name>") != std::string::npos) {
                missing.push_back(control);
            }
        }
        return missing;
    };
    EXPECT_EQ(unnamed(), std::vector<std::string>{});
    EXPECT_EQ(test::focusName(), "Start");
    test::typeKey(Qt::Key_S, Qt::AltModifier); // the button's mnemonic clicks it a moment later
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return window->pages().currentWidget() == &window->cadencePage(); }));
    EXPECT_EQ(test::focusName(), "Klaviatur zum Spielen");
    EXPECT_EQ(unnamed(), std::vector<std::string>{});
    // The arrows and Space play the picture's keys.
    test::typeKey(Qt::Key_Space);
    EXPECT_EQ(window->keyboard().playedNotes().size(), 1U);
    test::typeKey(Qt::Key_Right);
    test::typeKey(Qt::Key_Space);
    EXPECT_EQ(window->keyboard().playedNotes().size(), 2U);
    const QRect free = window->screen()->availableGeometry();
    EXPECT_TRUE(free.contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
}

} // namespace
} // namespace klanglupe

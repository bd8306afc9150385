// SPDX-License-Identifier: GPL-3.0-or-later
// The other direction: the chord named, the learner plays it by clicks on the picture's keys or
// on a MIDI keyboard, and the verdict says which keys were wrong or missing.

#include "ui/practicewindow/practicewindow.h"

#include "chord/chordbuilder.h"
#include "practice/practicechord.h"
#include "sound/chordnotes.h"
#include "tests/support/rowname.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/practicewindow/practiceboard.h"
#include "ui/practicewindow/practicechoicepanel.h"
#include "ui/practicewindow/practicequestionpage.h"

#include <QMouseEvent>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::keysOf;
using test::PracticeWindowTest;

PracticeChoice playing() {
    PracticeChoice choice;
    choice.sevenths = true;
    choice.inversions = {true, true, true, true};
    choice.roundLength = 5;
    choice.mode = PracticeMode::Play;
    return choice;
}

// A click on key's point of the keyboard picture, as the window system delivers it.
void clickKey(PracticeKeyboard& keyboard, KeyIndex key) {
    QWidget* window = keyboard.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      keyboard.mapTo(window, keyboard.markCentre(key)));
}

// The keys played in the round's questions, each a way of getting the chord right or wrong.
struct PlayRow {
    std::string name;
    // The keys clicked for the question's chord keys (ascending, as marked in its inversion).
    std::function<std::vector<KeyIndex>(std::vector<KeyIndex>)> keysFor;
    bool right;
    std::string verdictStart;
};

const std::vector<PlayRow> playRows{
    {"AsMarked", [](std::vector<KeyIndex> keys) { return keys; }, true, "Richtig!"},
    {"AnOctaveUp",
     [](std::vector<KeyIndex> keys) {
         // The same tones an octave higher where the picture has room: the inversion stays.
         if (keys.back() + 12 <= KeyTableLastColumn) {
             for (KeyIndex& key : keys) {
                 key += 12;
             }
         }
         return keys;
     },
     true, "Richtig!"},
    {"OneMissing",
     [](std::vector<KeyIndex> keys) {
         keys.pop_back();
         return keys;
     },
     false, "Falsch – es fehlt: "},
    {"OneWrong",
     [](std::vector<KeyIndex> keys) {
         keys.back() = keys.back() % KeyTableLastColumn + 1;
         return keys;
     },
     false, "Falsch – zu viel: "},
};

class PlayTest : public PracticeWindowTest, public ::testing::WithParamInterface<PlayRow> {};

TEST_P(PlayTest, PicturesKeysClickedThenChecked) {
    open(6, playing());
    start();
    const ChordSelection asked = question();
    const ChordResult chord = chordOf(asked);
    PracticeQuestionPage& page = window->questionPage();
    EXPECT_EQ(page.answering(), PracticeQuestionPage::Answering::ByKeys);
    EXPECT_TRUE(page.playQuestionLabel().isVisible());
    EXPECT_FALSE(window->questionPage().answer().noteButton(1).isVisible())
        << "answered on the keys";
    EXPECT_EQ(page.playQuestionLabel().accessibleName().toStdString(), practiceChordName(asked));
    EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table, {}), "")
        << "nothing given away";
    EXPECT_FALSE(window->questionPage().checkButton().isEnabled()) << "no key played yet";

    std::vector<KeyIndex> keys = GetParam().keysFor(keysOf(chord));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // A key clicked twice is unmarked again.
    clickKey(window->questionPage().keyboard(), keys.front());
    clickKey(window->questionPage().keyboard(), keys.front());
    EXPECT_TRUE(window->questionPage().keyboard().playedKeys().empty());
    for (const KeyIndex key : keys) {
        clickKey(window->questionPage().keyboard(), key);
    }
    EXPECT_EQ(window->questionPage().keyboard().playedKeys(), keys);
    std::vector<std::pair<KeyIndex, Rgb>> neutral;
    for (const KeyIndex key : keys) {
        neutral.emplace_back(key, NeutralMark);
    }
    EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table, neutral), "");
    ASSERT_TRUE(window->questionPage().checkButton().isEnabled());

    click(window->questionPage().checkButton());
    const std::string verdict = window->questionPage().verdictLabel().text().toStdString();
    EXPECT_EQ(verdict.rfind(GetParam().verdictStart, 0), 0U) << verdict;
    EXPECT_EQ(window->questionPage().verdictLabel().accessibleName().toStdString(), verdict);
    EXPECT_EQ(window->session().round().asked().front().outcome,
              GetParam().right ? QuestionOutcome::Right : QuestionOutcome::Wrong);
    EXPECT_EQ(test::verdictColour(window->questionPage().verdictLabel()),
              GetParam().right ? practiceboard::RightVerdictColour
                               : practiceboard::WrongVerdictColour);
    EXPECT_EQ(test::ringedKeys(window->questionPage().keyboard()), keys)
        << "the keys played, ringed";
    EXPECT_EQ(window->questionPage().nameField().text().toStdString(),
              practiceFieldTexts(asked).name);
    click(window->questionPage().keyboard()); // settled: the keys take no more clicks
    EXPECT_EQ(test::ringedKeys(window->questionPage().keyboard()), keys);
    EXPECT_TRUE(window->questionPage().nextButton().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Practice, PlayTest, ::testing::ValuesIn(playRows), test::RowName{});

// Keys held on a MIDI keyboard, then "Prüfen": whether it was there to be pressed.
bool holdAndCheck(PracticeWindow& window, std::span<const int> midiNotes) {
    window.showHeldNotes(midiNotes);
    const QWidget& check = window.questionPage().checkButton();
    if (!check.isVisible() || !check.isEnabled()) {
        return false;
    }
    click(window.questionPage().checkButton());
    return true;
}

// A hand played on a MIDI keyboard: the notes answer a chord to play, in any octave; a question
// answered by name is not answered by playing.
TEST_F(PracticeWindowTest, APlayedHandAnswersTheOpenQuestion) {
    open(9, playing());
    EXPECT_FALSE(window->waitsForAnAnswer()) << "the choice page asks nothing";
    const std::vector<int> cMajor{48, 52, 55};
    EXPECT_FALSE(holdAndCheck(*window, cMajor));
    start();
    EXPECT_TRUE(window->waitsForAnAnswer());
    const ChordResult chord = chordOf(question());
    std::vector<int> hand;
    for (const KeyIndex key : {chord.rootKey, chord.thirdKey, chord.fifthKey}) {
        hand.push_back(47 + key); // key 1, c, is MIDI note 48
    }
    if (chord.hasSeventh) {
        hand.push_back(47 + chord.seventhKey);
    }
    for (int& note : hand) {
        note += 12; // an octave above the picture's
    }
    EXPECT_TRUE(holdAndCheck(*window, hand));
    EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "Richtig!");
    EXPECT_FALSE(window->waitsForAnAnswer());
    EXPECT_FALSE(holdAndCheck(*window, hand)) << "the question is settled";

    click(window->questionPage().nextButton());
    const std::vector<int> cluster{60, 61, 62};
    EXPECT_TRUE(holdAndCheck(*window, cluster)) << "any keys answer a chord to play";
    EXPECT_EQ(window->questionPage().verdictLabel().text().left(7).toStdString(), "Falsch ");

    // Answered by name: the question's own keys, shown or heard, name nothing and settle nothing.
    window.reset();
    PracticeChoice naming = playing();
    naming.mode = PracticeMode::See;
    open(9, naming);
    start();
    const ChordSelection asked = question();
    std::vector<int> named;
    for (const KeyIndex key : keysOf(chordOf(asked))) {
        named.push_back(47 + key);
    }
    std::sort(named.begin(), named.end()); // the inversion's tone lowest
    EXPECT_FALSE(holdAndCheck(*window, named)) << "the marked keys played are not a name";
    EXPECT_TRUE(window->waitsForAnAnswer());
    EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "");
}

} // namespace
} // namespace klanglupe

namespace klanglupe {
namespace {

// With the keyboard alone: a question to play starts on the picture's keys, the arrows move
// along them, Space marks one, Tab goes on to "Prüfen"; a screen reader hears what is marked.
TEST_F(PracticeWindowTest, AChordIsPlayedWithTheKeyboardAlone) {
    open(6, playing());
    start();
    const ChordResult chord = chordOf(question());
    PracticeKeyboard& keyboard = window->questionPage().keyboard();
    ASSERT_TRUE(keyboard.hasFocus()) << "the question starts on the keys";
    for (const KeyIndex key : keysOf(chord)) {
        while (keyboard.cursorKey() < key) {
            test::typeKey(Qt::Key_Right);
        }
        while (keyboard.cursorKey() > key) {
            test::typeKey(Qt::Key_Left);
        }
        test::typeKey(Qt::Key_Space);
    }
    EXPECT_EQ(keyboard.playedKeys(), keysOf(chord));
    EXPECT_EQ(keyboard.accessibleDescription().left(9).toStdString(), "Gewählt: ");
    test::typeKey(Qt::Key_Tab);
    EXPECT_EQ(test::focusName(), "Prüfen");
    test::typeKey(Qt::Key_Space);
    EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "Richtig!");
    EXPECT_EQ(test::focusName(), "Weiter");
    EXPECT_FALSE(keyboard.hasFocus());
    EXPECT_EQ(keyboard.focusPolicy(), Qt::NoFocus) << "a settled question's keys take no focus";
}

// The line under a chord to play says when a played answer is judged, as the settings chose:
// at Prüfen or Return, and also at the pedal or after the keys are held still. The choice page
// names the roots "Alle" stands for.
TEST_F(PracticeWindowTest, TheHintsSayWhatTheyStandFor) {
    settings->setValue(SettingId::PedalChecks, 1);
    settings->setValue(SettingId::JudgeHeldStill, 1);
    settings->setValue(SettingId::HeldStillMs, 1500);
    open(6, playing());
    PracticeChoicePanel& panel = window->choicePanel();
    EXPECT_EQ(panel.allRootsOption().accessibleName().toStdString(),
              "Töne: alle zwölf, C, Cis/Des, D, Dis/Es, E, F, Fis/Ges, G, Gis/As, A, Ais/B, H");
    EXPECT_NE(panel.allRootsOption().toolTip().indexOf(QStringLiteral("Gis/As")), -1);
    EXPECT_EQ(panel.whiteRootsOption().toolTip().toStdString(), "C, D, E, F, G, A, H");
    start();
    const std::string hint = window->questionPage().playHintLabel().text().toStdString();
    EXPECT_NE(hint.find("dann Prüfen, Return, Haltepedal oder 1,5\u00A0s still halten."),
              std::string::npos)
        << hint;
}

} // namespace
} // namespace klanglupe

namespace klanglupe {
namespace {

// A chord to play answered by a chord the MIDI keyboard formed, as the tool names it: right when
// it is the one asked in its inversion, wrong with the bass named when only the inversion differs.
TEST_F(PracticeWindowTest, AChordToPlayIsAnsweredByAPlayedChord) {
    open(6, playing());
    start();
    const ChordSelection asked = question();
    EXPECT_TRUE(window->answerWithPlayedChord(asked));
    EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "Richtig!");
    click(window->questionPage().nextButton());
    ChordSelection otherInversion = question();
    otherInversion.inversion = (otherInversion.inversion + 1) % 3;
    EXPECT_TRUE(window->answerWithPlayedChord(otherInversion));
    const std::string verdict = window->questionPage().verdictLabel().text().toStdString();
    EXPECT_NE(verdict.find("in den Bass gehört"), std::string::npos) << verdict;
    EXPECT_EQ(verdict.find("zu viel"), std::string::npos) << verdict;
}

} // namespace
} // namespace klanglupe

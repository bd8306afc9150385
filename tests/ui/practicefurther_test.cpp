// SPDX-License-Identifier: GPL-3.0-or-later
// The chord dictionary's further kinds in the practice window: offered on the choice page while
// "Spielen" is chosen, named as the dictionary names them, played by clicks on the picture's
// keys and judged by their tones and their bass.

#include "ui/practicewindow/practicewindow.h"

#include "practice/choicestorage.h"
#include "practice/furtherkinds.h"
#include "practice/practicechord.h"
#include "tests/support/rowname.h"
#include "keyboard/tonecolours.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/practicewindow/practicechoicepanel.h"
#include "ui/practicewindow/practiceendpage.h"
#include "ui/practicewindow/practicequestionpage.h"
#include "ui/practicewindow/practicestatisticspage.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::PracticeWindowTest;

// The positions in FurtherKinds of the kinds the rounds below ask.
constexpr std::size_t DiminishedSeventh = 7;
constexpr std::size_t Ninth = 10;

void clickKey(PracticeKeyboard& keyboard, KeyIndex key) {
    QWidget* window = keyboard.window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      keyboard.mapTo(window, keyboard.markCentre(key)));
}

std::vector<KeyIndex> keysOf(const std::vector<PracticeTone>& tones) {
    std::vector<KeyIndex> keys;
    for (const PracticeTone& tone : tones) {
        keys.push_back(tone.key);
    }
    return keys;
}

// The tone's role as the verdict names it, stated apart from the program's names.
std::string roleOf(const PracticeTone& tone) {
    switch (tone.role) {
    case ToneRole::Root:
        return "Grundton";
    case ToneRole::Third:
        return "Terz";
    case ToneRole::Fifth:
        return "Quinte";
    case ToneRole::Seventh:
        return "Septime";
    case ToneRole::Ninth:
        return "None";
    default:
        return "?";
    }
}

std::string nameOf(const std::vector<PracticeTone>& tones, ToneRole role) {
    for (const PracticeTone& tone : tones) {
        if (tone.role == role) {
            return tone.name;
        }
    }
    return "?";
}

// Only the further kinds dim7 and 9, in every inversion.
PracticeChoice furtherOnly() {
    PracticeChoice choice;
    choice.mode = PracticeMode::Play;
    choice.triads = false;
    choice.furtherKinds[DiminishedSeventh] = true;
    choice.furtherKinds[Ninth] = true;
    choice.inversions = {true, true, true, true, true};
    choice.roundLength = 5;
    return choice;
}

TEST_F(PracticeWindowTest, FurtherKindsAreOfferedWhileSpielenIsChosen) {
    open(3);
    PracticeChoicePanel& panel = window->choicePanel();
    EXPECT_FALSE(panel.furtherKindsGroup().isVisible()) << "the default window as it was";
    EXPECT_FALSE(panel.inversionBox(4).isVisible());

    click(panel.modeOption(PracticeMode::Play));
    ASSERT_TRUE(panel.furtherKindsGroup().isVisible());
    // The rows take their room from the list of rounds, down to two lines; below, the page
    // scrolls.
    const int twoLines = 2 * window->choiceHistoryList().fontMetrics().lineSpacing();
    EXPECT_GE(window->choiceHistoryList().minimumHeight(), twoLines);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < FurtherKindCount; ++i) {
        QCheckBox& box = panel.furtherKindBox(i);
        EXPECT_TRUE(box.isVisible());
        EXPECT_FALSE(box.isChecked());
        EXPECT_EQ(box.text().toStdString(), std::string(furtherKindLabel(i)));
        names.push_back(box.accessibleName().toStdString());
    }
    EXPECT_EQ(names.front(), "vermindert");
    EXPECT_EQ(names[4], "6: Dur mit Sexte");
    EXPECT_EQ(names[Ninth], "9: Dur mit kleiner Septime und None");
    EXPECT_EQ(panel.inversionBox(4).accessibleName().toStdString(), "4.Umkehrung (9, m9, maj9)");

    click(panel.furtherKindBox(Ninth));
    click(panel.inversionBox(4));
    PracticeChoice expected;
    expected.mode = PracticeMode::Play;
    expected.furtherKinds[Ninth] = true;
    expected.inversions[4] = true;
    EXPECT_EQ(panel.choice(), expected);
    EXPECT_EQ(parseChoice(settings->practiceChoice()), expected) << "kept in the settings";

    // Answered by name, the further kinds are not shown, and not asked, but kept.
    click(panel.modeOption(PracticeMode::See));
    EXPECT_FALSE(panel.furtherKindsGroup().isVisible());
    EXPECT_GE(window->choiceHistoryList().minimumHeight(), twoLines) << "the list's least height";
    EXPECT_TRUE(panel.furtherKindBox(Ninth).isChecked());
    EXPECT_TRUE(panel.startButton().isEnabled());

    // Only further kinds, and only inversions none of them has: the line says why not.
    window.reset();
    PracticeChoice noInversion = furtherOnly();
    noInversion.furtherKinds[Ninth] = false;
    noInversion.inversions = {false, false, false, false, true};
    open(3, noInversion);
    EXPECT_FALSE(window->choicePanel().startButton().isEnabled());
    EXPECT_TRUE(window->choicePanel().problemLabel().isVisible());
    EXPECT_EQ(window->choicePanel().problemLabel().text().left(17).toStdString(),
              "Keiner der gewähl");
}

// The keys clicked for a further chord, and what the verdict says.
struct FurtherPlayRow {
    std::string name;
    std::function<std::vector<KeyIndex>(std::vector<KeyIndex>)> keysFor;
    bool right;
    // The verdict, given the chord's tones from the bass up.
    std::function<std::string(const std::vector<PracticeTone>&)> verdict;
};

const std::vector<FurtherPlayRow> furtherRows{
    {"AsMarked", [](std::vector<KeyIndex> keys) { return keys; }, true,
     [](const std::vector<PracticeTone>&) { return std::string("Richtig!"); }},
    {"WithoutTheToneAboveTheBass",
     [](std::vector<KeyIndex> keys) {
         keys.erase(keys.begin() + 1); // the tone above the bass
         return keys;
     },
     false,
     [](const std::vector<PracticeTone>& tones) {
         return "Falsch – es fehlt: " + roleOf(tones[1]) + " " + tones[1].name;
     }},
    {"TheBassAnOctaveUp",
     [](std::vector<KeyIndex> keys) {
         // The bass above the others: every tone there, the inversion wrong.
         keys.front() += 12;
         return keys;
     },
     false,
     [](const std::vector<PracticeTone>& tones) {
         const bool root = tones.front().role == ToneRole::Root;
         return std::string("Falsch – in den Bass gehört ") + (root ? "der " : "die ") +
                roleOf(tones.front()) + " " + nameOf(tones, tones.front().role);
     }},
};

void PrintTo(const FurtherPlayRow& row, std::ostream* os) {
    *os << row.name;
}

class FurtherPlayTest : public PracticeWindowTest,
                        public ::testing::WithParamInterface<FurtherPlayRow> {};

TEST_P(FurtherPlayTest, KeysClickedForANamedFurtherChordAreJudged) {
    open(11, furtherOnly());
    click(window->choicePanel().startButton());
    ASSERT_EQ(window->page(), PracticeWindow::Page::Question);
    for (int question = 0; question < 5; ++question) {
        const ChordSelection asked = this->question();
        ASSERT_TRUE(asksFurtherKind(asked));
        const std::vector<PracticeTone> tones = practiceTones(asked);
        const std::string text =
            window->questionPage().playQuestionLabel().accessibleName().toStdString();
        EXPECT_EQ(text, practiceChordName(asked));
        EXPECT_TRUE(text.find(" verminderter Septakkord, ") != std::string::npos ||
                    text.find("-Dur mit kleiner Septime und None, ") != std::string::npos)
            << text;
        EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table, {}), "")
            << "nothing marked";

        std::vector<KeyIndex> keys = GetParam().keysFor(keysOf(tones));
        std::sort(keys.begin(), keys.end());
        for (const KeyIndex key : keys) {
            clickKey(window->questionPage().keyboard(), key);
        }
        ASSERT_EQ(window->questionPage().keyboard().playedKeys(), keys);
        click(window->questionPage().checkButton());
        EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(),
                  GetParam().verdict(tones))
            << text;
        EXPECT_EQ(window->session().round().asked()[static_cast<std::size_t>(question)].outcome,
                  GetParam().right ? QuestionOutcome::Right : QuestionOutcome::Wrong);
        // The chord marked in its roles' colours as the dictionary gives them, the keys played
        // ringed, its name and notes in the answer fields.
        std::vector<std::pair<KeyIndex, Rgb>> marks;
        for (const PracticeTone& tone : tones) {
            marks.emplace_back(tone.key, colourOfRole(tone.role));
        }
        EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table, marks), "")
            << text;
        EXPECT_EQ(test::ringedKeys(window->questionPage().keyboard()), keys);
        EXPECT_EQ(test::fieldText(window->questionPage().notesField()),
                  "\r" + practiceNoteList(asked));
        // "1. Umkehrung", then the symbol, "Fisdim7/A" with its bass when that is not the root.
        const std::size_t comma = text.rfind(", ");
        const std::string name = test::fieldText(window->questionPage().nameField());
        EXPECT_EQ(name.rfind(text.substr(comma + 2) + "\r", 0), 0U) << name;
        EXPECT_TRUE(name.find("dim7") != std::string::npos || name.find("9") != std::string::npos)
            << name;
        click(window->questionPage().nextButton());
    }
    ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    const std::string entry = window->endPage().historyList().item(0)->text().toStdString();
    EXPECT_NE(entry.find("; dim7, 9; "), std::string::npos) << entry;
    EXPECT_NE(entry.find("4.Umkehrung"), std::string::npos) << entry;

    // A missed one opened again: named by the dictionary's title, marked, its notes spelled.
    if (!GetParam().right) {
        const ChordSelection missed = window->session().round().missed().front();
        window->endPage().missedList().setCurrentRow(0);
        EXPECT_EQ(window->endPage().openedLabel().text().toStdString(),
                  practiceChordName(missed) + ": " + practiceNoteList(missed));
        EXPECT_TRUE(window->reviewKeyboard().marked());
    }

    // The statistics count the further kinds asked, each in a row of its own after the six.
    click(window->endPage().statisticsButton());
    const QTableWidget& tallies = window->statisticsPage().tallyTable();
    std::map<std::string, std::string> rows;
    for (int row = 0; row < tallies.rowCount(); ++row) {
        rows[tallies.item(row, 0)->text().toStdString()] =
            tallies.item(row, 1)->text().toStdString();
    }
    int ninths = 0;
    int fourthInversions = 0;
    for (const AskedQuestion& asked : window->session().round().asked()) {
        ninths += asked.question.dictionaryKind == FurtherKinds[Ninth] ? 1 : 0;
        fourthInversions += asked.question.inversion == 4 ? 1 : 0;
    }
    const int right = GetParam().right ? 1 : 0;
    const auto tally = [right](int asked) {
        return std::to_string(asked * right) + " / " + std::to_string(asked);
    };
    EXPECT_EQ(rows["Art dim7"], tally(5 - ninths));
    EXPECT_EQ(rows["Art 9"], tally(ninths));
    EXPECT_EQ(rows.count("4.Umkehrung"), fourthInversions > 0 ? 1U : 0U);
    EXPECT_EQ(rows.count("Art sus2"), 0U) << "a kind never asked has no row";
    EXPECT_EQ(rows["Alle"], tally(5));
}

INSTANTIATE_TEST_SUITE_P(Practice, FurtherPlayTest, ::testing::ValuesIn(furtherRows),
                         test::RowName{});

} // namespace
} // namespace klanglupe

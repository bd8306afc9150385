// SPDX-License-Identifier: GPL-3.0-or-later
// The practice window's pages as a learner and a screen reader meet them: a missed question
// opened again on the end page, the verdict's name renewed for each question, one object
// focused at a time, the window read as a frame, and the statistics in tables.

#include "ui/practicewindow/practicewindow.h"

#include "sound/chordnotes.h"
#include "tests/support/rowname.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/practicewindow/practiceendpage.h"
#include "ui/practicewindow/practicestatisticspage.h"
#include "practice/verdicttext.h"

#include <QAccessible>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::clickAnswer;
using test::PracticeWindowTest;
using test::rootOneUp;
using test::roundOf;

// Every accessible control below iface that says it has the focus, by name; a list's line that
// has it within its focused list is the list's own.
void collectFocused(QAccessibleInterface* iface, std::vector<std::string>& focused, int depth = 0) {
    // A child may have no interface, and the depth limit ends the walk even if the tree should
    // lead back into itself.
    if (iface == nullptr || depth > 30) {
        return;
    }
    // A list's line has no QObject of its own. When its list is focused too, counting both would
    // report two objects for one focus.
    const bool line = iface->object() == nullptr && iface->parent() != nullptr &&
                      iface->parent()->state().focused;
    if (iface->state().focused && !line) {
        focused.push_back(iface->text(QAccessible::Name).toStdString());
    }
    // The children are visited even below a skipped line, and the names come out in the order of
    // the tree.
    for (int i = 0; i < iface->childCount(); ++i) {
        collectFocused(iface->child(i), focused, depth + 1);
    }
}

// A window without an accessible interface gives an empty list, as the walk returns at once on
// null.
std::vector<std::string> focusedObjects(QWidget& window) {
    std::vector<std::string> focused;
    collectFocused(QAccessible::queryAccessibleInterface(&window), focused);
    return focused;
}

// A round of three: right, wrong, given up; the end page then.
class PracticeEndTest : public PracticeWindowTest {
protected:
    // Plays five questions: the first right, the second with a wrong root, the other three given
    // up. The tests rely on the score this makes, 1 of 5 with four missed.
    void playRound(bool withSound = false) {
        open(17, roundOf(5), withSound);
        start();
        for (int i = 0; i < 5; ++i) {
            // Read before answering and moving on, since question() gives the current one.
            asked.push_back(question());
            if (i == 0) {
                clickAnswer(window->questionPage().answer(), question());
                click(window->questionPage().checkButton());
            } else if (i == 1) {
                // Only the root is changed, so the verdict has just the root to name as wrong.
                clickAnswer(window->questionPage().answer(), rootOneUp(question()));
                click(window->questionPage().checkButton());
            } else {
                click(window->questionPage().giveUpButton());
            }
            // Read between the answer and the next question, the only time this verdict stands.
            verdictNames.push_back(
                window->questionPage().verdictLabel().accessibleName().toStdString());
            click(window->questionPage().nextButton());
            // After the fifth question the end page follows, so there are only four fresh
            // questions whose name can be read.
            if (i < 4) {
                openNames.push_back(
                    window->questionPage().verdictLabel().accessibleName().toStdString());
            }
        }
        ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    }

    // Runs parallel to verdictNames: the same index means the same question.
    std::vector<ChordSelection> asked;
    std::vector<std::string> verdictNames;
    // The verdict's name as each new question opens, from the second on: index 0 belongs to
    // question two.
    std::vector<std::string> openNames;
};

TEST_F(PracticeEndTest, TheVerdictsNameIsRenewedForEachQuestion) {
    playRound();
    EXPECT_EQ(verdictNames[0], "Richtig!");
    // rfind from position 0 matches only at the start. The rest of the text is the learner's
    // answer, which depends on the question drawn.
    EXPECT_EQ(verdictNames[1].rfind("Falsch: Grundton\nDeine Antwort: ", 0), 0U) << verdictNames[1];
    EXPECT_EQ(verdictNames[2], "Aufgegeben");
    for (const std::string& name : openNames) {
        EXPECT_EQ(name, "Ergebnis: noch nicht geprüft") << "a new question keeps no old verdict";
    }
}

TEST_F(PracticeEndTest, AMissedQuestionIsOpenedAgainSeenAndHeard) {
    playRound(true);
    const std::vector<ChordSelection> missed = window->session().round().missed();
    // The wrong answer and the three given up: both count as missed.
    ASSERT_EQ(missed.size(), 4U);
    ASSERT_EQ(window->endPage().missedList().count(), 4);
    EXPECT_EQ(window->endPage().missedList().item(0)->text().toStdString(),
              chordInWords(missed[0]));
    EXPECT_FALSE(window->reviewKeyboard().marked()) << "nothing opened yet";
    // The record is never emptied here, so this also shows that the round itself played nothing,
    // though the sound is on.
    EXPECT_TRUE(player.played.empty()) << "the end page plays nothing by itself";

    // Selecting the row is all it takes to open the question: marks, label and sound follow
    // without a click.
    window->endPage().missedList().setCurrentRow(1);
    const ChordResult chord = chordOf(missed[1]);
    // Equal size together with each mark found means no key is marked too many, whatever the
    // order.
    EXPECT_EQ(window->reviewKeyboard().marks().size(), test::marksOf(chord).size());
    for (const auto& [key, colour] : test::marksOf(chord)) {
        EXPECT_NE(std::find(window->reviewKeyboard().marks().begin(),
                            window->reviewKeyboard().marks().end(), PictureKeyMark{key, colour}),
                  window->reviewKeyboard().marks().end())
            << "key " << key;
    }
    // Only the beginning is compared, as the label may go on after the chord's name.
    const QString opened = window->endPage().openedLabel().text();
    EXPECT_TRUE(opened.startsWith(QString::fromStdString(chordInWords(missed[1]))))
        << opened.toStdString();
    ASSERT_EQ(player.played.size(), 1U);
    EXPECT_EQ(player.played.front().notes, test::sortedNotes(sound::midiNotesOf(chord)))
        << "and heard";
}

TEST_F(PracticeEndTest, OneObjectIsFocusedAndTheWindowIsAFrame) {
    playRound();
    // Qt keeps and owns the interface, so it is not deleted here.
    QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->role(), QAccessible::Window);
    // The end page starts with the focus on the button for another round, and on nothing else.
    EXPECT_EQ(focusedObjects(*window), std::vector<std::string>{"Noch einmal"});
    test::typeKey(Qt::Key_Backtab); // into the missed questions, which opens the first
    const std::vector<std::string> focused = focusedObjects(*window);
    // Only the number is checked: the list and its current line must not both be reported as
    // focused.
    EXPECT_EQ(focused.size(), 1U) << ::testing::PrintToString(focused);
    EXPECT_TRUE(window->reviewKeyboard().marked());
}

TEST_F(PracticeEndTest, TheStatisticsCountEachKindInversionAndRoot) {
    playRound();
    click(window->endPage().statisticsButton());
    ASSERT_EQ(window->page(), PracticeWindow::Page::Statistics);
    const QTableWidget& tallies = window->statisticsPage().tallyTable();
    EXPECT_EQ(tallies.accessibleName().toStdString(), "Richtig nach Art, Umkehrung und Grundton");
    // 6 kinds, 4 inversions, 12 roots and the whole.
    ASSERT_EQ(tallies.rowCount(), 23);
    // Row 22 is the last of the 23 and sums up the round: one right of five is 20 %.
    EXPECT_EQ(tallies.item(22, 0)->text().toStdString(), "Alle");
    EXPECT_EQ(tallies.item(22, 1)->text().toStdString(), "1 / 5");
    EXPECT_EQ(tallies.item(22, 2)->text().toStdString(), "20 %");
    // Which kinds were drawn is not written down in the test, so the expected tally is counted
    // from the questions asked. Only the first was answered right: three major chords with the
    // first among them give "1 / 3", without it "0 / 3".
    int askedMajor = 0;
    int rightMajor = 0;
    for (std::size_t i = 0; i < asked.size(); ++i) {
        if (!asked[i].minor) {
            ++askedMajor;
            rightMajor += i == 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(tallies.item(0, 0)->text().toStdString(), "Art Dur");
    EXPECT_EQ(tallies.item(0, 1)->text().toStdString(),
              std::to_string(rightMajor) + " / " + std::to_string(askedMajor));
    const QTableWidget& rounds = window->statisticsPage().roundsTable();
    // The one round just played is the only one kept.
    ASSERT_EQ(rounds.rowCount(), 1);
    EXPECT_EQ(rounds.item(0, 0)->text().toStdString(), "20.12.2026, 18:05");
    EXPECT_EQ(rounds.item(0, 1)->text().toStdString(), "1 von 5 richtig");
    EXPECT_NE(window->statisticsPage().plot(), nullptr) << "the plot, or why there is none";

    // Back leads to the end page, from which the statistics were opened.
    click(window->statisticsPage().backButton());
    EXPECT_EQ(window->page(), PracticeWindow::Page::End);
}

} // namespace
} // namespace klanglupe

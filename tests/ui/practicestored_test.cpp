// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/ui/practicetestsupport.h"
#include "ui/practicewindow/practiceendpage.h"
#include "ui/practicewindow/practicequestionpage.h"
#include "ui/practicewindow/practicestatisticspage.h"

#include <QFile>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::PracticeWindowTest;

std::string fixture(const char* name) {
    QFile file(QStringLiteral(KLANGLUPE_UI_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll().toStdString();
}

// Cards and rounds kept by the tool before its chords were spelled as theory spells them: the
// cards are keys and kinds, so a stored "Dis" major is asked as Es-Dur now, and every kept
// round still reads.
class StoredPracticeTest : public PracticeWindowTest {
protected:
    void SetUp() override {
        PracticeWindowTest::SetUp();
        const std::string cards = fixture("practice-cards.txt");
        settings->updatePracticeCards([&cards](const std::string&) { return cards; });
        settings->setPracticeHistory(fixture("practice-history.txt"));
    }
};

TEST_F(StoredPracticeTest, ADueDisMajorCardIsAskedAsEsDur) {
    PracticeChoice majorTriads;
    majorTriads.minor = false;
    majorTriads.inversions = {true, false, false, false};
    majorTriads.mode = PracticeMode::Play;
    majorTriads.roundLength = 5;
    open(5, majorTriads);
    EXPECT_EQ(test::itemsOf(window->choiceHistoryList()),
              (std::vector<std::string>{
                  "20.12.2026, 18:05 – 3 von 5 richtig – Alle Töne; Dur, Moll; Dreiklänge, 7, "
                  "maj7; Grundakkord, 1.Umkehrung, 2.Umkehrung, 3.Umkehrung; 5 Fragen; Spielen",
                  "19.12.2026 – 8 von 10 richtig – Alle Töne; Dur, Moll; Dreiklänge; "
                  "Grundakkord, 1.Umkehrung, 2.Umkehrung; 10 Fragen; Sehen"}));
    start();
    PracticeQuestionPage& page = window->questionPage();
    EXPECT_EQ(page.playQuestionLabel().accessibleName().toStdString(), "Es-Dur, Grundakkord")
        << "the card due longest";
    click(page.giveUpButton());
    EXPECT_EQ(page.nameField().text().toStdString(), "Grundakkord\nEs");
    EXPECT_EQ(page.notesField().text().toStdString(), "\nes, g, b");
}

// The stored cards served Sehen and Spielen (both have kept rounds): a round of Spielen goes on
// from them under its own key, Sehen keeps them under its own, Hören starts new, and the deck
// kept before is left as it was, for a learner who goes back to an earlier version.
TEST_F(StoredPracticeTest, EachWayOfAskingKeepsItsCardsUnderItsOwnKey) {
    const std::string shared = fixture("practice-cards.txt");
    PracticeChoice played;
    played.sevenths = true;
    played.majorSevenths = true;
    played.inversions = {true, true, true, true, false};
    played.mode = PracticeMode::Play;
    played.roundLength = 5;
    open(5, played);
    start();
    click(window->questionPage().giveUpButton());
    click(window->questionPage().nextButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !settings->changesWaiting(); }, 30000));
    const ToolSettings file;
    EXPECT_EQ(file.practiceCards(), shared);
    EXPECT_EQ(file.practiceCards("sight"), shared);
    EXPECT_EQ(file.practiceCards("ear"), "questions 0\n");
    CardDeck expected = parseDeck(shared);
    expected.record(ChordSelection{4, false, false, false, 0}, false);
    EXPECT_EQ(parseDeck(file.practiceCards("play")), expected);
}

TEST_F(StoredPracticeTest, TheStatisticsCountTheStoredCardsByKindAndKey) {
    open(5);
    click(window->choiceStatisticsButton());
    const QTableWidget& tallies = window->statisticsPage().tallyTable();
    std::set<std::string> rows;
    for (int row = 0; row < tallies.rowCount(); ++row) {
        rows.insert(tallies.item(row, 0)->text().toStdString() + ": " +
                    tallies.item(row, 1)->text().toStdString());
    }
    for (const char* row : {"Art Dur: 0 / 1", "Art m7: 1 / 1", "Art maj7: 0 / 1",
                            "Grundton Dis/Es: 0 / 1", "Grundton Cis/Des: 1 / 1",
                            "Grundton Ais/B: 0 / 1", "3. Umkehrung: 0 / 1", "Alle: 1 / 3"}) {
        EXPECT_EQ(rows.count(row), 1U) << row;
    }
    // The rounds in the order the choice page (and the end page) lists them, the newest first.
    const QTableWidget& rounds = window->statisticsPage().roundsTable();
    const std::vector<std::string> listed = test::itemsOf(window->choiceHistoryList());
    ASSERT_EQ(rounds.rowCount(), 2);
    ASSERT_EQ(listed.size(), 2U);
    for (int row = 0; row < rounds.rowCount(); ++row) {
        const std::string when = rounds.item(row, 0)->text().toStdString();
        EXPECT_EQ(listed[static_cast<std::size_t>(row)].rfind(when + " – ", 0), 0U)
            << when << " beside " << listed[static_cast<std::size_t>(row)];
    }
}

} // namespace
} // namespace klanglupe

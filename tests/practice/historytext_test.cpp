// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/historytext.h"

#include "practice/choicesummary.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klanglupe {
namespace {

// Checks the texts of the history: the stored time, its German display, and the entry line that
// joins time, score and summary of the choice. storedWhen writes the form that historyWhenText
// reads, and one test chains the two so that they cannot drift apart. historyEntryText is checked
// for a normal round and for a retake, which words the round length differently.
struct WhenCase {
    const char* name;
    std::string stored;
    const char* shown;
};

void PrintTo(const WhenCase& row, std::ostream* os) {
    *os << row.name;
}

// Two exact forms are turned into German dates, with and without a time. Other text is shown as it
// was stored, so an entry that cannot be read still shows something.
const WhenCase Whens[] = {
    {"DateAndTime", "2026-12-20T18:05", "20.12.2026, 18:05"},
    {"DateAloneAsStoredBefore", "2026-12-20", "20.12.2026"},
    {"Empty", "", ""},
    {"WithSeconds", "2026-12-20T18:05:09", "2026-12-20T18:05:09"},
    {"LettersForDigits", "2026-1x-20", "2026-1x-20"},
    {"CutShort", "2026-12-20T18:0", "2026-12-20T18:0"},
    {"OtherText", "gestern", "gestern"},
};

class HistoryWhen : public ::testing::TestWithParam<WhenCase> {};

TEST_P(HistoryWhen, ReadsAsTheLearnerReadsIt) {
    EXPECT_EQ(historyWhenText(GetParam().stored), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Stored, HistoryWhen, ::testing::ValuesIn(Whens), RowName{});

TEST(StoredWhen, IsTheFormHistoryWhenReadsAndClampsItsNumbers) {
    EXPECT_EQ(storedWhen(2026, 12, 20, 18, 5), "2026-12-20T18:05");
    EXPECT_EQ(storedWhen(7, 1, 2, 3, 4), "0007-01-02T03:04");
    // Each number is clamped by itself: the year -5 becomes 0000, month 0 becomes 01, day 99
    // becomes 31, hour -1 becomes 00 and minute 75 becomes 59. This keeps the fixed width that
    // reading it back depends on.
    EXPECT_EQ(storedWhen(-5, 0, 99, -1, 75), "0000-01-31T00:59");
    EXPECT_EQ(historyWhenText(storedWhen(123456, 13, 0, 24, 60)), "01.12.9999, 23:59");
}

TEST(HistoryEntry, NamesWhenTheScoreAndTheChoice) {
    const ScoreEntry entry{"2026-12-20T18:05", PracticeChoice{}, 7, 10};
    EXPECT_EQ(historyEntryText(entry),
              "20.12.2026, 18:05 – 7 von 10 richtig – " + choiceSummary(PracticeChoice{}));
    EXPECT_EQ(scoreText(0, 5), "0 von 5 richtig");
}

TEST(HistoryEntry, OfARetakeNamesItsQuestionsForTheRoundLength) {
    ScoreEntry entry{"2026-12-20T18:05", PracticeChoice{}, 3, 3};
    // Turns the same kind of entry into a retake: its total then stands where the round length of
    // the choice would be.
    entry.retake = true;
    EXPECT_EQ(historyEntryText(entry),
              "20.12.2026, 18:05 – 3 von 3 richtig – Alle Töne; Dur, Moll; Dreiklänge; "
              "Grundakkord, 1.Umkehrung, 2.Umkehrung; Wiederholung von 3 verpassten Fragen; Sehen");
    entry.right = 0;
    entry.total = 1;
    // The choice still holds the default length 10, which must not show for a retake of one
    // question. A single question also takes its own wording without a number.
    EXPECT_EQ(historyEntryText(entry).find("10 Fragen"), std::string::npos);
    EXPECT_NE(historyEntryText(entry).find("; Wiederholung einer verpassten Frage; "),
              std::string::npos);
}

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/scorehistory.h"

#include "practice/choicestorage.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {

// Found by GoogleTest through the type's namespace.
void PrintTo(const ScoreEntry& e, std::ostream* os) {
    *os << "{'" << visible(e.date) << "' " << serializeChoice(e.choice) << " " << e.right << "/"
        << e.total << (e.retake ? " retake" : "") << "}";
}

namespace {

// The choice's round length follows the total only for 5; any other total gets 10, so
// entry("Grüße", 3, 20) pairs a length of 10 with a total of 20. The retake mark is left out of
// the initializer and keeps its default.
ScoreEntry entry(std::string date, int right, int total) {
    PracticeChoice choice;
    choice.roots = RootSet::WhiteKeys;
    choice.roundLength = total == 5 ? 5 : 10;
    return {std::move(date), choice, right, total};
}

TEST(ScoreHistory, RoundTripsAnyDateText) {
    // The dates hold what the format itself uses: the field separator, the line break and the
    // percent sign of escapes. The literal %41 has to come back as three characters, not as an A.
    // Other control characters, non-ASCII letters and an empty date must survive as well, and so
    // must a score of 0 and one equal to its total.
    const std::vector<ScoreEntry> history = {
        entry("2026-12-20T11:05:00+01:00", 4, 5),
        entry("", 0, 10),
        entry("a|b%41%c\nd\re\tf\x7f", 10, 10),
        entry("Grüße", 3, 20),
    };
    const std::string text = serializeHistory(history);
    EXPECT_EQ(parseHistory(text), history) << text;
}

// Pins the line's layout: date, choice, right and total, closed by a line break, with no fifth
// field for an ordinary round. The choice part comes from serializeChoice, so this test does not
// depend on how a choice is written.
TEST(ScoreHistory, OfTheDefaultChoiceIsThisText) {
    const std::vector<ScoreEntry> history = {{"2026-12-20", PracticeChoice{}, 7, 10}};
    EXPECT_EQ(serializeHistory(history),
              "2026-12-20|" + serializeChoice(PracticeChoice{}) + "|7|10\n");
}

ScoreEntry retakeEntry(std::string date, int right, int total) {
    ScoreEntry retake = entry(std::move(date), right, total);
    retake.retake = true;
    return retake;
}

TEST(ScoreHistory, KeepsARetakeAsOne) {
    // A retake of 3 missed questions out of a round of 10: the choice still says 10.
    const std::vector<ScoreEntry> history = {entry("2026-12-20T18:05", 7, 10),
                                             retakeEntry("2026-12-20T18:07", 3, 3)};
    const std::string text = serializeHistory(history);
    // Skips the first line, the ordinary round, to compare the retake's line alone. The mark is a
    // fifth field after the total.
    EXPECT_EQ(text.substr(text.find('\n') + 1),
              "2026-12-20T18:07|" + serializeChoice(history[1].choice) + "|3|3|retake\n");
    EXPECT_EQ(parseHistory(text), history) << text;
}

// Lines as the history was kept before retakes were marked: each a round of its own.
TEST(ScoreHistory, ReadsTheHistoryKeptBeforeRetakesWereMarked) {
    // Written out in full instead of built with serializeChoice, so that a change to the choice's
    // text shows up here as stored histories that no longer read the same.
    const std::string kept =
        "2026-12-19|roots=all;major=1;minor=1;triads=1;sevenths=0;majorSevenths=0;"
        "inversions=1110;length=10;mode=see|8|10\n"
        "2026-12-20T18:05|roots=all;major=1;minor=1;triads=1;sevenths=1;majorSevenths=1;"
        "inversions=1111;length=5;mode=play|3|5\n";
    const std::vector<ScoreEntry> history = parseHistory(kept);
    // Has to end the test on a wrong size, as the lines below index both entries.
    ASSERT_EQ(history.size(), 2U);
    EXPECT_EQ(history[0].right, 8);
    EXPECT_EQ(history[1].total, 5);
    EXPECT_FALSE(history[0].retake || history[1].retake);
    EXPECT_EQ(serializeHistory(history), kept) << "written back as it was";
}

// The number in the date makes each entry distinct, and i % 6 keeps the right answers within 0 to
// 5, never above the total of 5. Since an entry depends on its number alone, numbered(5, 20)
// equals the last 20 entries of numbered(0, 25).
std::vector<ScoreEntry> numbered(int first, int count) {
    std::vector<ScoreEntry> entries;
    for (int i = first; i < first + count; ++i) {
        entries.push_back(entry("day " + std::to_string(i), i % 6, 5));
    }
    return entries;
}

TEST(ScoreHistory, KeepsTheNewestEntries) {
    std::vector<ScoreEntry> history;
    // The returned vector lives until the loop ends, so its entries may be moved from. Of days 0
    // to 24, the five oldest fall out at the front and days 5 to 24 stay in order.
    for (ScoreEntry& added : numbered(0, 25)) {
        addScore(history, std::move(added));
    }
    EXPECT_EQ(history, numbered(5, 20));
    // Text with more lines than that, written by hand or by a later version, is cut the same way.
    EXPECT_EQ(parseHistory(serializeHistory(numbered(0, 25))), numbered(5, 20));
}

TEST(ScoreHistory, StoredGetsTheScoresOfBothInstances) {
    // Both instances read the same two entries; each stores its round on what is stored then.
    const std::string stored = serializeHistory({entry("day 1", 1, 5), entry("day 2", 2, 5)});
    const std::vector<ScoreEntry> first = {entry("first", 3, 5)};
    const std::vector<ScoreEntry> second = {entry("second", 4, 10)};
    // The inner result is the stored text the outer call starts from, so the second instance adds
    // to the first one's round instead of overwriting it.
    const std::string afterBoth =
        addScoresToStoredHistory(addScoresToStoredHistory(stored, first), second);
    EXPECT_EQ(parseHistory(afterBoth),
              (std::vector<ScoreEntry>{entry("day 1", 1, 5), entry("day 2", 2, 5),
                                       entry("first", 3, 5), entry("second", 4, 10)}));
    // The newest ScoreHistoryLength stay, and garbage stored meanwhile costs nothing new.
    EXPECT_EQ(parseHistory(addScoresToStoredHistory(serializeHistory(numbered(0, 20)), first)), [] {
        // Days 0 to 19 already fill the history. One more score pushes out day 0, which leaves
        // days 1 to 19 and the new entry, 20 again.
        std::vector<ScoreEntry> kept = numbered(1, 19);
        kept.push_back(entry("first", 3, 5));
        return kept;
    }());
    // An unreadable stored text counts as an empty history: the new score is still stored, alone.
    EXPECT_EQ(parseHistory(addScoresToStoredHistory("\xff|garbage", first)), first);
}

// The line is given without its line break, because the test adds one where it needs it.
struct BadLineCase {
    const char* name;
    std::string line;
};

// Printing the name alone keeps the control characters and invalid bytes of some rows out of the
// test output.
void PrintTo(const BadLineCase& row, std::ostream* os) {
    *os << row.name;
}

// A valid choice, so that a row using it is refused for its own defect and not for the choice. It
// must stay above BadLines, which is built from it in order of definition.
const std::string Choice = serializeChoice(PracticeChoice{});

// Most rows differ from a good line in one point. The limits are tried one step outside: 6 right
// of 5, and a total of 21 where 20 is accepted above. In EscapeOfPlainLetter the escape is well
// formed but stands for an A, which needs none. CarriageReturnAtEnd leaves the total as 5 followed
// by a stray character, which is not a number.
const BadLineCase BadLines[] = {
    {"Empty", ""},
    {"Garbage", "\x01\xfe\xff"},
    {"ThreeFields", "2026|" + Choice + "|3"},
    {"FiveFields", "2026|" + Choice + "|3|5|5"},
    {"RetakeMarkMisspelt", "2026|" + Choice + "|3|3|Retake"},
    {"RetakeMarkEmpty", "2026|" + Choice + "|3|3|"},
    {"SixFields", "2026|" + Choice + "|3|3|retake|retake"},
    {"BadChoice", "2026|roots=all|3|5"},
    {"RightAboveTotal", "2026|" + Choice + "|6|5"},
    {"NegativeRight", "2026|" + Choice + "|-1|5"},
    {"NoQuestions", "2026|" + Choice + "|0|0"},
    {"LongerThanAnyRound", "2026|" + Choice + "|3|21"},
    {"CountTooLarge", "2026|" + Choice + "|3|99999999999999999999"},
    {"CountWithPlus", "2026|" + Choice + "|+3|5"},
    {"CountWithSpace", "2026|" + Choice + "| 3|5"},
    {"CountEmpty", "2026|" + Choice + "||5"},
    {"CarriageReturnAtEnd", "2026|" + Choice + "|3|5\r"},
    {"EscapeCutShort", "2026%4|" + Choice + "|3|5"},
    {"EscapeNotHex", "2026%zz|" + Choice + "|3|5"},
    {"EscapeOfPlainLetter", "2026%41|" + Choice + "|3|5"},
    {"ControlCharacterInDate", "20\t26|" + Choice + "|3|5"},
};

class BadHistoryLine : public ::testing::TestWithParam<BadLineCase> {};

TEST_P(BadHistoryLine, IsDroppedAndTheOthersKept) {
    const std::vector<ScoreEntry> good = {entry("before", 1, 5), entry("after", 2, 10)};
    // The bad line stands between two good ones, so the test shows both that reading goes on after
    // it and that the entry before it is not lost.
    const std::string text =
        serializeHistory({good[0]}) + GetParam().line + "\n" + serializeHistory({good[1]});
    EXPECT_EQ(parseHistory(text), good);
    // Here the line is also the last one and has no line break, which must not make it acceptable.
    EXPECT_TRUE(parseHistory(GetParam().line).empty());
}

INSTANTIATE_TEST_SUITE_P(Lines, BadHistoryLine, ::testing::ValuesIn(BadLines), RowName{});

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/carddeck.h"

#include "chord/everychordselection.h"
#include "practice/splitmix64.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {

// Stands in klanglupe and not in the unnamed namespace below, since argument-dependent lookup from
// inside GoogleTest would not find it there.
void PrintTo(const CardState& s, std::ostream* os) {
    *os << "{box " << s.box << " due " << s.due << " asked " << s.asked << " right " << s.right
        << "}";
}

namespace {

// Fields are root (1 is C, 12 is H), minor, seventh, majorSeventh and inversion. In the stored
// text these three chords read "8 7 2", "1 dur 0" and "12 mmaj7 3".
const ChordSelection G7SecondInversion{8, false, true, false, 2};
const ChordSelection CMajor{1, false, false, false, 0};
const ChordSelection HMinorMajorSeventhThird{12, true, true, true, 3};

TEST(CardIndex, IsThePositionInEveryChordSelection) {
    constexpr auto cards = everyChordSelection();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cardIndex(cards[i]), i);
    }
}

struct NoCardCase {
    const char* name;
    ChordSelection selection;
};

void PrintTo(const NoCardCase& row, std::ostream* os) {
    *os << row.name;
}

// Each row breaks one rule: the root lies within 1 to 12, a triad's inversion within 0 to 2, a
// seventh chord's within 0 to 3. The unset values NoRoot and NoInversion are no cards either.
const NoCardCase NoCards[] = {
    {"NoRoot", {NoRoot, false, false, false, 0}},
    {"RootThirteen", {13, false, false, false, 0}},
    {"NoInversion", {1, false, false, false, NoInversion}},
    {"TriadThirdInversion", {1, false, false, false, 3}},
    {"InversionFour", {1, false, true, false, 4}},
};

class NoCard : public ::testing::TestWithParam<NoCardCase> {};

TEST_P(NoCard, HasNoIndexAndIsNeverRecorded) {
    EXPECT_EQ(cardIndex(GetParam().selection), std::nullopt);
    CardDeck deck;
    deck.record(GetParam().selection, true);
    // Recording such a selection must leave the deck equal to a fresh one, instead of adding a
    // card or failing.
    EXPECT_EQ(deck, CardDeck{});
}

INSTANTIATE_TEST_SUITE_P(Selections, NoCard, ::testing::ValuesIn(NoCards), RowName{});

TEST(CardIndex, IgnoresTheMajorSeventhFlagOfATriad) {
    // Both spellings of a triad must share one card, or its answers would be split over two states
    // depending on a flag that means nothing for it.
    EXPECT_EQ(cardIndex({1, false, false, true, 1}), cardIndex({1, false, false, false, 1}));
}

// One card answered in turn; after each answer its state.
struct RecordCase {
    const char* name;
    std::vector<bool> answers;
    // In the order box, due, asked, right. Due is a question count, not a time: the count at the
    // last answer plus a gap.
    CardState after;
};

void PrintTo(const RecordCase& row, std::ostream* os) {
    *os << row.name;
}

// A right answer moves the card up one box and adds that box's gap; a miss sends it to box 0 and
// adds MissedCardGap. In MissAfterRightsBackToBoxZero the miss is question 3, so due is 3 +
// MissedCardGap, while the two earlier rights stay counted. TopBoxStays gives more right answers
// than there are boxes to climb.
const RecordCase Records[] = {
    {"RightOnceIntoBoxOne", {true}, {1, 1 + CardBoxGaps[1], 1, 1}},
    {"MissedComesBackSoon", {false}, {0, 1 + MissedCardGap, 1, 0}},
    {"RightThriceLaterAndLater", {true, true, true}, {3, 3 + CardBoxGaps[3], 3, 3}},
    {"MissAfterRightsBackToBoxZero", {true, true, false}, {0, 3 + MissedCardGap, 3, 2}},
    {"RightAfterMissIntoBoxOne", {false, true}, {1, 2 + CardBoxGaps[1], 2, 1}},
    {"TopBoxStays",
     {true, true, true, true, true, true, true},
     {MaxCardBox, 7 + CardBoxGaps[MaxCardBox], 7, 7}},
};

class RecordedCard : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordedCard, MovesThroughTheBoxes) {
    CardDeck deck;
    for (const bool right : GetParam().answers) {
        deck.record(G7SecondInversion, right);
    }
    EXPECT_EQ(deck.state(G7SecondInversion), GetParam().after);
    // The question count is the deck's clock and advances by one with each recorded answer, right
    // or wrong.
    EXPECT_EQ(deck.questionCount(), static_cast<std::int64_t>(GetParam().answers.size()));
    EXPECT_EQ(deck.state(CMajor), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Answers, RecordedCard, ::testing::ValuesIn(Records), RowName{});

TEST(CardGaps, GrowWithEveryBox) {
    for (std::size_t box = 1; box < CardBoxGaps.size(); ++box) {
        // Strictly greater: two boxes with equal gaps would fail too.
        EXPECT_GT(CardBoxGaps[box], CardBoxGaps[box - 1]) << "box " << box;
    }
}

// The G7 card goes through boxes 1, 0, 1 and 2 in questions 1 to 4. The C major card is missed in
// question 5, and the last card enters box 1 in question 6.
CardDeck sampleDeck() {
    CardDeck deck;
    for (const bool right : {true, false, true, true}) {
        deck.record(G7SecondInversion, right);
    }
    deck.record(CMajor, false);
    deck.record(HMinorMajorSeventhThird, true);
    return deck;
}

TEST(DeckText, IsThisAndReadsBackAsTheSameDeck) {
    const std::string text = serializeDeck(sampleDeck());
    // Cards stand in the order of cardIndex, not of recording, so C major comes first. After root,
    // kind and inversion follow box, due, asked and right: "2 16 4 3" is box 2, due at question
    // 16, asked 4 times, right 3 times. C major, missed at question 5, is due at 7.
    EXPECT_EQ(text, "questions 6\n"
                    "card 1 dur 0 0 7 1 0\n"
                    "card 8 7 2 2 16 4 3\n"
                    "card 12 mmaj7 3 1 10 1 1\n");
    EXPECT_EQ(parseDeck(text), sampleDeck());
    EXPECT_EQ(serializeDeck(CardDeck{}), "questions 0\n");
}

struct BadDeckLineCase {
    const char* name;
    std::string line;
};

void PrintTo(const BadDeckLineCase& row, std::ostream* os) {
    *os << row.name;
}

// Most rows change one thing in the good line "card 8 7 2 2 16 4 3". The parser is strict about
// form (single blanks, no leading zeros, exact case) and about sense (right not above asked, asked
// at least once, box not above the top). The two count rows differ: the first number does not fit
// in 64 bits, the second does but is one above the accepted limit of 1000000000000.
const BadDeckLineCase BadDeckLines[] = {
    {"Empty", ""},
    {"Garbage", "\x01\xfe\xff"},
    {"UnknownWord", "deck 8 7 2 2 16 4 3"},
    {"FieldMissing", "card 8 7 2 2 16 4"},
    {"FieldTooMany", "card 8 7 2 2 16 4 3 1"},
    {"TwoBlanks", "card 8  7 2 2 16 4 3"},
    {"TrailingBlank", "card 8 7 2 2 16 4 3 "},
    {"CarriageReturnAtEnd", "card 8 7 2 2 16 4 3\r"},
    {"UnknownKind", "card 8 9 2 2 16 4 3"},
    {"KindInCapitals", "card 8 Dur 2 2 16 4 3"},
    {"RootZero", "card 0 7 2 2 16 4 3"},
    {"RootThirteen", "card 13 7 2 2 16 4 3"},
    {"TriadThirdInversion", "card 8 dur 3 2 16 4 3"},
    {"BoxAboveTop", "card 8 7 2 6 16 4 3"},
    {"RightAboveAsked", "card 8 7 2 2 16 4 5"},
    {"NeverAsked", "card 8 7 2 0 0 0 0"},
    {"NegativeDue", "card 8 7 2 2 -16 4 3"},
    {"LeadingZero", "card 08 7 2 2 16 4 3"},
    {"CountTooLarge", "card 8 7 2 2 16 99999999999999999999 3"},
    {"CountAboveTheLimit", "card 8 7 2 2 16 1000000000001 3"},
};

class BadDeckLine : public ::testing::TestWithParam<BadDeckLineCase> {};

TEST_P(BadDeckLine, IsDroppedAndTheOthersKept) {
    const std::string text = serializeDeck(sampleDeck());
    // The bad line goes directly before the good line of the same card. As the first line of a
    // card counts, a bad line wrongly accepted for that card would displace the good one and
    // change the deck.
    const std::size_t secondCard = text.find("card 8");
    const std::string withBadLine =
        text.substr(0, secondCard) + GetParam().line + "\n" + text.substr(secondCard);
    EXPECT_EQ(parseDeck(withBadLine), sampleDeck());
    EXPECT_EQ(parseDeck(GetParam().line), CardDeck{});
}

INSTANTIATE_TEST_SUITE_P(Lines, BadDeckLine, ::testing::ValuesIn(BadDeckLines), RowName{});

TEST(DeckText, CutShortKeepsTheWholeLinesBeforeTheCut) {
    const std::string text = serializeDeck(sampleDeck());
    const std::string cut = text.substr(0, text.find("card 12") + 10); // "card 12 mm"
    // The unfinished last line is dropped as a whole, so the cut text must read like the text that
    // ends just before "card 12".
    EXPECT_EQ(parseDeck(cut), parseDeck(text.substr(0, text.find("card 12"))));
    EXPECT_EQ(parseDeck(cut).state(G7SecondInversion), sampleDeck().state(G7SecondInversion));
    EXPECT_EQ(parseDeck(cut).state(HMinorMajorSeventhThird), std::nullopt);
}

TEST(DeckText, TheFirstLineOfACardAndOfTheCountCounts) {
    // The repeated lines are well formed, so they are ignored only because they come second: the
    // count stays 6, not 9, and the card keeps box 0 and due 7, not box 5 and due 400.
    const CardDeck deck = parseDeck("questions 6\nquestions 9\ncard 1 dur 0 0 7 1 0\n"
                                    "card 1 dur 0 5 400 9 9\n");
    EXPECT_EQ(deck.questionCount(), 6);
    EXPECT_EQ(deck.state(CMajor), (CardState{0, 7, 1, 0}));
}

TEST(DeckText, ADueCountTooFarAheadIsBroughtBack) {
    const CardDeck deck = parseDeck("questions 10\ncard 1 dur 0 5 999999999999 9 9\n");
    // The latest due a card can get by being answered now is the clock plus the largest gap, so a
    // stored due beyond that is cut to it. Otherwise the card would practically never come up
    // again.
    EXPECT_EQ(deck.state(CMajor)->due, 10 + CardBoxGaps.back());
    // Without a count the clock is 0.
    EXPECT_EQ(parseDeck("card 1 dur 0 1 3 1 1\n").questionCount(), 0);
}

TEST(DeckText, HugeGarbageGivesTheDeckOfItsGoodLines) {
    // One line of four million characters, then the good deck, a million empty lines, and a last
    // line of blanks with an incomplete card and no newline.
    std::string text(4'000'000, 'x');
    text += '\n';
    text += serializeDeck(sampleDeck());
    text += std::string(1'000'000, '\n');
    text += std::string(500'000, ' ') + "card 8 7";
    EXPECT_EQ(parseDeck(text), sampleDeck());
}

TEST(DeckText, AnyTextReadsAsADeckThatSurvivesItsOwnText) {
    // Stored texts damaged at random: bytes changed, dropped and doubled.
    const std::string good = serializeDeck(sampleDeck()) + "card 3 m7 1 4 9 7 5\n";
    // The fixed seed gives the same damaged texts on each run, so a failure can be repeated.
    SplitMix64 random(2026);
    for (int round = 0; round < 2000; ++round) {
        std::string text = good;
        for (int damage = 0; damage < 1 + round % 8; ++damage) {
            // The text cannot become empty here: a round does at most 8 damages of at most 5
            // erased bytes each, and the good text is more than twice as long as those 40 bytes.
            const auto at = static_cast<std::size_t>(random.below(text.size()));
            switch (random.below(3)) {
            case 0:
                text[at] = static_cast<char>(random.below(256));
                break;
            case 1:
                text.erase(at, 1 + random.below(5));
                break;
            default:
                text.insert(at, text.substr(at, 1 + random.below(12)));
                break;
            }
        }
        const CardDeck deck = parseDeck(text);
        // The deck is compared, not the text: parsing may drop lines or bring a due count back,
        // but what it yields must then survive writing and reading unchanged.
        ASSERT_EQ(parseDeck(serializeDeck(deck)), deck) << text;
        CardDeck answered = deck; // and goes on from there
        answered.record(CMajor, true);
        ASSERT_EQ(parseDeck(serializeDeck(answered)), answered) << text;
    }
}

TEST(DeckCounts, SaturateInsteadOfOverflowing) {
    // All counts start at the highest value the parser accepts. One more right answer moves the
    // card from box 2 to 3, while clock, due, asked and right stay at MaxCardCount. If one went
    // above it, the card's line would be dropped on the next read.
    CardDeck deck = parseDeck("questions 1000000000000\ncard 1 dur 0 2 1000000000000 "
                              "1000000000000 1000000000000\n");
    deck.record(CMajor, true);
    EXPECT_EQ(deck.questionCount(), MaxCardCount);
    EXPECT_EQ(deck.state(CMajor), (CardState{3, MaxCardCount, MaxCardCount, MaxCardCount}));
    EXPECT_EQ(parseDeck(serializeDeck(deck)), deck);
}

TEST(StoredDeck, GetsTheAnswersOfBothInstances) {
    // Both instances read the empty deck; the first stores its answers, then the second adds its
    // own to what is stored by then.
    const std::vector<CardAnswer> first = {{CMajor, true}, {G7SecondInversion, false}};
    const std::vector<CardAnswer> second = {{CMajor, false}, {CMajor, true}};
    const std::string afterFirst = addAnswersToStoredDeck("", first);
    // The second call gets the text the first one stored, not the empty deck its instance started
    // from; otherwise the first two answers would be lost.
    const CardDeck both = parseDeck(addAnswersToStoredDeck(afterFirst, second));
    EXPECT_EQ(both.questionCount(), 4);
    // C major is right in question 1, missed in 3 and right in 4: back in box 0 after the miss,
    // then in box 1, asked 3 times, right twice, due counted from 4.
    EXPECT_EQ(both.state(CMajor), (CardState{1, 4 + CardBoxGaps[1], 3, 2}));
    EXPECT_EQ(both.state(G7SecondInversion), (CardState{0, 2 + MissedCardGap, 1, 0}));
    // Garbage stored meanwhile loses nothing of the new answers.
    EXPECT_EQ(parseDeck(addAnswersToStoredDeck("\xff garbage", first)).questionCount(), 2);
}

} // namespace
} // namespace klanglupe

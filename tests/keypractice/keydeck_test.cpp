// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/keydeck.h"
#include "keypractice/keyquestions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

TEST(KeyDeck, ReadsBackWhatItWritesAndDropsWhatItNeverWrites) {
    KeyDeck deck;
    deck.record("Es-Dur 2", true);
    deck.record("fis-Moll 0", false);
    deck.record("Es-Dur 2", true);
    deck.record("", true);     // no card
    deck.record("a\nb", true); // no card
    EXPECT_EQ(parseKeyDeck(serializeKeyDeck(deck)), deck);
    EXPECT_EQ(deck.questionCount(), 3);
    const CardState state = deck.state("Es-Dur 2").value_or(CardState{});
    EXPECT_EQ(state.asked, 2);
    EXPECT_EQ(state.right, 2);
    EXPECT_EQ(state.box, 2);

    const KeyDeck read = parseKeyDeck("questions 7\n"
                                      "card 1 9 1 1 C-Dur 1\n"
                                      "card 1 9 1 1 C-Dur 1\n" // a second line of a card
                                      "card 0 3 1 2 C-Dur 2\n" // more right than asked
                                      "card 9 3 1 1 C-Dur 3\n" // no such box
                                      "card 1 -3 1 1 C-Dur 0\n"
                                      "card 1 99999 1 1 G-Dur 0\n" // due far beyond any gap
                                      "questions 8\n"
                                      "garbage\n");
    EXPECT_EQ(read.questionCount(), 7);
    EXPECT_EQ(read.cards().size(), 2U);
    EXPECT_EQ(read.state("G-Dur 0").value_or(CardState{}).due, 7 + CardBoxGaps.back());
}

// Two running instances each store a round: both rounds' answers are kept.
TEST(KeyDeck, AnswersAreAddedToWhatAnotherInstanceStored) {
    const std::string first = addAnswersToStoredKeyDeck("", {{{"C-Dur 0", true}}});
    const std::string both = addAnswersToStoredKeyDeck(first, {{{"C-Dur 0", false}}});
    const KeyDeck deck = parseKeyDeck(both);
    EXPECT_EQ(deck.questionCount(), 2);
    EXPECT_EQ(deck.state("C-Dur 0").value_or(CardState{}).asked, 2);
    EXPECT_EQ(deck.state("C-Dur 0").value_or(CardState{}).box, 0);
}

// Every chosen card is asked before one comes twice, keys interleaved; a missed card comes back
// within the next few questions; the same seed and answers give the same questions.
TEST(KeySchedule, CoversTheCardsAndBringsBackAMissedOne) {
    const std::vector<std::string> cards = keyCardNames(KeyFamily::All, {0, 1, 2, 3});
    ASSERT_EQ(cards.size(), 120U);
    KeySchedule schedule(KeyDeck{}, cards, 5);
    schedule.beginRound();
    std::set<std::string> asked;
    std::vector<std::string> order;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const std::string card = schedule.next().value_or("");
        asked.insert(card);
        order.push_back(card);
        schedule.record(card, true);
    }
    EXPECT_EQ(asked.size(), cards.size());
    EXPECT_NE(order[0].substr(0, order[0].find(' ')), order[1].substr(0, order[1].find(' ')))
        << "the draw is not in the table's order";

    schedule.beginRound();
    const std::string missed = schedule.next().value_or("");
    schedule.record(missed, false);
    bool back = false;
    for (int i = 0; i < MissedCardGap + 2 && !back; ++i) {
        const std::string card = schedule.next().value_or("");
        back = card == missed;
        schedule.record(card, true);
    }
    EXPECT_FALSE(back) << "a round asks no card twice while others are due";
    schedule.beginRound();
    EXPECT_EQ(schedule.next(), missed) << "the missed card is due first in the next round";

    KeySchedule again(KeyDeck{}, cards, 5);
    again.beginRound();
    EXPECT_EQ(again.next(), order[0]);
    EXPECT_EQ(KeySchedule(KeyDeck{}, {}, 5).next(), std::nullopt);
}

} // namespace
} // namespace klanglupe

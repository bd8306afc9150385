// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/modedecks.h"

#include "practice/carddeck.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// The one deck kept for every way of asking, as the tool stored it: two cards any way asks and
// one of a further kind, which only Spielen asks.
const std::string SharedWithPlayed = "questions 40\n"
                                     "card 2 m7 1 1 6 1 1\n"
                                     "card 4 dur 0 0 3 1 0\n"
                                     "card 1 diminished 0 2 50 2 2\n";
const std::string SharedBasic = "questions 40\n"
                                "card 2 m7 1 1 6 1 1\n"
                                "card 4 dur 0 0 3 1 0\n";
const std::string NoCards = "questions 0\n";

struct InheritCase {
    const char* name;
    std::string shared;
    std::vector<PracticeMode> rounds;   // the kept rounds' ways of asking
    std::string sight, ear, play, read; // what each deck takes over
};

void PrintTo(const InheritCase& row, std::ostream* os) {
    *os << row.name;
}

using enum PracticeMode;
const InheritCase Inherits[] = {
    {"NoRoundKeptGoesToSehen", SharedBasic, {}, SharedBasic, NoCards, NoCards, NoCards},
    {"AFurtherKindWasPlayed",
     SharedWithPlayed,
     {},
     SharedBasic,
     NoCards,
     SharedWithPlayed,
     NoCards},
    {"SeenRounds", SharedWithPlayed, {See, See}, SharedBasic, NoCards, SharedWithPlayed, NoCards},
    {"HeardRoundsOnly", SharedBasic, {Hear}, NoCards, SharedBasic, NoCards, NoCards},
    {"SeenAndHeardIsBySight", SharedBasic, {Both}, SharedBasic, NoCards, NoCards, NoCards},
    {"PlayedRoundsOnly", SharedBasic, {Play, Play}, NoCards, NoCards, SharedBasic, NoCards},
    {"EveryWay",
     SharedWithPlayed,
     {Hear, Play, See},
     SharedBasic,
     SharedBasic,
     SharedWithPlayed,
     NoCards},
    // A round read from the staff: the reading deck takes the cards it can ask, the six kinds.
    {"ReadRounds", SharedWithPlayed, {Read}, NoCards, NoCards, SharedWithPlayed, SharedBasic},
    // Nothing to hand on: no deck is settled from it.
    {"NoSharedDeck", "", {See}, "", "", "", ""},
    {"SharedDeckWithoutCards", "questions 12\n", {Hear}, "", "", "", ""},
    {"Garbage", "\xff card card\n", {}, "", "", "", ""},
};

class InheritedDeck : public testing::TestWithParam<InheritCase> {};

TEST_P(InheritedDeck, GoesToTheWaysItMostLikelyServed) {
    const InheritCase& row = GetParam();
    std::vector<ScoreEntry> history;
    for (const PracticeMode mode : row.rounds) {
        PracticeChoice choice;
        choice.mode = mode;
        history.push_back({"2026-12-20T18:05", choice, 3, 10});
    }
    EXPECT_EQ(inheritedDeck(row.shared, DeckKind::Sight, history), row.sight);
    EXPECT_EQ(inheritedDeck(row.shared, DeckKind::Ear, history), row.ear);
    EXPECT_EQ(inheritedDeck(row.shared, DeckKind::Play, history), row.play);
    EXPECT_EQ(inheritedDeck(row.shared, DeckKind::Read, history), row.read);
}

INSTANTIATE_TEST_SUITE_P(Decks, InheritedDeck, testing::ValuesIn(Inherits), RowName{});

TEST(DeckKind, EachHasAKeyNameOfItsOwn) {
    EXPECT_EQ(deckName(DeckKind::Sight), "sight");
    EXPECT_EQ(deckName(DeckKind::Ear), "ear");
    EXPECT_EQ(deckName(DeckKind::Play), "play");
    EXPECT_EQ(deckName(DeckKind::Read), "read");
    EXPECT_EQ(deckOf(PracticeMode::Both), DeckKind::Sight);
    EXPECT_EQ(deckOf(PracticeMode::Read), DeckKind::Read);
}

} // namespace
} // namespace klanglupe

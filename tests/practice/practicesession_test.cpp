// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicesession.h"

#include "practice/carddeck.h"
#include "practice/practicechord.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// The stored texts a session writes to, held in memory. `cards` is the deck of the way most of
// these tests ask (the sight deck); the others beside it.
struct MemoryStore {
    std::string cards;
    std::string earCards;
    std::string playCards;
    std::string readCards;
    std::string sharedCards; // as kept before each way of asking kept its own deck
    std::string history;

    std::string& deck(DeckKind kind) {
        switch (kind) {
        case DeckKind::Ear:
            return earCards;
        case DeckKind::Play:
            return playCards;
        case DeckKind::Read:
            return readCards;
        case DeckKind::Sight:
            break;
        }
        return cards;
    }

    PracticeStore store() {
        return {[this](DeckKind kind) { return deck(kind); }, [this] { return history; },
                [this](DeckKind kind, const PracticeStore::Change& change) {
                    return deck(kind) = change(deck(kind));
                },
                [this](const PracticeStore::Change& change) { return history = change(history); },
                [this] { return sharedCards; }};
    }
};

constexpr const char* When = "2026-12-20T18:05";

// What the learner does with one question.
enum class Act { Right, Wrong, GiveUp, Skip, PlayRight, PlayWrong, HandRight };

PracticeChoice choiceOf(PracticeMode mode, int length) {
    PracticeChoice choice;
    choice.sevenths = true;
    choice.inversions = {true, true, true, true, false};
    choice.mode = mode;
    choice.roundLength = length;
    return choice;
}

// Does the act on the session's open question, then "Weiter".
void act(PracticeSession& session, Act what) {
    const ChordSelection asked = session.question().value_or(ChordSelection{});
    ChordSelection wrong = asked;
    wrong.root = asked.root % 12 + 1;
    std::vector<KeyIndex> keys = practiceKeys(asked);
    std::vector<int> hand;
    for (const KeyIndex key : keys) {
        hand.push_back(47 + key + 12); // an octave above the picture's keys, the same chord
    }
    switch (what) {
    case Act::Right:
        ASSERT_TRUE(session.answer(asked)->right());
        break;
    case Act::Wrong:
        ASSERT_FALSE(session.answer(wrong)->right());
        break;
    case Act::GiveUp:
        session.giveUp();
        break;
    case Act::Skip:
        break;
    case Act::PlayRight:
        ASSERT_TRUE(session.playKeys(keys)->right());
        break;
    case Act::PlayWrong:
        keys.pop_back();
        ASSERT_FALSE(session.playKeys(keys)->right());
        break;
    case Act::HandRight:
        ASSERT_TRUE(session.playNotes(hand)->right());
        break;
    }
    EXPECT_EQ(session.questionOpen(), what == Act::Skip) << "settled, unless skipped";
    session.goOn(When);
}

struct RoundCase {
    const char* name;
    PracticeMode mode;
    int length;
    std::vector<Act> acts; // the questions after them skipped by Weiter
    std::vector<QuestionOutcome> outcomes;
};

void PrintTo(const RoundCase& row, std::ostream* os) {
    *os << row.name;
}

constexpr QuestionOutcome Settled = QuestionOutcome::Right;
constexpr QuestionOutcome Missed = QuestionOutcome::Wrong;
constexpr QuestionOutcome GivenUp = QuestionOutcome::GivenUp;

const RoundCase Rounds[] = {
    {"AllRight",
     PracticeMode::See,
     5,
     {Act::Right, Act::Right, Act::Right, Act::Right, Act::Right},
     {Settled, Settled, Settled, Settled, Settled}},
    {"RightWrongGivenUpSkipped",
     PracticeMode::See,
     5,
     {Act::Right, Act::Wrong, Act::GiveUp, Act::Skip},
     {Settled, Missed, GivenUp, GivenUp, GivenUp}},
    {"HeardAndAllMissed",
     PracticeMode::Hear,
     5,
     {Act::Wrong, Act::GiveUp},
     {Missed, GivenUp, GivenUp, GivenUp, GivenUp}},
    {"SpielenOnThePictureAndByHand",
     PracticeMode::Play,
     5,
     {Act::PlayRight, Act::PlayWrong, Act::HandRight, Act::GiveUp, Act::PlayRight},
     {Settled, Missed, Settled, GivenUp, Settled}},
    // Read from the staff: named on the controls or played, on the picture or by hand.
    {"NotenLesenNamedAndPlayed",
     PracticeMode::Read,
     5,
     {Act::Right, Act::PlayRight, Act::HandRight, Act::Wrong, Act::PlayWrong},
     {Settled, Settled, Settled, Missed, Missed}},
};

class SessionRound : public testing::TestWithParam<RoundCase> {};

// A round from "Start" to its end: each question settled once, the cards stored after each
// "Weiter", the score kept once at the end.
TEST_P(SessionRound, SettlesEachQuestionAndKeepsTheScoreAtTheEnd) {
    const RoundCase& row = GetParam();
    MemoryStore memory;
    PracticeSession session(memory.store(), 7);
    session.startRound(choiceOf(row.mode, row.length));
    for (std::size_t i = 0; i < row.acts.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        ASSERT_FALSE(session.finished());
        EXPECT_TRUE(session.questionOpen());
        act(session, row.acts[i]);
        EXPECT_EQ(parseDeck(memory.deck(deckOf(row.mode))).questionCount(),
                  static_cast<std::int64_t>(i + 1))
            << "stored at each Weiter";
        EXPECT_TRUE(session.history().empty() || session.finished());
    }
    while (!session.finished()) {
        session.goOn(When); // the rest skipped
    }
    std::vector<QuestionOutcome> outcomes;
    for (const AskedQuestion& asked : session.round().asked()) {
        outcomes.push_back(asked.outcome);
    }
    EXPECT_EQ(outcomes, row.outcomes);
    int right = 0;
    for (const QuestionOutcome outcome : row.outcomes) {
        right += outcome == Settled ? 1 : 0;
    }
    ASSERT_EQ(session.history().size(), 1U);
    EXPECT_EQ(session.history().front().right, right);
    EXPECT_EQ(session.history().front().total, row.length);
    EXPECT_EQ(session.history().front().date, When);
    EXPECT_EQ(parseHistory(memory.history), session.history()) << "kept in the store";
    session.goOn(When);
    EXPECT_EQ(session.history().size(), 1U) << "a finished round keeps its score once";
}

INSTANTIATE_TEST_SUITE_P(Rounds, SessionRound, testing::ValuesIn(Rounds), RowName{});

TEST(Session, AnAnswerAfterTheFirstChangesNothing) {
    PracticeSession session({}, 3);
    session.startRound(choiceOf(PracticeMode::See, 5));
    const ChordSelection asked = *session.question();
    ChordSelection wrong = asked;
    wrong.inversion = (asked.inversion + 1) % 3;
    EXPECT_FALSE(session.answer(wrong)->right());
    EXPECT_FALSE(session.answer(asked)) << "settled";
    EXPECT_FALSE(session.playKeys(practiceKeys(asked)));
    session.giveUp();
    EXPECT_EQ(session.round().asked().front().outcome, Missed);
}

// "Noch einmal": the missed questions again, in their order; their answers go into the cards as
// well, and the retaken round keeps its own score.
TEST(Session, RetakesTheMissedQuestions) {
    MemoryStore memory;
    PracticeSession session(memory.store(), 11);
    session.startRound(choiceOf(PracticeMode::See, 5));
    const std::vector<Act> acts = {Act::Wrong, Act::Right, Act::GiveUp, Act::Right, Act::Skip};
    for (const Act each : acts) {
        act(session, each);
    }
    const std::vector<ChordSelection> missed = session.round().missed();
    ASSERT_EQ(missed.size(), 3U);
    // A missed card may come back within the round already.
    std::int64_t firstAsked = 0;
    std::int64_t firstRight = 0;
    for (const AskedQuestion& asked : session.round().asked()) {
        firstAsked += asked.question == missed.front() ? 1 : 0;
        firstRight += asked.question == missed.front() && asked.outcome == Settled ? 1 : 0;
    }
    session.retake();
    ASSERT_EQ(session.round().size(), 3U);
    for (const ChordSelection& question : missed) {
        EXPECT_EQ(session.question(), question);
        act(session, Act::Right);
    }
    ASSERT_TRUE(session.finished());
    ASSERT_EQ(session.history().size(), 2U);
    EXPECT_FALSE(session.history().front().retake);
    EXPECT_EQ(session.history().back().right, 3);
    EXPECT_EQ(session.history().back().total, 3);
    EXPECT_TRUE(session.history().back().retake) << "kept as what it is";
    EXPECT_EQ(parseHistory(memory.history), session.history());
    const CardDeck deck = parseDeck(memory.cards);
    EXPECT_EQ(deck.questionCount(), 8);
    EXPECT_EQ(deck.state(missed.front())->asked, firstAsked + 1);
    EXPECT_EQ(deck.state(missed.front())->right, firstRight + 1);
}

// A round all missed brings missed cards back within it; the retake asks each of them once, and
// the next round drawn after it is no retake.
TEST(Session, RetakesACardMissedTwiceOnce) {
    MemoryStore memory;
    PracticeSession session(memory.store(), 5);
    // Seven cards for ten questions.
    PracticeChoice choice = choiceOf(PracticeMode::Hear, 10);
    choice.roots = RootSet::WhiteKeys;
    choice.minor = false;
    choice.sevenths = false;
    choice.inversions = {true, false, false, false, false};
    session.startRound(choice);
    while (!session.finished()) {
        act(session, Act::Wrong);
    }
    std::vector<ChordSelection> distinct;
    for (const ChordSelection& missed : session.round().missed()) {
        if (std::find(distinct.begin(), distinct.end(), missed) == distinct.end()) {
            distinct.push_back(missed);
        }
    }
    ASSERT_LT(distinct.size(), 10U) << "the fixture needs a card asked twice";
    session.retake();
    std::vector<ChordSelection> asked;
    while (!session.finished()) {
        asked.push_back(*session.question());
        act(session, Act::Right);
    }
    EXPECT_EQ(asked, distinct);
    EXPECT_EQ(session.history().back().total, static_cast<int>(distinct.size()));
    EXPECT_TRUE(session.history().back().retake);
    session.startRound(choice);
    while (!session.finished()) {
        act(session, Act::Right);
    }
    EXPECT_FALSE(session.history().back().retake);
}

// Each way of asking keeps its own cards: a round of Sehen answered all right leaves the cards
// of Hören new, and a round of Hören changes nothing of Sehen's.
TEST(Session, KeepsTheCardsOfEachWayOfAskingApart) {
    MemoryStore memory;
    PracticeSession session(memory.store(), 21);
    session.startRound(choiceOf(PracticeMode::See, 5));
    std::vector<ChordSelection> seen;
    while (!session.finished()) {
        seen.push_back(*session.question());
        act(session, Act::Right);
    }
    const std::string sight = memory.cards;
    EXPECT_EQ(parseDeck(sight).questionCount(), 5);
    EXPECT_TRUE(memory.earCards.empty() && memory.playCards.empty());
    for (const ChordSelection& card : seen) {
        EXPECT_FALSE(session.storedDeck(PracticeMode::Hear).state(card)) << "new by ear";
        EXPECT_TRUE(session.storedDeck(PracticeMode::Both).state(card)) << "the picture shown";
    }
    session.startRound(choiceOf(PracticeMode::Hear, 5));
    while (!session.finished()) {
        act(session, Act::Wrong);
    }
    EXPECT_EQ(memory.cards, sight);
    EXPECT_EQ(parseDeck(memory.earCards).questionCount(), 5);
    EXPECT_EQ(session.storedDeck(), parseDeck(memory.earCards)) << "the round's way";
    session.startRound(choiceOf(PracticeMode::Both, 5));
    act(session, Act::Right);
    EXPECT_EQ(parseDeck(memory.cards).questionCount(), 6) << "Sehen und Hören shares Sehen's";
    // Read from the staff, a chord known by its picture on the keys is not yet read.
    const std::string played = memory.playCards;
    session.startRound(choiceOf(PracticeMode::Read, 5));
    for (const ChordSelection& card : seen) {
        EXPECT_FALSE(session.storedDeck().state(card)) << "new on the staff";
    }
    act(session, Act::Right);
    EXPECT_EQ(parseDeck(memory.readCards).questionCount(), 1);
    EXPECT_EQ(parseDeck(memory.cards).questionCount(), 6);
    EXPECT_EQ(memory.playCards, played);
}

// Cards kept before each way of asking had its own: the way they served goes on from them, the
// first answers stored settle every deck, and the shared deck is left as it was.
TEST(Session, GoesOnFromTheDeckKeptForEveryWay) {
    MemoryStore memory;
    memory.sharedCards = "questions 3\ncard 2 m7 1 1 6 1 1\ncard 4 dur 0 0 3 1 0\n";
    PracticeChoice heard = choiceOf(PracticeMode::Hear, 10);
    memory.history = serializeHistory({{"2026-12-19", heard, 8, 10}});
    PracticeSession session(memory.store(), 4);
    EXPECT_EQ(session.storedDeck(PracticeMode::Hear), parseDeck(memory.sharedCards));
    EXPECT_EQ(session.storedDeck(PracticeMode::See), CardDeck{});
    session.startRound(heard);
    const ChordSelection esDur{4, false, false, false, 0};
    EXPECT_EQ(session.question(), esDur) << "the shared deck's missed card, due longest";
    act(session, Act::Right);
    CardDeck expected = parseDeck(memory.sharedCards);
    expected.record(esDur, true);
    EXPECT_EQ(parseDeck(memory.earCards), expected);
    EXPECT_EQ(memory.cards, "questions 0\n") << "settled: Sehen served no kept round";
    EXPECT_EQ(memory.playCards, "questions 0\n");
    EXPECT_EQ(memory.sharedCards, "questions 3\ncard 2 m7 1 1 6 1 1\ncard 4 dur 0 0 3 1 0\n");
    // A later run, its history full of other rounds, takes nothing over any more.
    memory.history = serializeHistory({{"2026-12-21", choiceOf(PracticeMode::See, 5), 5, 5}});
    const PracticeSession later(memory.store(), 4);
    EXPECT_EQ(later.storedDeck(PracticeMode::See), CardDeck{});
    EXPECT_EQ(later.storedDeck(PracticeMode::Hear), expected);
}

TEST(Session, AChoiceThatCannotStartEndsAtOnceAndKeepsNothing) {
    MemoryStore memory;
    PracticeSession session(memory.store(), 1);
    PracticeChoice none = choiceOf(PracticeMode::See, 5);
    none.major = false;
    none.minor = false;
    session.startRound(none);
    EXPECT_TRUE(session.finished());
    EXPECT_FALSE(session.question());
    session.goOn(When);
    EXPECT_TRUE(session.history().empty());
    EXPECT_EQ(memory.history, "");
    EXPECT_EQ(memory.cards, "");
}

TEST(Session, ASeedRepeatsItsSeriesOfRounds) {
    const auto questions = [](std::optional<std::uint64_t> seed) {
        PracticeSession session({}, seed);
        std::vector<ChordSelection> asked;
        for (int round = 0; round < 2; ++round) {
            session.startRound(choiceOf(PracticeMode::See, 5));
            while (!session.finished()) {
                asked.push_back(*session.question());
                act(session, Act::Right);
            }
        }
        return asked;
    };
    EXPECT_EQ(questions(5), questions(5));
    EXPECT_NE(questions(5), questions(6));
}

// Another instance running beside this one stores its answers meanwhile: both are kept.
TEST(Session, KeepsTheAnswersAnotherInstanceStoredMeanwhile) {
    MemoryStore memory;
    PracticeSession session(memory.store(), 2);
    session.startRound(choiceOf(PracticeMode::See, 5));
    act(session, Act::Right);
    const ChordSelection other{12, true, true, true, 3};
    const std::vector<CardAnswer> theirs = {{other, true}};
    memory.cards = addAnswersToStoredDeck(memory.cards, theirs);
    act(session, Act::Right);
    const CardDeck deck = parseDeck(memory.cards);
    EXPECT_EQ(deck.questionCount(), 3);
    EXPECT_TRUE(deck.state(other));
}

} // namespace
} // namespace klanglupe

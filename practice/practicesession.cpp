// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicesession.h"

#include "practice/carddeck.h"

#include <random>
#include <utility>

namespace klanglupe {

// Runs one learner's practice between a store of texts and a round of questions. Starting a round
// builds a schedule from the stored deck, answers and plays settle the current question, and goOn
// then records its outcome, stores the deck and, when the round ends, keeps the score. The
// schedule outlives a retake, whose outcomes still go into the cards although it draws none of the
// questions. The inherited decks are worked out here, after the history they depend on is read.
PracticeSession::PracticeSession(PracticeStore store, std::optional<std::uint64_t> seed)
    : store_(std::move(store)), seed_(seed) {
    if (store_.history) {
        history_ = parseHistory(store_.history());
    }
    if (store_.sharedCards) {
        const std::string shared = store_.sharedCards();
        for (const DeckKind deck : DeckKinds) {
            inherited_[static_cast<std::size_t>(deck)] = inheritedDeck(shared, deck, history_);
        }
    }
}

std::string PracticeSession::deckText(DeckKind deck) const {
    std::string own = store_.cards ? store_.cards(deck) : std::string();
    return own.empty() ? inherited_[static_cast<std::size_t>(deck)] : own;
}

CardDeck PracticeSession::storedDeck(PracticeMode mode) const {
    return parseDeck(deckText(deckOf(mode)));
}

void PracticeSession::startRound(const PracticeChoice& choice) {
    roundChoice_ = choice;
    // A given seed starts a reproducible series: the first round draws from it, each further
    // round from the next number.
    const std::uint64_t drawn = roundsDrawn_++;
    // With a given seed of 7 the rounds draw from 7, 8, 9 and so on. Without one, two random draws
    // are joined, the first shifted into the upper half of the 64 bits.
    const std::uint64_t seed =
        seed_ ? *seed_ + drawn
              : (std::uint64_t{std::random_device{}()} << 32U) ^ std::random_device{}();
    // The deck is read from the store again for each round, so answers another instance has stored
    // meanwhile count in the draw.
    schedule_.emplace(storedDeck(choice.mode), allowedChords(choice), seed);
    drawnBySchedule_ = true;
    retaking_ = false;
    round_ = checkChoice(choice) == ChoiceProblem::None
                 ? startReviewRound(*schedule_, static_cast<std::size_t>(choice.roundLength))
                 : PracticeRound();
}

// roundChoice_ stays as it is, so the retake's answers go into the same deck and its score carries
// the same choice.
void PracticeSession::retake() {
    round_ = round_.again();
    drawnBySchedule_ = false;
    retaking_ = true;
}

bool PracticeSession::questionOpen() const {
    return !round_.finished() && round_.currentOutcome() == QuestionOutcome::Open;
}

std::optional<AnswerMistakes> PracticeSession::answer(const ChordSelection& answer) {
    // PracticeRound would still check a second answer to a settled question; here it gets none.
    if (!questionOpen()) {
        return std::nullopt;
    }
    return round_.answer(answer);
}

// The round judges named chords only, so a play is handed to it as one: the question itself when
// right, the question without its root when wrong. Both callers have checked that a question is
// open, so the empty fallback is not used.
PlayedMistakes PracticeSession::settlePlayed(const PlayedMistakes& mistakes) {
    ChordSelection asAnswer = question().value_or(ChordSelection{});
    if (!mistakes.right()) {
        asAnswer.root = NoRoot;
    }
    round_.answer(asAnswer);
    return mistakes;
}

std::optional<PlayedMistakes> PracticeSession::playKeys(std::span<const KeyIndex> keys) {
    if (!questionOpen()) {
        return std::nullopt;
    }
    return settlePlayed(checkPlayedKeys(*question(), keys));
}

std::optional<PlayedMistakes> PracticeSession::playNotes(std::span<const int> midiNotes) {
    if (!questionOpen()) {
        return std::nullopt;
    }
    return settlePlayed(checkPlayedNotes(*question(), midiNotes));
}

void PracticeSession::giveUp() {
    if (questionOpen()) {
        round_.giveUp();
    }
}

void PracticeSession::goOn(const std::string& when) {
    if (round_.finished()) {
        return;
    }
    if (!schedule_) {
        round_.next();
    } else {
        if (drawnBySchedule_) {
            goOnWithReview(round_, *schedule_);
        } else {
            const AskedQuestion& asked = round_.asked()[round_.currentIndex()];
            // The outcome is read before next() moves on. A question still open is recorded as not
            // right, matching next(), which counts it as given up.
            schedule_->record(asked.question, asked.outcome == QuestionOutcome::Right);
            round_.next();
        }
        // Stored after each question, so a round broken off halfway still leaves its answers in
        // the cards.
        saveDeck();
    }
    // A finished round returned at the top, so this holds only on the call that ended it, and the
    // score is kept once.
    if (round_.finished()) {
        keepScore(when);
    }
}

void PracticeSession::saveDeck() {
    if (!store_.updateCards || schedule_->unsaved().empty()) {
        return;
    }
    const std::vector<CardAnswer> answers = schedule_->unsaved();
    const DeckKind deck = deckOf(roundChoice_.mode);
    // The change keeps its own copies: a store that waits for a lock applies it later.
    const std::string stored = store_.updateCards(
        deck,
        [answers, inherited = inherited_[static_cast<std::size_t>(deck)]](const std::string& kept) {
            // While the deck has no text of its own, the first answers are added to the inherited
            // cards instead of starting from nothing.
            return addAnswersToStoredDeck(kept.empty() ? inherited : kept, answers);
        });
    // This also clears the unsaved answers, so the next save does not add them a second time.
    schedule_->stored(parseDeck(stored));
    settleInheritedDecks();
}

void PracticeSession::settleInheritedDecks() {
    if (inheritedSettled_) {
        return;
    }
    inheritedSettled_ = true;
    for (const DeckKind deck : DeckKinds) {
        if (const std::string& inherited = inherited_[static_cast<std::size_t>(deck)];
            !inherited.empty()) {
            store_.updateCards(deck, [inherited](const std::string& kept) {
                // A deck that has text by now, such as the one saveDeck has just written, stays
                // unchanged.
                return kept.empty() ? inherited : kept;
            });
        }
    }
}

void PracticeSession::keepScore(const std::string& when) {
    const int total = static_cast<int>(round_.size());
    if (total == 0) {
        return;
    }
    const ScoreEntry entry{when, roundChoice_, round_.rightCount(), total, retaking_};
    if (store_.updateHistory) {
        // Beside what another running instance may have kept meanwhile.
        history_ = parseHistory(store_.updateHistory([entry](const std::string& kept) {
            // The span covers the lambda's own copy of the entry, so it stays valid whenever the
            // store applies the change.
            return addScoresToStoredHistory(kept, std::span(&entry, 1));
        }));
    } else {
        addScore(history_, entry);
    }
}

} // namespace klanglupe

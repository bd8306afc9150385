// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "chord/keytable.h"
#include "practice/answercheck.h"
#include "practice/modedecks.h"
#include "practice/playedcheck.h"
#include "practice/practicechoice.h"
#include "practice/practiceround.h"
#include "practice/reviewschedule.h"
#include "practice/scorehistory.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace klanglupe {

// Where a session keeps the learner's cards (a deck per way of asking) and rounds between runs,
// as stored texts. An update is given what is stored at that moment (which may hold another
// running instance's answers) and returns what is stored after it. Without a store nothing is
// kept.
struct PracticeStore {
    using Change = std::function<std::string(const std::string& stored)>;
    // A way of asking's own deck; empty while it was never stored.
    std::function<std::string(DeckKind)> cards;
    std::function<std::string()> history;
    std::function<std::string(DeckKind, const Change&)> updateCards;
    std::function<std::string(const Change&)> updateHistory;
    // The one deck kept for every way of asking before each kept its own; read, never written.
    std::function<std::string()> sharedCards;
};

// One learner's practice while the practice window is open: rounds drawn by the learner's cards,
// each question answered by name or played and judged, given up or skipped, the score kept at
// the end, the missed questions taken again. No toolkit: the window shows it and drives it.
class PracticeSession {
public:
    // seed: repeats a series of rounds exactly; without one every round is new.
    PracticeSession(PracticeStore store, std::optional<std::uint64_t> seed);

    // "Start": a round of the choice, drawn by the learner's cards; a choice that cannot start
    // gives a round that is over at once.
    void startRound(const PracticeChoice& choice);
    // "Noch einmal": the last round's missed questions, each once, in their order, without the
    // cards' draw; its score is kept as a retake.
    void retake();

    [[nodiscard]] const PracticeChoice& roundChoice() const { return roundChoice_; }
    [[nodiscard]] const PracticeRound& round() const { return round_; }
    // The question being asked; none once the round is over.
    [[nodiscard]] std::optional<ChordSelection> question() const {
        return round_.currentQuestion();
    }
    // Whether the current question still waits for its answer.
    [[nodiscard]] bool questionOpen() const;

    // "Prüfen" on the answer controls: the mistakes, none unless a question is open.
    std::optional<AnswerMistakes> answer(const ChordSelection& answer);
    // "Prüfen" of keys played on the picture, or of a hand played on a MIDI keyboard: what was
    // wrong, none unless a question is open. The round keeps a right play as the question's
    // answer, a wrong one as an answer that is not it.
    std::optional<PlayedMistakes> playKeys(std::span<const KeyIndex> keys);
    std::optional<PlayedMistakes> playNotes(std::span<const int> midiNotes);
    // "Aufgeben".
    void giveUp();
    // "Weiter": the question's outcome goes into the cards, stored at once beside what other
    // instances stored, and the round goes on; an open question counts as given up. When the
    // round ends here, its score is kept with `when` (storedWhen's text).
    void goOn(const std::string& when);
    // A round that was over at once keeps no score; one that ended keeps it once.
    [[nodiscard]] bool finished() const { return round_.finished(); }

    // The kept rounds, oldest first.
    [[nodiscard]] const std::vector<ScoreEntry>& history() const { return history_; }
    // The learner's cards of the deck this way of asking keeps, as stored now; storedDeck() of
    // the way the round asks.
    [[nodiscard]] CardDeck storedDeck(PracticeMode mode) const;
    [[nodiscard]] CardDeck storedDeck() const { return storedDeck(roundChoice_.mode); }

private:
    // A judged play as the round's answer.
    PlayedMistakes settlePlayed(const PlayedMistakes& mistakes);
    void keepScore(const std::string& when);
    void saveDeck();
    // What a deck holds: its own stored text, or while it has none what it takes over from the
    // shared deck.
    [[nodiscard]] std::string deckText(DeckKind deck) const;
    // Stores the cards each deck takes over from the shared deck, where it has none of its own:
    // once, with the first answers stored, so that rounds kept from now on change nothing of it.
    void settleInheritedDecks();

    PracticeStore store_;
    std::optional<std::uint64_t> seed_;
    std::uint64_t roundsDrawn_ = 0;
    PracticeChoice roundChoice_;
    PracticeRound round_;
    // Draws a round's questions by the learner's cards; rounds of missed questions go without.
    std::optional<ReviewSchedule> schedule_;
    bool drawnBySchedule_ = false;
    bool retaking_ = false; // the round is a retake of the missed questions
    std::vector<ScoreEntry> history_;
    // What each deck takes over (inheritedDeck), by the history as it was at the start.
    std::array<std::string, DeckKinds.size()> inherited_;
    bool inheritedSettled_ = false;
};

} // namespace klanglupe

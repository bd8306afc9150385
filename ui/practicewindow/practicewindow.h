// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "chord/keytable.h"
#include "keyboard/colour.h"
#include "practice/practicechoice.h"
#include "practice/playedcheck.h"
#include "practice/practicesession.h"
#include "sound/chordplayer.h"

#include <QDateTime>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace klanglupe {

enum class PlayedOn;
class PracticeAnswer;
class PracticeChoicePanel;
class PracticeEndPage;
class PracticeKeyboard;
class PracticeQuestionPage;
class PracticeStatisticsPage;
class ToolSettings;
struct StaffPitch;

// What the practice window uses of the running tool. The player is asked for only when a
// question is to be heard; it gives nullptr while sound is off.
struct PracticeServices {
    const KeyTable* keyTable = nullptr;
    QImage keyboardPicture; // the decoded keyboard picture, shared with the main window
    ToolSettings* settings = nullptr;
    std::function<sound::ChordPlayer*()> player;
};

// "Üben": the tool asks chords, the learner answers, a score at the end of a round. Three
// pages: the choice of what to practise, the questions one by one, and the score.
class PracticeWindow : public QWidget {
    Q_OBJECT

public:
    enum class Page { Choice, Question, End, Statistics };

    // seed: repeats a round exactly; without one every round is new.
    PracticeWindow(PracticeServices services, std::optional<std::uint64_t> seed,
                   QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // Whether a question is open for an answer: a chord played on a MIDI keyboard is then this
    // window's, not the main window's.
    [[nodiscard]] bool waitsForAnAnswer() const;
    // The keys held on a MIDI keyboard now, pressed or released, for an open question to play:
    // shown on the picture as played, and judged when the learner says so ("Prüfen" or Return),
    // never on the way. A slip is corrected by lifting it; a lifted
    // hand's keys stay shown. Ignored without an open question to play.
    void showHeldNotes(std::span<const int> midiNotes);
    // "Prüfen" of the keys shown for an open question to play, said on the MIDI keyboard (the
    // pedal, or keys held still, as chosen in the settings); nothing while there is none.
    void checkPlayedAnswer();
    // Sound switched on or off, or its output found or lost: the choice page shows at once which
    // ways of asking it allows.
    void soundChanged();
    // F5 here: the open question's chord once more, where the question is heard; else nothing.
    void playAgain();
    // A chord played on a MIDI keyboard, as the tool names it, answers the open question: by
    // name, or, for a chord to play, by its tones and its bass; false as above.
    bool answerWithPlayedChord(const ChordSelection& chord);

    // The moment a finished round is kept with; now unless a test sets another clock.
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

    [[nodiscard]] Page page() const;
    // The round, its questions and the kept scores, as the window shows them.
    [[nodiscard]] const PracticeSession& session() const { return session_; }
    // The pages, each with its own controls.
    [[nodiscard]] PracticeChoicePanel& choicePanel() const { return *choicePanel_; }
    [[nodiscard]] PracticeQuestionPage& questionPage() const { return *questionPage_; }
    [[nodiscard]] PracticeEndPage& endPage() const { return *endPage_; }
    [[nodiscard]] PracticeStatisticsPage& statisticsPage() const { return *statisticsPage_; }
    // "Statistik" on the choice page.
    [[nodiscard]] QPushButton& choiceStatisticsButton() const { return *choiceStatistics_; }
    [[nodiscard]] PracticeKeyboard& reviewKeyboard() const { return *reviewKeyboard_; }
    // The kept scores on the choice page; newest first.
    [[nodiscard]] QListWidget& choiceHistoryList() const { return *choiceHistory_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeChoicePage();
    void fitChoiceHistory();
    QWidget* makeQuestionPage();
    QWidget* makeEndPage();
    QWidget* makeStatisticsPage();
    void showStatistics();
    void placeOnScreen();

    // The player while it can sound; nullptr otherwise.
    [[nodiscard]] sound::ChordPlayer* soundingPlayer() const;
    void stopSound();
    // The choice page as it is now: the kept choice, and which ways of asking sound allows.
    void redrawChoicePage();
    void saveChoice();
    [[nodiscard]] PracticeAnswer& answer() const;
    [[nodiscard]] PracticeKeyboard& keyboard() const;

    void startNewRound();
    // The session's round from its first question, or its end when it has none.
    void showRound();
    void showQuestion();
    void checkAnswer();
    // Judges keys played for the named chord, from the picture or from a MIDI keyboard.
    void judgeClickedKeys();
    void judgePlayedNotes(std::span<const int> midiNotes);
    // "Prüfen" of a question to play: the held MIDI keys where they were shown, else the clicks.
    void judgePlayed();
    void showPlayed(const std::optional<PlayedMistakes>& mistakes, PlayedOn playedOn,
                    const std::vector<KeyIndex>& playedKeys, std::span<const int> playedNotes);
    // Under a chord to play: when the learner's settings judge it.
    void showPlayHint();
    void giveUp();
    void goOn();
    // Shows what was asked in full once the question is settled, with the learner's keys ringed,
    // and both on the staff: the chord asked and the learner's answer (none when given up).
    void settle(const QString& verdict, Rgb colour, const std::vector<KeyIndex>& answerKeys,
                std::vector<StaffPitch> answered);
    // Whether the open question is answered by the keys played, not by the answer controls: in
    // Spielen always, in Noten lesen once keys are played.
    [[nodiscard]] bool answeredByPlayedKeys() const;
    void showEnd();
    void showHistory();
    void openMissed(const ChordSelection& question);
    void play(const ChordSelection& chord, sound::PlayStyle style);
    // The question as the learner chose to hear it: after a reference tone or none, broken from
    // the bass or together.
    void playQuestion(const ChordSelection& question);
    void playNotes(const std::vector<int>& notes, sound::PlayStyle style);
    void enableAnswerButtons();

    PracticeServices services_;
    PracticeSession session_;
    std::function<QDateTime()> now_;
    PracticeChoice choice_; // as the learner last chose it
    bool played_ = false;
    // The MIDI keys shown as the answer to play: the last hand held, until judged.
    std::vector<int> heldNotes_;

    QStackedWidget* pages_ = nullptr;
    PracticeChoicePanel* choicePanel_ = nullptr;
    QListWidget* choiceHistory_ = nullptr;
    PracticeQuestionPage* questionPage_ = nullptr;
    PracticeEndPage* endPage_ = nullptr;
    PracticeKeyboard* reviewKeyboard_ = nullptr;
    PracticeStatisticsPage* statisticsPage_ = nullptr;
    QPushButton* choiceStatistics_ = nullptr;
    Page statisticsFrom_ = Page::Choice;
};

} // namespace klanglupe

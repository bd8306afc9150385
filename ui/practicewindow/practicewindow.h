#pragma once

#include "chord/chordselection.h"
#include "chord/keytable.h"
#include "keyboard/colour.h"
#include "practice/practicechoice.h"
#include "practice/practiceround.h"
#include "practice/scorehistory.h"
#include "sound/chordplayer.h"
#include "ui/practicewindow/practiceboard.h"

#include <QDate>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace klanglupe {

class PracticeAnswer;
class PracticeChoicePanel;
class PracticeKeyboard;
class ToolSettings;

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
public:
    enum class Page { Choice, Question, End };

    // seed: repeats a round exactly; without one every round is new.
    PracticeWindow(PracticeServices services, std::optional<std::uint64_t> seed,
                   QWidget* parent = nullptr);
    ~PracticeWindow() override;

    // A chord played on a MIDI keyboard answers the open question; false when the window has
    // no open question to answer.
    bool answerWithPlayedChord(const ChordSelection& chord);
    // Whether a question is open for an answer (a played chord is then this window's).
    [[nodiscard]] bool waitsForAnAnswer() const;

    // The date a finished round is kept with; today unless a test sets another clock.
    void setClock(std::function<QDate()> today) { today_ = std::move(today); }

    [[nodiscard]] Page page() const;
    [[nodiscard]] const PracticeRound& round() const { return round_; }
    [[nodiscard]] PracticeChoicePanel& choicePanel() const { return *choicePanel_; }
    [[nodiscard]] PracticeAnswer& answer() const { return *answer_; }
    [[nodiscard]] PracticeKeyboard& keyboard() const { return *keyboard_; }
    [[nodiscard]] QLabel& counterLabel() const { return *counter_; }
    [[nodiscard]] QLabel& verdictLabel() const { return *verdict_; }
    [[nodiscard]] QLabel& nameField() const { return *nameField_; }
    [[nodiscard]] QLabel& notesField() const { return *notesField_; }
    [[nodiscard]] QPushButton& checkButton() const { return *check_; }
    [[nodiscard]] QPushButton& giveUpButton() const { return *giveUp_; }
    [[nodiscard]] QPushButton& nextButton() const { return *next_; }
    [[nodiscard]] QPushButton& hearAgainButton() const { return *hearAgain_; }
    [[nodiscard]] QPushButton& arpeggioButton() const { return *arpeggio_; }
    [[nodiscard]] QLabel& scoreLabel() const { return *score_; }
    [[nodiscard]] QListWidget& missedList() const { return *missed_; }
    [[nodiscard]] QPushButton& againButton() const { return *again_; }
    [[nodiscard]] QPushButton& newRoundButton() const { return *newRound_; }
    [[nodiscard]] QPushButton& otherChoiceButton() const { return *otherChoice_; }
    // The kept scores, on the choice page and on the score page; newest first.
    [[nodiscard]] QListWidget& choiceHistoryList() const { return *choiceHistory_; }
    [[nodiscard]] QListWidget& endHistoryList() const { return *endHistory_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QWidget* makeChoicePage();
    QWidget* makeQuestionPage();
    QWidget* makeEndPage();

    // The player while it can sound; nullptr otherwise.
    [[nodiscard]] sound::ChordPlayer* soundingPlayer() const;
    void refreshSound();
    void saveChoice();
    [[nodiscard]] std::uint64_t nextSeed();

    void startNewRound();
    void startRound(PracticeRound round);
    void showQuestion();
    void checkAnswer();
    void giveUp();
    void goOn();
    // Shows what was asked in full once the question is settled.
    void settle(const QString& verdict, Rgb colour);
    void showEnd();
    void showHistory();
    void play(sound::PlayStyle style);
    void enableAnswerButtons();

    PracticeServices services_;
    std::optional<std::uint64_t> seed_;
    std::uint64_t roundsDrawn_ = 0;
    std::function<QDate()> today_;
    PracticeChoice choice_;      // as the learner last chose it
    PracticeChoice roundChoice_; // what the round being asked was drawn from
    PracticeRound round_;
    std::vector<ScoreEntry> history_;
    bool played_ = false;

    QStackedWidget* pages_ = nullptr;
    PracticeChoicePanel* choicePanel_ = nullptr;
    QListWidget* choiceHistory_ = nullptr;
    QLabel* counter_ = nullptr;
    PracticeAnswer* answer_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* giveUp_ = nullptr;
    QPushButton* next_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* nameField_ = nullptr;
    QLabel* notesField_ = nullptr;
    PracticeKeyboard* keyboard_ = nullptr;
    QPushButton* hearAgain_ = nullptr;
    QPushButton* arpeggio_ = nullptr;
    QLabel* score_ = nullptr;
    QListWidget* missed_ = nullptr;
    QPushButton* again_ = nullptr;
    QPushButton* newRound_ = nullptr;
    QPushButton* otherChoice_ = nullptr;
    QListWidget* endHistory_ = nullptr;
};

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/keytable.h"
#include "keyboard/colour.h"
#include "practice/practicechord.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPushButton;

namespace klanglupe {

class PracticeAnswer;
class PracticeKeyboard;
class PracticeStaves;
class ScaledBoard;
struct StaffPitch;

// The page a question stands on: a board of the main window's size that scales with the window,
// each control the main window also has at its place there, so that the learner finds them where
// they are used to, and beside them the counter, "Prüfen", "Aufgeben", "Weiter", the verdict and
// the buttons that play the question again. A chord to play is named where the note buttons
// stand, and answered on the keyboard picture.
class PracticeQuestionPage : public QWidget {
public:
    PracticeQuestionPage(const QImage& picture, const KeyTable& table, QWidget* parent = nullptr);

    // Name the chord on the answer controls, or play it on the keyboard.
    enum class Answering { ByName, ByKeys };
    void setAnswering(Answering answering);
    [[nodiscard]] Answering answering() const { return answering_; }

    // A new question: no verdict, empty fields; the counter says which.
    void showCounter(int number, int total);
    void clearVerdict();
    void showVerdict(const QString& text, Rgb colour);
    // The chord's name and notes in the answer fields, laid out as the main window's.
    void showChordTexts(const PracticeFieldTexts& texts);
    void clearChordTexts();
    void showPlayQuestion(const QString& text);
    // The chord to play written on the staff where its name would stand.
    void showPlayQuestionOnStaff(std::vector<StaffPitch> pitches);
    // Whether the question is heard, so that the buttons that play it again are offered.
    void setHearing(bool hearing);
    // The strip beside the keyboard picture as the staves leave it: where they are shown they
    // take it, else it holds the buttons that play the question again (where it is heard) and
    // the hint to play (where it is played). Called after the staves changed.
    void refreshStrip();
    // The line under a chord to play: how it is answered and when it is judged.
    void showPlayHint(const QString& text);

    [[nodiscard]] ScaledBoard& board() const { return *board_; }
    [[nodiscard]] PracticeAnswer& answer() const { return *answer_; }
    [[nodiscard]] PracticeKeyboard& keyboard() const { return *keyboard_; }
    [[nodiscard]] PracticeStaves& staves() const { return *staves_; }
    [[nodiscard]] QLabel& counterLabel() const { return *counter_; }
    [[nodiscard]] QLabel& verdictLabel() const { return *verdict_; }
    [[nodiscard]] QLabel& nameField() const { return *nameField_; }
    [[nodiscard]] QLabel& notesField() const { return *notesField_; }
    [[nodiscard]] QLabel& playQuestionLabel() const { return *playQuestion_; }
    [[nodiscard]] QLabel& playHintLabel() const { return *playHint_; }
    [[nodiscard]] QPushButton& checkButton() const { return *check_; }
    [[nodiscard]] QPushButton& giveUpButton() const { return *giveUp_; }
    [[nodiscard]] QPushButton& nextButton() const { return *next_; }
    [[nodiscard]] QPushButton& hearAgainButton() const { return *hearAgain_; }
    [[nodiscard]] QPushButton& arpeggioButton() const { return *arpeggio_; }

private:
    void makeRoundControls();
    void makeAnswerFields();
    void makePlayControls();
    void setTabOrder();
    // Return and Enter anywhere on the page: "Prüfen" while an answer is ready, else "Weiter".
    void makeReturnKeys();
    void pressOnReturn();

    ScaledBoard* board_;
    PracticeAnswer* answer_;
    PracticeKeyboard* keyboard_;
    PracticeStaves* staves_;
    QLabel* counter_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* nameField_ = nullptr;
    QLabel* notesField_ = nullptr;
    QLabel* playQuestion_ = nullptr;
    QLabel* playHint_ = nullptr;
    QPushButton* check_ = nullptr;
    QPushButton* giveUp_ = nullptr;
    QPushButton* next_ = nullptr;
    QPushButton* hearAgain_ = nullptr;
    QPushButton* arpeggio_ = nullptr;
    Answering answering_ = Answering::ByName;
    bool hearing_ = false;
};

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"

#include <QWidget>

#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace klanglupe {

class PracticeKeyboard;

// The end of a round: the score, the missed questions (each can be opened again: its keys marked
// and its name shown, and heard), the ways on, and the kept scores.
class PracticeEndPage : public QWidget {
    Q_OBJECT

public:
    PracticeEndPage(PracticeKeyboard& reviewKeyboard, QWidget* parent = nullptr);

    // The missed questions with their texts, in the order asked; none open.
    void showMissed(const std::vector<ChordSelection>& missed, const QStringList& texts);
    // The opened missed question's name and notes, shown beside the keyboard.
    void showOpened(const QString& name);
    // Why the rounds are not saved as they should be, under the score; hidden when empty.
    void showStoreProblem(const QString& problem);

    [[nodiscard]] QLabel& scoreLabel() const { return *score_; }
    [[nodiscard]] QListWidget& missedList() const { return *missed_; }
    [[nodiscard]] QLabel& openedLabel() const { return *opened_; }
    [[nodiscard]] QLabel& storeProblemLabel() const { return *storeProblem_; }
    [[nodiscard]] QPushButton& againButton() const { return *again_; }
    [[nodiscard]] QPushButton& newRoundButton() const { return *newRound_; }
    [[nodiscard]] QPushButton& otherChoiceButton() const { return *otherChoice_; }
    [[nodiscard]] QPushButton& statisticsButton() const { return *statistics_; }
    [[nodiscard]] QListWidget& historyList() const { return *history_; }

Q_SIGNALS:
    // The learner opened a missed question again.
    void missedOpened(const ChordSelection& question);

private:
    QWidget* makeMissedArea(PracticeKeyboard& reviewKeyboard);
    QLayout* makeActions();
    // The missed list as narrow as the texts allow at three rows each.
    void fitMissedWidth(const QStringList& texts);

    std::vector<ChordSelection> missedQuestions_;
    QLabel* score_;
    QLabel* storeProblem_;
    QListWidget* missed_ = nullptr;
    QLabel* opened_ = nullptr;
    QPushButton* again_ = nullptr;
    QPushButton* newRound_ = nullptr;
    QPushButton* otherChoice_ = nullptr;
    QPushButton* statistics_ = nullptr;
    QListWidget* history_;
};

// A list of the kept rounds, newest first, read as a list but never selected.
[[nodiscard]] QListWidget* makeHistoryList();

} // namespace klanglupe

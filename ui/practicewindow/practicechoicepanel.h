// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/practicechoice.h"

#include <QString>
#include <QWidget>

#include <array>
#include <cstddef>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace klanglupe {

// The choice of what to practise: the roots, Dur and Moll, the kinds of chord, the inversions,
// the number of questions and how a question is put (shown, heard, both, named to be played, or
// written on the grand staff to be read: named or played). With "Spielen" the chord to play can
// be written on the staff instead of named ("nach Noten").
// "Start" is enabled only for a choice that can start a round; otherwise a line says why. "Hören"
// and "Beides" need sound. While "Spielen" is chosen, the chord dictionary's further kinds and
// the fourth inversion of its ninth chords are offered too; the other ways of asking are answered
// by the main window's controls, which cannot name them, so there they are not shown.
class PracticeChoicePanel : public QWidget {
    Q_OBJECT

public:
    explicit PracticeChoicePanel(QWidget* parent = nullptr);

    // Shows a choice without reporting it as a change. While there is no sound, a choice that
    // hears its questions shows "Sehen".
    void showChoice(const PracticeChoice& choice);
    // The choice as the controls show it.
    [[nodiscard]] PracticeChoice choice() const;
    // Empty when sound can play; otherwise why "Hören" and "Beides" are not offered.
    void showSoundUnavailable(const QString& reason);

    [[nodiscard]] QRadioButton& allRootsOption() const { return *allRoots_; }
    [[nodiscard]] QRadioButton& whiteRootsOption() const { return *whiteRoots_; }
    [[nodiscard]] QCheckBox& majorBox() const { return *major_; }
    [[nodiscard]] QCheckBox& minorBox() const { return *minor_; }
    [[nodiscard]] QCheckBox& triadsBox() const { return *triads_; }
    [[nodiscard]] QCheckBox& seventhsBox() const { return *sevenths_; }
    [[nodiscard]] QCheckBox& majorSeventhsBox() const { return *majorSevenths_; }
    // 0 ... 4; the fourth inversion among the further kinds.
    [[nodiscard]] QCheckBox& inversionBox(int inversion) const;
    // In FurtherKinds order.
    [[nodiscard]] QCheckBox& furtherKindBox(std::size_t position) const;
    [[nodiscard]] QWidget& furtherKindsGroup() const { return *furtherGroup_; }
    // 0, 1, 2: 5, 10, 20 questions.
    [[nodiscard]] QRadioButton& lengthOption(int index) const;
    [[nodiscard]] QRadioButton& modeOption(PracticeMode mode) const;
    // "nach Noten" under "Spielen", usable while "Spielen" is chosen.
    [[nodiscard]] QCheckBox& playFromNotesBox() const { return *playFromNotes_; }
    // Where "Hören" or "Beides" is chosen: what comes before the chord, and how it is struck.
    [[nodiscard]] QWidget& hearingGroup() const { return *hearingGroup_; }
    [[nodiscard]] QRadioButton& referenceOption(HearingReference reference) const;
    // false: broken from the bass, then together; true: together only.
    [[nodiscard]] QRadioButton& chordTogetherOption(bool together) const;
    [[nodiscard]] QLabel& soundReasonLabel() const { return *soundReason_; }
    [[nodiscard]] QPushButton& startButton() const { return *start_; }
    [[nodiscard]] QLabel& problemLabel() const { return *problem_; }

Q_SIGNALS:
    // The user changed the choice.
    void choiceChanged();
    void startRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    void makeChordChoice();
    void makeRoundChoice();
    [[nodiscard]] QGroupBox* modeGroup() const;
    [[nodiscard]] QWidget* makeHearingChoice();
    void layOut();
    void connectControls();
    void userChanged();
    void showProblem();
    void showFurtherKinds();
    // The further kinds' rows as close as their texts allow, at the font they have now.
    void fitFurtherRows();

    QRadioButton* allRoots_;
    QRadioButton* whiteRoots_;
    QCheckBox* major_;
    QCheckBox* minor_;
    QCheckBox* triads_;
    QCheckBox* sevenths_;
    QCheckBox* majorSevenths_;
    std::array<QCheckBox*, MaxInversionCount> inversions_{};
    std::array<QCheckBox*, FurtherKindCount> furtherKinds_{};
    QWidget* furtherGroup_ = nullptr;
    std::array<QRadioButton*, RoundLengths.size()> lengths_{};
    std::array<QRadioButton*, 5> modes_{};
    QCheckBox* playFromNotes_ = nullptr;
    QWidget* hearingGroup_ = nullptr;
    std::array<QRadioButton*, 3> references_{};    // in HearingReference order
    std::array<QRadioButton*, 2> chordTogether_{}; // broken, together
    QLabel* soundReason_;
    QPushButton* start_;
    QLabel* problem_;
    bool soundAvailable_ = true;
};

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"

#include <QObject>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

namespace klanglupe {

class ScaledBoard;

// The learner's answer, in the controls of the main window at the main window's places on the
// given board: twelve note buttons as one octave of a keyboard, "Moll", "Sept" with "7" and
// "maj7", and the four inversions. The note buttons and the inversions are exclusive;
// "3.Umkehrung", "7" and "maj7" only go with "Sept".
class PracticeAnswer : public QObject {
    Q_OBJECT

public:
    explicit PracticeAnswer(ScaledBoard& board);

    // What the controls say: root NoRoot while no note button is pressed, inversion
    // NoInversion while no inversion is chosen.
    [[nodiscard]] ChordSelection selection() const;
    // Whether a root and an inversion are chosen, so that the answer can be checked.
    [[nodiscard]] bool complete() const;
    // Shows a selection the chord builder accepts; anything else clears the answer.
    void showSelection(const ChordSelection& chord);
    // No root, no "Moll", no "Sept" ("7" chosen), no inversion.
    void clear();
    // A checked answer stays to be seen, disabled.
    void setEnabled(bool enabled);
    [[nodiscard]] bool isEnabled() const { return enabled_; }
    // Hidden while the learner answers on the keyboard instead.
    void setVisible(bool visible);

    // root 1 (C) .. 12 (H); inversion 0 .. 3.
    [[nodiscard]] QPushButton& noteButton(RootIndex root) const;
    [[nodiscard]] QPushButton& inversionButton(int inversion) const;
    [[nodiscard]] QCheckBox& minorBox() const { return *minor_; }
    [[nodiscard]] QCheckBox& seventhBox() const { return *seventh_; }
    [[nodiscard]] QRadioButton& minorSeventhOption() const { return *minorSeventh_; }
    [[nodiscard]] QRadioButton& majorSeventhOption() const { return *majorSeventh_; }
    // The first and last control in the order of the Tab key.
    [[nodiscard]] QWidget& firstControl() const;
    [[nodiscard]] QWidget& lastControl() const;

Q_SIGNALS:
    // The user changed the answer.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeFrames(ScaledBoard& board);
    void makeNoteButtons(ScaledBoard& board);
    void makeChordControls(ScaledBoard& board);
    void setTabOrder();
    void connectControls();
    void applySeventhRule();
    [[nodiscard]] QWidget* seventhControl(int number) const;

    std::array<QPushButton*, 12> notes_{};
    std::array<QPushButton*, 4> inversions_{};
    std::array<QGroupBox*, 3> frames_{};
    QButtonGroup* noteGroup_;
    QButtonGroup* inversionGroup_;
    QCheckBox* minor_;
    QCheckBox* seventh_;
    QRadioButton* minorSeventh_;
    QRadioButton* majorSeventh_;
    bool enabled_ = true;
};

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/staffpitch.h"

#include <QObject>
#include <QRect>

#include <vector>

class QLabel;

namespace klanglupe {

class ScaledBoard;
class StaffView;

// The question page's grand staves. Beside the keyboard picture, side by side, each under its
// label: the chord asked ("Gefragt") and the learner's answer ("Deine Antwort", as it was named
// or played), shown with the verdict; while a question of Noten lesen is open, the chord asked
// alone, to be read. And where a chord to play is named, the chord written instead of its name.
// A screen reader hears each staff's notes ("Notensystem: es', g', b'") and, as its
// description, which one it is.
class PracticeStaves : public QObject {
public:
    explicit PracticeStaves(ScaledBoard& board);

    // The chord to read, before it is answered.
    void showQuestion(std::vector<StaffPitch> asked);
    // With the verdict: the chord asked and the learner's answer; without an answer (given up)
    // the chord asked alone.
    void showVerdict(std::vector<StaffPitch> asked, std::vector<StaffPitch> answered);
    // The chord to play, written where its name would stand.
    void showChordToPlay(std::vector<StaffPitch> pitches);
    // Every staff hidden.
    void clear();
    // Whether the staves beside the keyboard picture are shown, which take the room of the
    // buttons and the hint that stand there while a question is open.
    [[nodiscard]] bool besideKeyboard() const;

    [[nodiscard]] StaffView& asked() const { return *asked_; }
    [[nodiscard]] StaffView& answered() const { return *answered_; }
    [[nodiscard]] StaffView& chordToPlay() const { return *toPlay_; }
    [[nodiscard]] QLabel& askedLabel() const { return *askedLabel_; }
    [[nodiscard]] QLabel& answeredLabel() const { return *answeredLabel_; }

private:
    StaffView* asked_;
    StaffView* answered_;
    StaffView* toPlay_;
    QLabel* askedLabel_;
    QLabel* answeredLabel_;
};

// Where the staves stand on the board, in board units: beside the keyboard picture, below the
// answer controls, the chord asked on the left; the chord to play in the middle of where its name
// would stand.
namespace practiceboard {
inline constexpr QRect AskedStaffLabelPlace{505, 333, 100, 18};
inline constexpr QRect AskedStaffPlace{505, 352, 100, 144};
inline constexpr QRect AnsweredStaffLabelPlace{607, 333, 100, 18};
inline constexpr QRect AnsweredStaffPlace{607, 352, 100, 144};
inline constexpr QRect ChordToPlayStaffPlace{215, 30, 150, 145};
} // namespace practiceboard

} // namespace klanglupe

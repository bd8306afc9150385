// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "keyboard/colour.h"

#include <QRect>

// What only the practice window has on its board, in the room the main window's controls leave
// free; the answer controls, the answer fields and the picture stand at the main window's own
// places (mainWindowControl). Places in board units: pixels of the main window's client area.
namespace klanglupe::practiceboard {

inline constexpr QRect CounterPlace{10, 4, 120, 24};
// What the marks' colours mean, in the row of the counter, clear of the main window's controls.
inline constexpr QRect LegendPlace{130, 4, 445, 24};
inline constexpr QRect CheckPlace{10, 185, 95, 30};
inline constexpr QRect GiveUpPlace{110, 185, 95, 30};
inline constexpr QRect NextPlace{210, 185, 95, 30};
// Room for three lines: the learner's answer beside the right one.
inline constexpr QRect VerdictPlace{310, 175, 265, 60};
inline constexpr QRect HearAgainPlace{510, 340, 190, 30};
inline constexpr QRect ArpeggioPlace{510, 380, 190, 30};
// The chord to play, where the note buttons stand while it is answered on the keyboard.
inline constexpr QRect PlayQuestionPlace{10, 40, 560, 120};
inline constexpr QRect PlayHintPlace{510, 420, 190, 70};

// The verdict line's colours once a question is settled.
inline constexpr Rgb RightVerdictColour{0, 150, 0};
inline constexpr Rgb WrongVerdictColour{200, 0, 0};
inline constexpr Rgb GivenUpVerdictColour{200, 120, 0};

} // namespace klanglupe::practiceboard

namespace klanglupe {

// During a question every key is marked alike, so that neither the root nor the inversion can be
// read off the colours; the roles' colours come with the verdict.
inline constexpr Rgb NeutralMark{128, 128, 128};
// The ring round a key of the learner's answer.
inline constexpr Rgb AnswerRing{40, 40, 40};

} // namespace klanglupe

namespace klanglupe::practiceboard {

// Point sizes at the board's own size: the answer fields' and the chord to play.
inline constexpr qreal AnswerFieldPoints = 20;
inline constexpr qreal PlayQuestionPoints = 22;
// The legend's, smaller than the controls', so that its row holds it beside the counter.
inline constexpr qreal LegendPoints = 7;

} // namespace klanglupe::practiceboard

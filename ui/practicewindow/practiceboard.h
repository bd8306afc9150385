#pragma once

#include "keyboard/colour.h"

#include <QRect>
#include <QSize>

// The board a practice question stands on: the main window's client area, with the answer
// controls at the main window's places (mainWindowControl) and what only the practice window
// has in the room the main window leaves free. Places in pixels of the board, which starts at
// the practice window's top-left corner.
namespace klanglupe::practiceboard {

inline constexpr QSize BoardSize{710, 500};
inline constexpr QRect CounterPlace{10, 4, 300, 24};
inline constexpr QRect CheckPlace{10, 185, 95, 30};
inline constexpr QRect GiveUpPlace{110, 185, 95, 30};
inline constexpr QRect NextPlace{210, 185, 95, 30};
inline constexpr QRect VerdictPlace{310, 180, 265, 40};
inline constexpr QRect HearAgainPlace{510, 340, 190, 30};
inline constexpr QRect ArpeggioPlace{510, 380, 190, 30};
// The colours of the verdict line once a question is settled.
inline constexpr Rgb RightVerdictColour{0, 150, 0};
inline constexpr Rgb WrongVerdictColour{200, 0, 0};
inline constexpr Rgb GivenUpVerdictColour{200, 120, 0};

// The notes field is as wide as the main window makes it for an answer.
inline constexpr int NotesFieldWidth = 240;

} // namespace klanglupe::practiceboard

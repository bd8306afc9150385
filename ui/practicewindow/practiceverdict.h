#pragma once

#include "practice/answercheck.h"
#include "practice/practicechoice.h"

#include <QString>

namespace klanglupe {

// "Richtig!" for a right answer, else "Falsch: " and the wrong parts in the order of the answer
// controls, e.g. "Falsch: Grundton, Umkehrung".
[[nodiscard]] QString verdictText(const AnswerMistakes& mistakes);

inline const QString GivenUpText = QStringLiteral("Aufgegeben");

// Why a choice cannot start a round, as the choice area says it; empty for ChoiceProblem::None.
[[nodiscard]] QString choiceProblemText(ChoiceProblem problem);

} // namespace klanglupe

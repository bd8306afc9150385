// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordselection.h"
#include "practice/answercheck.h"
#include "practice/playedcheck.h"
#include "practice/practicechoice.h"

#include <string>
#include <string_view>

// The verdicts and names the practice window shows, as the learner reads them.
namespace klanglupe {

// "Richtig!" for a right answer, else "Falsch: " and the wrong parts in the order of the answer
// controls, e.g. "Falsch: Grundton, Umkehrung".
[[nodiscard]] std::string verdictText(const AnswerMistakes& mistakes);

// A chord in words as the dictionary names it, then the inversion: "G-Dur, Grundakkord",
// "Cis-Moll, 1. Umkehrung", "G-Dur mit kleiner Septime, 2. Umkehrung". An answer without a root
// or inversion says so: "kein Grundton", "keine Umkehrung".
[[nodiscard]] std::string chordInWords(const ChordSelection& chord);

// After a wrong answer, the learner's beside the right one: "Deine Antwort: G-Dur, Grundakkord –
// richtig: Fis-Dur, Grundakkord".
[[nodiscard]] std::string answerBesideQuestion(const ChordSelection& answer,
                                               const ChordSelection& question);

// The verdict on keys played for a named chord: "Richtig!", else what was wrong, e.g.
// "Falsch – zu viel: fis', gis; es fehlt: Quinte d; in den Bass gehört die Terz h". Wrong keys are
// named as keys of the picture (the second octave primed), or for MIDI notes by their note name,
// a black key by the accidental the chord is spelled with ("b" beside Es-Dur).
// The missing tones and the bass are named by their role and as theory spells them on the
// question's root: "es fehlt: Terz eis".
enum class PlayedOn { Picture, MidiKeyboard };
[[nodiscard]] std::string playedVerdictText(const PlayedMistakes& mistakes,
                                            const ChordSelection& question, PlayedOn playedOn);

inline constexpr std::string_view GivenUpText = "Aufgegeben";

// Why a choice cannot start a round, as the choice area says it; empty for ChoiceProblem::None.
[[nodiscard]] std::string choiceProblemText(ChoiceProblem problem, PracticeMode mode);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/practicechoice.h"

#include <optional>
#include <string>
#include <string_view>

namespace klanglupe {

// The choice as one line of plain text for the settings, e.g.
// "roots=all;major=1;minor=1;triads=1;sevenths=0;majorSevenths=0;inversions=1110;length=10;mode=see".
// A choice with one of the dictionary's further kinds or the fourth inversion goes on with
// ";further=0100000000000;inversion4=0" (one digit per kind in FurtherKinds order); one heard
// with a reference or the chord together goes on after those with ";reference=root;together=1"
// (reference none, root or c). Spielen with the chord written on the staff is stored as
// "mode=play-notes"; with another way of asking that wish means nothing and is not stored. It
// holds no '|' and no line break, so that a score history line can carry it.
[[nodiscard]] std::string serializeChoice(const PracticeChoice& choice);

// The choice written by serializeChoice; none for any other text (a field missing, unknown, out
// of order or with a value serializeChoice never writes).
[[nodiscard]] std::optional<PracticeChoice> readChoice(std::string_view text);

// readChoice, with the default choice for text it does not accept.
[[nodiscard]] PracticeChoice parseChoice(std::string_view text);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace klanglupe {

// The line under a chord to play that tells how the answer is given and when it is judged:
// always at "Prüfen" or Return; also at the sustain pedal, and once the played keys have been
// held still for heldStillMs, where the learner chose so in the settings. Short, to fit its
// place under the board at a large scale.
[[nodiscard]] std::string playHintText(bool pedalChecks, std::optional<int> heldStillMs);

// A time in seconds as a German sentence says it: "1 s", "1,5 s", "0,3 s", with a no-break
// space before the unit.
[[nodiscard]] std::string secondsText(int ms);

} // namespace klanglupe

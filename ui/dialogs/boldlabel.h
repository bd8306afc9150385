// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QLabel;

namespace klanglupe {

// A label in the bold font, `scale` times the size of the font it would have: the further
// windows' headings of what they show ("Es-Dur, Grundakkord (Es)"). It has no name of its own: a
// screen reader reads its text.
[[nodiscard]] QLabel* makeBoldLabel(double scale);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controls/gadgetnumber.h"

#include <array>

namespace klanglupe::gadget {

// "3.Umkehrung", "7" and "maj7", in the order the rule sets them: usable only while "Sept" is
// ticked.
inline constexpr std::array<GadgetNumber, 3> SeventhControls{
    ThirdInversionButton, MinorSeventhOption, MajorSeventhOption};

// The Sept rule: each of the seventh controls is made usable when "Sept" is ticked and unusable
// when it is not; their selection stays as it is. setEnabled(number, enabled) is called once a
// control, in SeventhControls' order, so that any window showing these controls follows the
// same rule.
template <typename SetEnabled> void applySeventhRule(bool seventhTicked, SetEnabled&& setEnabled) {
    for (const GadgetNumber number : SeventhControls) {
        setEnabled(number, seventhTicked);
    }
}

} // namespace klanglupe::gadget

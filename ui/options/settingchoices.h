// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/options/settingtable.h"

#include <string>
#include <vector>

namespace klanglupe {

struct SettingChoice {
    std::string label;
    int value = 0;
};

// What a setting shown as a choice offers on this machine, in the order offered (the pianos
// installed, the standard one first); empty for any other setting.
[[nodiscard]] std::vector<SettingChoice> settingChoices(SettingId id);

} // namespace klanglupe

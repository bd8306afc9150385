// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/settingchoices.h"

#include "sound/pianos.h"

namespace klanglupe {

// Builds the list afresh from the installed pianos on each call; other ids skip the loop and
// return empty.
std::vector<SettingChoice> settingChoices(SettingId id) {
    std::vector<SettingChoice> choices;
    if (id == SettingId::Piano) {
        for (const sound::InstalledPiano& piano : sound::installedPianos()) {
            // The value is the piano's id, not its list position, so gaps among installed pianos
            // don't shift it.
            choices.push_back({piano.label, static_cast<int>(piano.id)});
        }
    }
    return choices;
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"

#include <memory>
#include <string>
#include <vector>

namespace klanglupe::sound {

// Where the sound module is looked for: next to the program (the build tree), then in the
// installed library folder. Needs the QCoreApplication.
[[nodiscard]] std::vector<std::string> soundModuleCandidates();

// Loads the sound module from the first candidate that exists and makes its player. Without
// the module, or when it cannot sound, the player is silent and its unavailableReason() says
// why. Never throws and shows nothing.
[[nodiscard]] std::unique_ptr<ChordPlayer>
loadChordPlayerFrom(const std::vector<std::string>& candidates, const SoundSettings& settings);

// Why the module did not load, in the settings window's words, from the loader's sentence: a
// library it links that is missing is named with the package that brings it.
[[nodiscard]] std::string soundModuleLoadFailure(const std::string& failure);

// loadChordPlayerFrom(soundModuleCandidates(), settings).
[[nodiscard]] std::unique_ptr<ChordPlayer> loadChordPlayer(const SoundSettings& settings);

} // namespace klanglupe::sound

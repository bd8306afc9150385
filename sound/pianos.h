// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The pianos a user may have: the General MIDI soundfonts that Debian's packages install. The
// small one the tool depends on is always offered, and stands in for a chosen one that is gone.
namespace klanglupe::sound {

enum class PianoId : int {
    Standard = 0,  // TimGM6mb (package timgm6mb-soundfont)
    MuseScore = 1, // MuseScore General (musescore-general-soundfont-small, or the full one)
    Fluid = 2,     // FluidR3 GM (fluid-soundfont-gm)
};
inline constexpr int PianoCount = 3;

struct InstalledPiano {
    PianoId id = PianoId::Standard;
    std::string label; // as the settings window offers it
    std::string path;  // the soundfont file
};

// The pianos whose soundfont is there, the standard one first (always listed, whether its file
// is there or not: its synth then says that it is missing). root is put before every path
// (tests; empty: the system's files).
[[nodiscard]] std::vector<InstalledPiano> installedPianos(const std::string& root = {});

// The soundfont of the piano with that number (a setting's value), or the standard one when it
// is not there or the number is none of them.
[[nodiscard]] std::string pianoPath(int piano, const std::string& root = {});

} // namespace klanglupe::sound

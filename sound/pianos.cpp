// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/pianos.h"

#include <array>
#include <filesystem>
#include <string_view>

namespace klanglupe::sound {

namespace {

// Resolves a piano number to a soundfont path by probing a fixed table of candidates under a root
// on every call, so nothing is cached between calls.
struct KnownPiano {
    PianoId id;
    std::string_view label;
    // Where Debian's packages put its file, the fullest first.
    std::array<std::string_view, 3> paths;
};

const std::array<KnownPiano, PianoCount> KnownPianos{{
    {PianoId::Standard, "Standard (TimGM6mb)", {KLANGLUPE_SOUNDFONT_PATH, "", ""}},
    {PianoId::MuseScore,
     "MuseScore General",
     {"/usr/share/sounds/sf3/MuseScore_General.sf3", "/usr/share/sounds/sf2/MuseScore_General.sf2",
      "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"}},
    {PianoId::Fluid, "FluidR3 GM", {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "", ""}},
}};

} // namespace

std::vector<InstalledPiano> installedPianos(const std::string& root) {
    std::vector<InstalledPiano> pianos;
    for (const KnownPiano& known : KnownPianos) {
        for (const std::string_view path : known.paths) {
            const std::string file = root + std::string(path);
            std::error_code error;
            // The standard piano is listed without a look at the disk, so the list keeps an entry
            // for pianoPath() to fall back on. Passing error keeps a failed lookup from throwing;
            // it counts as not there.
            if (!path.empty() &&
                (known.id == PianoId::Standard || std::filesystem::is_regular_file(file, error))) {
                pianos.push_back({known.id, std::string(known.label), file});
                // One entry per piano: the first path found wins.
                break;
            }
        }
    }
    return pianos;
}

std::string pianoPath(int piano, const std::string& root) {
    const std::vector<InstalledPiano> pianos = installedPianos(root);
    for (const InstalledPiano& installed : pianos) {
        if (static_cast<int>(installed.id) == piano) {
            return installed.path;
        }
    }
    // The list follows the table's order, which puts the standard piano first.
    return pianos.front().path;
}

} // namespace klanglupe::sound

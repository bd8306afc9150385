// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/chordplayerloader.h"

#include "sound/silentchordplayer.h"
#include "sound/soundmodule.h"

#include "modules/moduleloader.h"

#include <array>
#include <string_view>

namespace klanglupe::sound {

namespace {

constexpr ModuleIdentity SoundModule{"das Tonmodul", KLANGLUPE_SOUND_MODULE_FILE,
                                     KLANGLUPE_SOUND_MODULE_FROM_PROGRAM,
                                     KLANGLUPE_SOUND_MODULE_BUILD_ID};

// The libraries the sound module links beyond the C and C++ runtimes, and the Debian packages
// that bring them: the package recommends them, so a machine may well lack one.
struct LinkedLibrary {
    std::string_view file;
    std::string_view package;
};
constexpr std::array LinkedLibraries{
    LinkedLibrary{"libfluidsynth.so.3", "libfluidsynth3"},
    LinkedLibrary{"libpulse.so.0", "libpulse0"},
};

} // namespace

std::string soundModuleLoadFailure(const std::string& failure) {
    for (const LinkedLibrary& library : LinkedLibraries) {
        if (failure.find(library.file) != std::string::npos) {
            std::string reason = "Kein Ton: dem Tonmodul fehlt die Bibliothek ";
            reason += library.file;
            reason += " (Paket ";
            reason += library.package;
            reason += ").";
            return reason;
        }
    }
    return "Kein Ton: " + failure;
}

std::vector<std::string> soundModuleCandidates() {
    return moduleCandidates(SoundModule);
}

// FluidSynth is not made to be unloaded, and the player may live to the end of the process: the
// module stays loaded, as every module does.
std::unique_ptr<ChordPlayer> loadChordPlayerFrom(const std::vector<std::string>& candidates,
                                                 const SoundSettings& settings) {
    const ModuleSymbol found = loadModuleFunction(SoundModule, candidates, CreateChordPlayerSymbol);
    if (found.function == nullptr) {
        return std::make_unique<SilentChordPlayer>(soundModuleLoadFailure(found.failure));
    }
    const auto create = reinterpret_cast<CreateChordPlayerFunction>(found.function);
    if (ChordPlayer* player = create(&settings)) {
        return std::unique_ptr<ChordPlayer>(player);
    }
    return std::make_unique<SilentChordPlayer>("Kein Ton: zu wenig Speicher.");
}

std::unique_ptr<ChordPlayer> loadChordPlayer(const SoundSettings& settings) {
    return loadChordPlayerFrom(soundModuleCandidates(), settings);
}

} // namespace klanglupe::sound

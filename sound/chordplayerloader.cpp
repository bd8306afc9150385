#include "sound/chordplayerloader.h"

#include "sound/silentchordplayer.h"
#include "sound/soundmodule.h"

#include "modules/moduleloader.h"

namespace klanglupe::sound {

std::vector<std::string> soundModuleCandidates() {
    return moduleCandidates(KLANGLUPE_SOUND_MODULE_FILE, KLANGLUPE_SOUND_MODULE_FROM_PROGRAM);
}

// FluidSynth is not made to be unloaded, and the player may live to the end of the process: the
// module stays loaded, as every module does.
std::unique_ptr<ChordPlayer> loadChordPlayerFrom(const std::vector<std::string>& candidates,
                                                 const SoundSettings& settings) {
    const ModuleSymbol found = findModuleFunction(candidates, CreateChordPlayerSymbol);
    if (found.module.empty()) {
        return std::make_unique<SilentChordPlayer>("Kein Ton: das Tonmodul ist nicht installiert.");
    }
    if (found.function == nullptr) {
        return std::make_unique<SilentChordPlayer>("Kein Ton: das Tonmodul " + found.module +
                                                   " lässt sich nicht laden.");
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

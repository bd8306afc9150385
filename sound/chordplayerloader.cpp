#include "sound/chordplayerloader.h"

#include "sound/silentchordplayer.h"
#include "sound/soundmodule.h"

#include "modules/moduleloader.h"

namespace klanglupe::sound {

namespace {

constexpr ModuleIdentity SoundModule{"das Tonmodul", KLANGLUPE_SOUND_MODULE_FILE,
                                     KLANGLUPE_SOUND_MODULE_FROM_PROGRAM,
                                     KLANGLUPE_SOUND_MODULE_BUILD_ID};

} // namespace

std::vector<std::string> soundModuleCandidates() {
    return moduleCandidates(SoundModule);
}

// FluidSynth is not made to be unloaded, and the player may live to the end of the process: the
// module stays loaded, as every module does.
std::unique_ptr<ChordPlayer> loadChordPlayerFrom(const std::vector<std::string>& candidates,
                                                 const SoundSettings& settings) {
    const ModuleSymbol found = loadModuleFunction(SoundModule, candidates, CreateChordPlayerSymbol);
    if (found.function == nullptr) {
        return std::make_unique<SilentChordPlayer>("Kein Ton: " + found.failure);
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

#include "sound/soundmodule.h"

#include "sound/fluidchordplayer.h"
#include "sound/silentchordplayer.h"

#include "modules/moduleexport.h"

#include <cstdlib>
#include <new>
#include <string>

namespace {

// FluidSynth reports a missing server or device on stderr as it tries each output; the player
// says it once, in its reason, instead.
void quietFluidSynth() {
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
}

} // namespace

extern "C" KLANGLUPE_MODULE_EXPORT klanglupe::sound::ChordPlayer*
klanglupe_sound_create_player(const klanglupe::sound::SoundSettings* settings) {
    using namespace klanglupe::sound;
    try {
        quietFluidSynth();
        const char* file = std::getenv(SoundFileVariable);
        return new FluidChordPlayer(KLANGLUPE_SOUNDFONT_PATH, file != nullptr ? file : "",
                                    settings != nullptr ? *settings : SoundSettings{});
    } catch (...) {
        return new (std::nothrow)
            SilentChordPlayer("Kein Ton: das Tonmodul lässt sich nicht starten.");
    }
}

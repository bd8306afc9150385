// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/soundmodule.h"

#include "sound/fluidchordplayer.h"
#include "sound/silentchordplayer.h"

#include "modules/moduleexport.h"

#include <cstdlib>
#include <dlfcn.h>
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

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports each failed open on stderr too: its device for a sound server, ALSA's default on
// many desktops, prints "Connection refused" at every chord while the server is away. The player
// says it once, in its reason. ALSA comes with FluidSynth; asked for only if it is loaded.
void quietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (alsa == nullptr) {
        return;
    }
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto* setHandler =
            reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        setHandler(&ignoreAlsaMessage);
    }
    // Drops only the reference taken here: ALSA stays loaded with FluidSynth.
    dlclose(alsa);
}

} // namespace

extern "C" KLANGLUPE_MODULE_EXPORT klanglupe::sound::ChordPlayer*
klanglupe_sound_create_player(const klanglupe::sound::SoundSettings* settings) {
    using namespace klanglupe::sound;
    try {
        quietFluidSynth();
        quietAlsa();
        const char* file = std::getenv(SoundFileVariable);
        return new FluidChordPlayer(KLANGLUPE_SOUNDFONT_PATH, file != nullptr ? file : "",
                                    settings != nullptr ? *settings : SoundSettings{});
    } catch (...) {
        return new (std::nothrow)
            SilentChordPlayer("Kein Ton: das Tonmodul lässt sich nicht starten.");
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/alsalibrary.h"

#include <dlfcn.h>

#include <optional>

namespace klanglupe::midi {

namespace {

// The library's file by its version-1 name, as its programs are linked against it.
constexpr const char* LibraryFile = "libasound.so.2";

// Where the functions are: the process itself when it has them already (RTLD_DEFAULT, a null
// handle), else the library, loaded now and kept to the end of the process (a source may live to
// the end); nullopt when it cannot be loaded.
std::optional<void*> functionSource() {
    if (::dlsym(RTLD_DEFAULT, "snd_seq_open") != nullptr) {
        return RTLD_DEFAULT;
    }
    if (void* library = ::dlopen(LibraryFile, RTLD_NOW | RTLD_LOCAL)) {
        return library;
    }
    return std::nullopt;
}

template <class Function> bool lookUp(void* source, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(source, name));
    return function != nullptr;
}

bool lookUpAll(AlsaLibrary& library) {
    const auto found = functionSource();
    if (!found) {
        return false;
    }
    void* source = *found;
    bool all = true;
#define KLANGLUPE_ALSA_LOOK_UP(name) all = lookUp(source, #name, library.name) && all;
    KLANGLUPE_ALSA_FUNCTIONS(KLANGLUPE_ALSA_LOOK_UP)
#undef KLANGLUPE_ALSA_LOOK_UP
    return all;
}

} // namespace

const AlsaLibrary* alsaLibrary() {
    static AlsaLibrary library;
    static const bool loaded = lookUpAll(library);
    return loaded ? &library : nullptr;
}

} // namespace klanglupe::midi

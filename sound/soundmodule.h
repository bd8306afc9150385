// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"

// What the loader and the sound module agree on: the module exports one C function of this
// type under this name. It always returns a player (nullptr only when out of memory); one that
// cannot sound says why in unavailableReason(). The caller owns it and keeps the module loaded
// while it lives.
//
// Environment: KLANGLUPE_SOUND_FILE=<path> makes the module write its live output to that file
// (a WAV file, by FluidSynth's file driver) instead of a sound server or device. Every play()
// starts the file anew, and it is complete once isSounding() is false again. Meant for tests and
// for debugging.
namespace klanglupe::sound {

using CreateChordPlayerFunction = ChordPlayer* (*)(const SoundSettings* settings);

inline constexpr const char* CreateChordPlayerSymbol = "klanglupe_sound_create_player";
inline constexpr const char* SoundFileVariable = "KLANGLUPE_SOUND_FILE";

} // namespace klanglupe::sound

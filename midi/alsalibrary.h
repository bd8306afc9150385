// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <alsa/asoundlib.h>

namespace klanglupe::midi {

// The functions of the ALSA library that the sequencer source calls, looked up when a source is
// first opened instead of linked into the program: the library is then loaded only by a run that
// listens to MIDI, after its window is up, and no start pays for loading it. Functions that the
// process has already (a test's own sequencer, or the library loaded by someone else) are taken
// from the process.
#define KLANGLUPE_ALSA_FUNCTIONS(X)                                                                \
    X(snd_lib_error_set_handler)                                                                   \
    X(snd_seq_open)                                                                                \
    X(snd_seq_close)                                                                               \
    X(snd_seq_client_id)                                                                           \
    X(snd_seq_set_client_name)                                                                     \
    X(snd_seq_create_simple_port)                                                                  \
    X(snd_seq_poll_descriptors)                                                                    \
    X(snd_seq_connect_from)                                                                        \
    X(snd_seq_event_input)                                                                         \
    X(snd_seq_client_info_sizeof)                                                                  \
    X(snd_seq_client_info_get_client)                                                              \
    X(snd_seq_client_info_set_client)                                                              \
    X(snd_seq_client_info_get_name)                                                                \
    X(snd_seq_get_any_client_info)                                                                 \
    X(snd_seq_query_next_client)                                                                   \
    X(snd_seq_port_info_sizeof)                                                                    \
    X(snd_seq_port_info_get_client)                                                                \
    X(snd_seq_port_info_get_port)                                                                  \
    X(snd_seq_port_info_get_capability)                                                            \
    X(snd_seq_port_info_get_type)                                                                  \
    X(snd_seq_port_info_get_name)                                                                  \
    X(snd_seq_port_info_set_client)                                                                \
    X(snd_seq_port_info_set_port)                                                                  \
    X(snd_seq_get_any_port_info)                                                                   \
    X(snd_seq_query_next_port)

struct AlsaLibrary {
#define KLANGLUPE_ALSA_MEMBER(name) decltype(&::name) name = nullptr;
    KLANGLUPE_ALSA_FUNCTIONS(KLANGLUPE_ALSA_MEMBER)
#undef KLANGLUPE_ALSA_MEMBER
};

// The library's functions, every one of them found; null when the library cannot be loaded or
// lacks one. Looked up once per process; safe to call from any thread.
[[nodiscard]] const AlsaLibrary* alsaLibrary();

} // namespace klanglupe::midi

// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/openmidiinput.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

// The ALSA library is loaded by the first source opened, not with the program: a run that never
// listens to MIDI never loads it.
namespace klanglupe::midi {
namespace {

bool alsaLibraryIsLoaded() {
    std::ifstream maps("/proc/self/maps");
    const std::string mapped{std::istreambuf_iterator<char>(maps), {}};
    return mapped.find("libasound.so") != std::string::npos;
}

TEST(AlsaLoading, TheLibraryIsLoadedByTheFirstSourceOpened) {
    ASSERT_FALSE(alsaLibraryIsLoaded()) << "loaded with the program";
    const auto input = openMidiInput();
    EXPECT_TRUE(alsaLibraryIsLoaded());
    // Opened or not (this machine may have no sequencer), the library was found: any reason is
    // the sequencer's.
    EXPECT_EQ(input->unavailableReason().find("Bibliothek"), std::string::npos)
        << input->unavailableReason();
}

} // namespace
} // namespace klanglupe::midi

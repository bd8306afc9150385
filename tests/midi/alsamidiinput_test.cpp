// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/alsamidiinput.h"

#include "midi/openmidiinput.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace klanglupe::midi {
namespace {

void expectClosed(MidiInput& input) {
    EXPECT_EQ(input.descriptor(), -1);
    EXPECT_TRUE(input.inputNames().empty());
    bool called = false;
    // Read twice, because Ended must be lasting: a second call may neither change the answer nor
    // call the handler.
    EXPECT_EQ(input.readAvailable([&](const NoteEvent&) { called = true; }), ReadResult::Ended);
    EXPECT_EQ(input.readAvailable([&](const NoteEvent&) { called = true; }), ReadResult::Ended);
    EXPECT_FALSE(called);
}

TEST(AlsaInput, UnknownSequencerStaysClosedAndSaysWhy) {
    std::unique_ptr<MidiInput> input = openAlsaMidiInput("klanglupe-no-such-sequencer");
    EXPECT_EQ(input->unavailableReason().rfind("Kein MIDI: ", 0), 0U) << input->unavailableReason();
    EXPECT_EQ(input->unavailableReason().back(), '.');
    expectClosed(*input);
}

// The system's sequencer, through the factory the tool calls: without the kernel's sequencer
// device the source says so; with it, it is open and quiet.
TEST(AlsaInput, SystemSequencer) {
    std::unique_ptr<MidiInput> input = openMidiInput();
    if (!std::filesystem::exists("/dev/snd/seq")) {
        EXPECT_EQ(input->unavailableReason(),
                  "Kein MIDI: Auf diesem Rechner gibt es keinen ALSA-Sequenzer.");
        expectClosed(*input);
    } else {
        EXPECT_EQ(input->unavailableReason(), "");
        EXPECT_GE(input->descriptor(), 0);
        EXPECT_EQ(input->readAvailable([](const NoteEvent&) {}), ReadResult::Drained);
    }
}

} // namespace
} // namespace klanglupe::midi

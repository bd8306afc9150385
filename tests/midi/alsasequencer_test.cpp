// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/alsamidiinput.h"

#include "tests/midi/fakesequencer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

// The ALSA source against the test's own sequencer (fakesequencer.cpp), which this machine's
// kernel cannot provide: whom it connects, what it makes of the sequencer's events.
namespace klanglupe::midi {
namespace {

// Runs the ALSA source against a fake sequencer whose state is shared by the whole program, so the
// fixture resets it before and after each test. SetUp lists clients and ports, openAlsaMidiInput
// connects to those that suit it, and a test then queues events or negative error numbers and
// reads them back as note events. What the fake recorded shows what the source asked of it.
// Settings that affect opening, such as openResult, must be made before the source is opened.
constexpr unsigned Readable = SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ;
constexpr unsigned Keyboard = SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_HARDWARE;

class AlsaSequencer : public ::testing::Test {
protected:
    void SetUp() override {
        fake::reset();
        auto& sequencer = fake::sequencer();
        sequencer.clients.push_back({20, "Stage Piano"});
        sequencer.clients.push_back({24, "Synth"});
        // Of the five ports, just this one and "Out 1" are to be connected. The others each miss
        // one condition: the private port is marked as not for export, "Synth In" can only be
        // written to, and the timer is not of the generic MIDI type.
        sequencer.ports.push_back({20, 0, "Stage Piano MIDI 1", Readable, Keyboard});
        sequencer.ports.push_back(
            {20, 1, "Stage Piano Private", Readable | SND_SEQ_PORT_CAP_NO_EXPORT, Keyboard});
        sequencer.ports.push_back(
            {24, 0, "Synth In", SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE, Keyboard});
        // Lacks the hardware flag that the other generic ports carry, and is connected all the
        // same.
        sequencer.ports.push_back({24, 1, "Out 1", Readable, SND_SEQ_PORT_TYPE_MIDI_GENERIC});
        sequencer.ports.push_back({24, 2, "Synth Timer", Readable, SND_SEQ_PORT_TYPE_SPECIFIC});
    }
    void TearDown() override { fake::reset(); }

    // Makes a single call of readAvailable, so a long queue may not be emptied by it. watchOn
    // becomes false for Ended alone; a full slice and a drained queue both leave the watch on.
    static std::vector<NoteEvent> read(MidiInput& input, bool* watchOn = nullptr) {
        std::vector<NoteEvent> events;
        const bool on = input.readAvailable([&](const NoteEvent& e) { events.push_back(e); }) !=
                        ReadResult::Ended;
        if (watchOn != nullptr) {
            *watchOn = on;
        }
        return events;
    }
};

TEST_F(AlsaSequencer, OpensAClientConnectedToTheAnnouncementsAndEveryKeyboard) {
    std::unique_ptr<MidiInput> input = openAlsaMidiInput();
    const auto& sequencer = fake::sequencer();
    EXPECT_EQ(sequencer.openedName, "default");
    EXPECT_EQ(sequencer.openedStreams, SND_SEQ_OPEN_INPUT);
    EXPECT_EQ(sequencer.openedMode, SND_SEQ_NONBLOCK) << "a read must never block the window";
    EXPECT_EQ(sequencer.polledEvents, POLLIN);
    EXPECT_EQ(sequencer.clientName, "KLANGLUPE");
    EXPECT_EQ(sequencer.ownPortCapability, SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE);
    EXPECT_EQ(input->descriptor(), sequencer.descriptor);
    EXPECT_EQ(input->unavailableReason(), "");
    // The order counts in this comparison: the announcements first, then the keyboards as the
    // ports are listed.
    const std::vector<fake::Address> expected = {
        {SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE}, {20, 0}, {24, 1}};
    EXPECT_EQ(sequencer.connectedFrom, expected);
    // "Out 1" says nothing about its device and gets the client's name in front; "Stage Piano MIDI
    // 1" already begins with it and stays as it is.
    EXPECT_EQ(input->inputNames(),
              (std::vector<std::string>{"Stage Piano MIDI 1", "Synth: Out 1"}));
}

TEST_F(AlsaSequencer, NotesBecomeNoteEventsAndOtherEventsNothing) {
    std::unique_ptr<MidiInput> input = openAlsaMidiInput();
    auto& queue = fake::sequencer().input;
    queue.emplace_back(fake::noteEvent(SND_SEQ_EVENT_NOTEON, 60, 100));
    queue.emplace_back(fake::noteEvent(SND_SEQ_EVENT_CONTROLLER, 64, 127));
    // A note-on with velocity 0 means a key released in MIDI, so it is expected as an event with
    // on false.
    queue.emplace_back(fake::noteEvent(SND_SEQ_EVENT_NOTEON, 64, 0));
    queue.emplace_back(-ENOSPC); // an overrun: the events after it still come
    queue.emplace_back(fake::noteEvent(SND_SEQ_EVENT_NOTEOFF, 60, 40));
    bool watchOn = false;
    EXPECT_EQ(read(*input, &watchOn),
              (std::vector<NoteEvent>{{true, 60, 100}, {false, 64, 0}, {false, 60, 40}}));
    EXPECT_TRUE(watchOn);
    EXPECT_TRUE(queue.empty());
    // An empty queue is not an end: the read gives no events and the watch stays on.
    EXPECT_TRUE(read(*input, &watchOn).empty());
    EXPECT_TRUE(watchOn);
}

TEST_F(AlsaSequencer, PedalControllersResetSensingAndChannelsAsInAByteStream) {
    std::unique_ptr<MidiInput> input = openAlsaMidiInput();
    auto& queue = fake::sequencer().input;
    queue.emplace_back(fake::noteEvent(SND_SEQ_EVENT_NOTEON, 36, 90, 9));
    queue.emplace_back(fake::controlEvent(0, 64, 127));
    // The pedal counts as down from 64 upwards, so 63 is expected as up, with its value kept in
    // velocity.
    queue.emplace_back(fake::controlEvent(1, 64, 63));
    // Controller 121 resets the controllers of a channel, which is expected here as the pedal
    // going up.
    queue.emplace_back(fake::controlEvent(2, 121, 0));
    queue.emplace_back(fake::controlEvent(3, 7, 100)); // volume: nothing
    // Controllers 120 and 123, all sound off and all notes off, both come out as AllNotesOff on
    // their own channel.
    queue.emplace_back(fake::controlEvent(4, 120, 0));
    queue.emplace_back(fake::controlEvent(5, 123, 0));
    snd_seq_event_t reset{};
    reset.type = SND_SEQ_EVENT_RESET;
    queue.emplace_back(reset);
    snd_seq_event_t sensing{};
    sensing.type = SND_SEQ_EVENT_SENSING;
    queue.emplace_back(sensing);
    using Kind = NoteEvent::Kind;
    // Members not named keep their defaults, so a pedal event without .on is one with the pedal
    // up.
    const std::vector<NoteEvent> expected{
        {true, 36, 90, 9},
        {.on = true, .velocity = 127, .kind = Kind::Sustain},
        {.velocity = 63, .channel = 1, .kind = Kind::Sustain},
        {.channel = 2, .kind = Kind::Sustain},
        {.channel = 4, .kind = Kind::AllNotesOff},
        {.channel = 5, .kind = Kind::AllNotesOff},
        {.kind = Kind::Reset},
        {.kind = Kind::Sensing},
    };
    EXPECT_EQ(read(*input), expected);
}

// A sender flooding the port: each read takes a bounded slice and says when more is waiting.
TEST_F(AlsaSequencer, AFloodIsReadInBoundedSlices) {
    std::unique_ptr<MidiInput> input = openAlsaMidiInput();
    auto& queue = fake::sequencer().input;
    constexpr int Flood = 1000;
    for (int i = 0; i < Flood; ++i) {
        // The velocities run from 1 to 100 and never reach 0, so all 1000 events are note-ons.
        queue.emplace_back(fake::noteEvent(SND_SEQ_EVENT_NOTEON, 60, 1 + i % 100));
    }
    std::size_t total = 0;
    int slices = 0;
    ReadResult result = ReadResult::SliceFull;
    // The second condition ends the loop even if the source kept answering SliceFull.
    while (result == ReadResult::SliceFull && slices < Flood) {
        std::size_t events = 0;
        result = input->readAvailable([&](const NoteEvent&) { ++events; });
        EXPECT_LE(events, 256U);
        total += events;
        ++slices;
    }
    EXPECT_EQ(result, ReadResult::Drained);
    EXPECT_EQ(total, static_cast<std::size_t>(Flood));
    // 1000 events at no more than 256 a read need at least 4 reads, since three would take 768 at
    // most.
    EXPECT_GE(slices, 4);
}

TEST_F(AlsaSequencer, KeyboardsPluggedInLaterAreConnectedAndUnpluggedOnesDropped) {
    std::unique_ptr<MidiInput> input = openAlsaMidiInput();
    auto& sequencer = fake::sequencer();
    sequencer.clients.push_back({28, "Travel Keys"});
    sequencer.ports.push_back({28, 0, "Travel Keys MIDI 1", Readable, Keyboard});
    // The client's start by itself connects nothing; its port's start does. The three port events
    // after that must add no connection: a repeated one, one from the source's own client, and one
    // from client 31, which is not listed.
    sequencer.input.emplace_back(fake::portEvent(SND_SEQ_EVENT_CLIENT_START, 28, 0));
    sequencer.input.emplace_back(fake::portEvent(SND_SEQ_EVENT_PORT_START, 28, 0));
    sequencer.input.emplace_back(fake::portEvent(SND_SEQ_EVENT_PORT_START, 28, 0)); // again
    sequencer.input.emplace_back(fake::portEvent(SND_SEQ_EVENT_PORT_START, fake::OwnClient, 0));
    sequencer.input.emplace_back(fake::portEvent(SND_SEQ_EVENT_PORT_START, 31, 0)); // gone again
    sequencer.input.emplace_back(fake::noteEvent(SND_SEQ_EVENT_NOTEON, 67, 90));
    EXPECT_EQ(read(*input), (std::vector<NoteEvent>{{true, 67, 90}}));
    EXPECT_EQ(sequencer.connectedFrom.back(), (fake::Address{28, 0}));
    // The announcements, the two keyboards from SetUp and the new one: the repeated start did not
    // connect a second time.
    EXPECT_EQ(sequencer.connectedFrom.size(), 4U);
    EXPECT_EQ(input->inputNames(), (std::vector<std::string>{"Stage Piano MIDI 1", "Synth: Out 1",
                                                             "Travel Keys MIDI 1"}));

    sequencer.input.emplace_back(fake::portEvent(SND_SEQ_EVENT_PORT_EXIT, 20, 0));
    // The event carries port 0, but "Out 1" is port 1: when a client leaves, its keyboards go by
    // the client's number alone.
    sequencer.input.emplace_back(fake::portEvent(SND_SEQ_EVENT_CLIENT_EXIT, 24, 0));
    (void)read(*input);
    EXPECT_EQ(input->inputNames(), (std::vector<std::string>{"Travel Keys MIDI 1"}));
}

TEST_F(AlsaSequencer, ALostSequencerEndsTheWatchButKeepsTheDescriptor) {
    std::unique_ptr<MidiInput> input = openAlsaMidiInput();
    // Unlike the overrun -ENOSPC, this error is final. The note queued behind it must not be
    // delivered, and later reads end as well.
    fake::sequencer().input.emplace_back(-ENODEV);
    fake::sequencer().input.emplace_back(fake::noteEvent(SND_SEQ_EVENT_NOTEON, 60, 100));
    bool watchOn = true;
    EXPECT_TRUE(read(*input, &watchOn).empty());
    EXPECT_FALSE(watchOn);
    EXPECT_EQ(input->unavailableReason(),
              "Kein MIDI: Die Verbindung zum ALSA-Sequenzer ist abgebrochen.");
    EXPECT_EQ(input->descriptor(), fake::sequencer().descriptor);
    EXPECT_TRUE(read(*input, &watchOn).empty());
    EXPECT_FALSE(watchOn);
    // The sequencer is closed when the source is destroyed and not at the moment of the error, so
    // the descriptor stays valid for whoever still watches it.
    EXPECT_TRUE(fake::sequencer().open);
    input.reset();
    EXPECT_FALSE(fake::sequencer().open);
}

// One way for opening to fail: error is the negative number the fake returns, reason the full text
// the source must then give.
struct OpenFailure {
    const char* name;
    int error;
    const char* reason;
};

TEST_F(AlsaSequencer, FailedOpenSaysWhy) {
    const OpenFailure rows[] = {
        {"NoSequencerDevice", -ENOENT,
         "Kein MIDI: Auf diesem Rechner gibt es keinen ALSA-Sequenzer."},
        {"NotAllowed", -EACCES,
         "Kein MIDI: Der ALSA-Sequenzer lässt sich nicht öffnen (Fehlernummer 13)."},
    };
    for (const OpenFailure& row : rows) {
        // Clears the error of the row before. It also removes the ports from SetUp, which a failed
        // opening does not need.
        fake::reset();
        fake::sequencer().openResult = row.error;
        std::unique_ptr<MidiInput> input = openAlsaMidiInput();
        EXPECT_EQ(input->unavailableReason(), row.reason) << row.name;
        EXPECT_EQ(input->descriptor(), -1) << row.name;
        // Starts as true so that the check below proves the read itself turned it off.
        bool watchOn = true;
        EXPECT_TRUE(read(*input, &watchOn).empty()) << row.name;
        EXPECT_FALSE(watchOn) << row.name;
        EXPECT_TRUE(input->inputNames().empty()) << row.name;
    }
}

} // namespace
} // namespace klanglupe::midi

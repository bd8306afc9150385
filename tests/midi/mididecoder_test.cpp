// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/mididecoder.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace klanglupe::midi {

// Stands outside the unnamed namespace because googletest looks it up in the namespace of
// NoteEvent; inside, it would not be found and failures would show raw bytes.
void PrintTo(const NoteEvent& event, std::ostream* os) {
    // Indexed by the number of the kind, so the names must follow the order of NoteEvent::Kind. A
    // kind added there needs a name here, or the index runs past the end.
    constexpr const char* Kinds[] = {"note", "sustain", "all notes off", "reset", "sensing"};
    *os << Kinds[static_cast<int>(event.kind)] << (event.on ? " on " : " off ") << event.note << "/"
        << event.velocity << " channel " << event.channel;
}

namespace {

// Channels count from 0, as in the low four bits of the status byte: 0x93 is expected as channel
// 3.
constexpr NoteEvent on(int note, int velocity, int channel = 0) {
    return {true, note, velocity, channel};
}
// The release velocity is part of the comparison: 0x80, 60, 64 must give 64, while a note-on with
// velocity 0 must give an off with 0.
constexpr NoteEvent off(int note, int velocity, int channel = 0) {
    return {false, note, velocity, channel};
}
// The controller's value is expected in the velocity field. A row states down and value
// separately, so the limit is spelled out: 63 is up, 64 is down.
constexpr NoteEvent pedal(bool down, int value, int channel = 0) {
    return {.on = down, .velocity = value, .channel = channel, .kind = NoteEvent::Kind::Sustain};
}
constexpr NoteEvent allNotesOff(int channel = 0) {
    return {.channel = channel, .kind = NoteEvent::Kind::AllNotesOff};
}
constexpr NoteEvent reset() {
    return {.kind = NoteEvent::Kind::Reset};
}
constexpr NoteEvent sensing() {
    return {.kind = NoteEvent::Kind::Sensing};
}

// The events must match in number, order and every compared field; bytes that should be skipped
// simply have no entry in expected.
struct DecoderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<NoteEvent> expected;
};

void PrintTo(const DecoderCase& row, std::ostream* os) {
    *os << row.name;
}

// Many rows end with a complete note or loose data bytes, to show which state the bytes before
// them left behind. In RunningStatus, the one 0x90 serves three pairs: 60 with 100, 64 with 90,
// and 67 with 0, which is an off. In SystemResetInsideAMessage, 0xFF drops the half-read note, so
// the 100 after it belongs to nothing and only the message starting with 0x91 counts. In
// ActiveSensingInsideAMessage, the sensing event comes before the note that it interrupts.
const DecoderCase DecoderCases[] = {
    {"NoteOn", {0x90, 60, 100}, {on(60, 100)}},
    {"NoteOff", {0x80, 60, 64}, {off(60, 64)}},
    {"NoteOnWithVelocityZeroIsOff", {0x90, 60, 0}, {off(60, 0)}},
    {"EveryChannel",
     {0x93, 60, 1, 0x8F, 61, 2, 0x9F, 127, 127},
     {on(60, 1, 3), off(61, 2, 15), on(127, 127, 15)}},
    {"PercussionChannel", {0x99, 36, 100, 0x89, 36, 0}, {on(36, 100, 9), off(36, 0, 9)}},
    {"RunningStatus", {0x90, 60, 100, 64, 90, 67, 0}, {on(60, 100), on(64, 90), off(67, 0)}},
    {"RunningStatusOfNoteOff", {0x80, 60, 0, 62, 5}, {off(60, 0), off(62, 5)}},
    {"RealTimeInsideAMessage", {0x90, 0xF8, 60, 0xFA, 100}, {on(60, 100)}},
    {"ActiveSensingInsideAMessage",
     {0x90, 60, 0xFE, 100, 64, 100},
     {sensing(), on(60, 100), on(64, 100)}},
    {"RealTimeKeepsRunningStatus",
     {0x90, 60, 100, 0xF8, 0xFA, 0xFC, 0xFB, 64, 100},
     {on(60, 100), on(64, 100)}},
    {"SystemResetEndsRunningStatus", {0x90, 60, 100, 0xFF, 64, 100}, {on(60, 100), reset()}},
    {"SystemResetInsideAMessage", {0x90, 60, 0xFF, 100, 0x91, 61, 1}, {reset(), on(61, 1, 1)}},
    {"SystemResetInsideSystemExclusive", {0xF0, 1, 0xFF, 60, 100}, {reset()}},
    {"UndefinedRealTimeIgnored", {0x90, 60, 0xF9, 100, 0xFD}, {on(60, 100)}},
    {"ControlChangeSkipped", {0xB0, 7, 100, 0x90, 60, 100}, {on(60, 100)}},
    {"ControlChangeRunningStatusSkipped", {0xB0, 7, 100, 10, 64, 0x90, 60, 1}, {on(60, 1)}},
    {"SustainPedalDownFromValue64",
     {0xB0, 64, 127, 0xB1, 64, 63, 64, 64},
     {pedal(true, 127), pedal(false, 63, 1), pedal(true, 64, 1)}},
    {"ResetAllControllersLiftsThePedal", {0xB2, 121, 0}, {pedal(false, 0, 2)}},
    {"ControllersEndingEveryNote",
     {0xB0, 120, 0, 122, 0, 123, 0, 124, 0, 0xBF, 127, 0},
     {allNotesOff(), allNotesOff(), allNotesOff(), allNotesOff(15)}},
    {"ProgramChangeSkipped", {0xC5, 60, 64, 0x90, 60, 100}, {on(60, 100)}},
    {"ChannelPressureSkipped", {0xD0, 60, 0x91, 62, 3}, {on(62, 3, 1)}},
    {"PolyPressureSkipped", {0xA0, 60, 100, 0x90, 60, 100}, {on(60, 100)}},
    {"PitchBendSkipped", {0xE0, 0, 64, 0x90, 60, 100}, {on(60, 100)}},
    {"SystemExclusiveSkipped", {0xF0, 0x7E, 60, 100, 0xF7, 0x90, 60, 100}, {on(60, 100)}},
    {"SystemExclusiveEndedByAStatus", {0xF0, 1, 2, 0x90, 60, 100}, {on(60, 100)}},
    {"RealTimeDoesNotEndSystemExclusive", {0xF0, 0xF8, 60, 100, 0xF7}, {}},
    {"SystemExclusiveCancelsRunningStatus", {0x90, 60, 100, 0xF0, 1, 0xF7, 64, 100}, {on(60, 100)}},
    {"SongPositionCancelsRunningStatus", {0x90, 60, 100, 0xF2, 1, 2, 64, 100}, {on(60, 100)}},
    {"TimeCodeSkipped", {0xF1, 60, 0x90, 61, 1}, {on(61, 1)}},
    {"TuneRequestCancelsRunningStatus", {0x90, 60, 100, 0xF6, 64, 100}, {on(60, 100)}},
    {"UndefinedSystemCommonCancelsRunningStatus", {0x90, 60, 100, 0xF4, 64, 100}, {on(60, 100)}},
    {"StrayDataBeforeAnyStatus", {60, 100, 0x90, 61, 100}, {on(61, 100)}},
    {"StrayEndOfExclusive", {0xF7, 60, 100, 0x90, 61, 100}, {on(61, 100)}},
    {"IncompleteMessageReplacedByTheNext", {0x90, 60, 0x80, 61, 0}, {off(61, 0)}},
    {"IncompleteMessageAtTheEnd", {0x90, 60, 100, 0x90, 64}, {on(60, 100)}},
    {"Nothing", {}, {}},
};

class Decoder : public ::testing::TestWithParam<DecoderCase> {};

// The whole row goes in with one call, so the decoder has to find the message borders itself. The
// row without bytes passes an empty range.
TEST_P(Decoder, AllAtOnce) {
    std::vector<NoteEvent> events;
    MidiDecoder decoder;
    decoder.decode(GetParam().bytes, [&](const NoteEvent& event) { events.push_back(event); });
    EXPECT_EQ(events, GetParam().expected);
}

// Reads from a pipe end anywhere; every message must survive being split at every byte.
TEST_P(Decoder, OneByteAtATime) {
    std::vector<NoteEvent> events;
    // One decoder for the whole row: a half-read message and the running status have to last from
    // call to call. A new one per byte would never complete a note.
    MidiDecoder decoder;
    for (const std::uint8_t byte : GetParam().bytes) {
        // The span covers the loop's own copy of the byte, which is gone after this round, so the
        // decoder has to keep values and not the span.
        decoder.decode(std::span(&byte, 1),
                       [&](const NoteEvent& event) { events.push_back(event); });
    }
    // The same expectation as for the bytes in one piece: how the input is cut must not change the
    // events.
    EXPECT_EQ(events, GetParam().expected);
}

// Runs both tests above for every row, so a new row is checked whole and split without further
// code.
INSTANTIATE_TEST_SUITE_P(Bytes, Decoder, ::testing::ValuesIn(DecoderCases), RowName());

} // namespace
} // namespace klanglupe::midi

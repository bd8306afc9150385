#include "midi/mididecoder.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace klanglupe::midi {

void PrintTo(const NoteEvent& event, std::ostream* os) {
    *os << (event.on ? "on " : "off ") << event.note << "/" << event.velocity;
}

namespace {

constexpr NoteEvent on(int note, int velocity) {
    return {true, note, velocity};
}
constexpr NoteEvent off(int note, int velocity) {
    return {false, note, velocity};
}

struct DecoderCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::vector<NoteEvent> expected;
};

void PrintTo(const DecoderCase& row, std::ostream* os) {
    *os << row.name;
}

const DecoderCase DecoderCases[] = {
    {"NoteOn", {0x90, 60, 100}, {on(60, 100)}},
    {"NoteOff", {0x80, 60, 64}, {off(60, 64)}},
    {"NoteOnWithVelocityZeroIsOff", {0x90, 60, 0}, {off(60, 0)}},
    {"EveryChannel",
     {0x93, 60, 1, 0x8F, 61, 2, 0x9F, 127, 127},
     {on(60, 1), off(61, 2), on(127, 127)}},
    {"RunningStatus", {0x90, 60, 100, 64, 90, 67, 0}, {on(60, 100), on(64, 90), off(67, 0)}},
    {"RunningStatusOfNoteOff", {0x80, 60, 0, 62, 5}, {off(60, 0), off(62, 5)}},
    {"RealTimeInsideAMessage", {0x90, 0xF8, 60, 0xFE, 100}, {on(60, 100)}},
    {"RealTimeKeepsRunningStatus",
     {0x90, 60, 100, 0xF8, 0xFA, 0xFC, 0xFF, 64, 100},
     {on(60, 100), on(64, 100)}},
    {"UndefinedRealTimeIgnored", {0x90, 60, 0xF9, 100, 0xFD}, {on(60, 100)}},
    {"ControlChangeSkipped", {0xB0, 7, 100, 0x90, 60, 100}, {on(60, 100)}},
    {"ControlChangeRunningStatusSkipped", {0xB0, 7, 100, 10, 64, 0x90, 60, 1}, {on(60, 1)}},
    {"ProgramChangeSkipped", {0xC5, 60, 64, 0x90, 60, 100}, {on(60, 100)}},
    {"ChannelPressureSkipped", {0xD0, 60, 0x91, 62, 3}, {on(62, 3)}},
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

TEST_P(Decoder, AllAtOnce) {
    std::vector<NoteEvent> events;
    MidiDecoder decoder;
    decoder.decode(GetParam().bytes, [&](const NoteEvent& event) { events.push_back(event); });
    EXPECT_EQ(events, GetParam().expected);
}

// Reads from a pipe end anywhere; every message must survive being split at every byte.
TEST_P(Decoder, OneByteAtATime) {
    std::vector<NoteEvent> events;
    MidiDecoder decoder;
    for (const std::uint8_t byte : GetParam().bytes) {
        decoder.decode(std::span(&byte, 1),
                       [&](const NoteEvent& event) { events.push_back(event); });
    }
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, Decoder, ::testing::ValuesIn(DecoderCases), RowName());

} // namespace
} // namespace klanglupe::midi

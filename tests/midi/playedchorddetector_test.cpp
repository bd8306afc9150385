// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/playedchorddetector.h"

#include "midi/heldnotes.h"
#include "midi/mididecoder.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <ostream>
#include <string>
#include <vector>

// When the keys held are a played chord: events fed with the times a listener would read them,
// the deadlines the detector names taken as a timer would, and the chords it gives checked with
// the moment they came.
namespace klanglupe::midi {
namespace {

using namespace std::chrono_literals;
using Time = PlayedChordDetector::Time;

struct At {
    int ms;
    NoteEvent event;
};

struct Report {
    int ms;
    ChordMoment moment;
    ChordSelection chord;

    friend bool operator==(const Report&, const Report&) = default;
};

void PrintTo(const Report& report, std::ostream* os) {
    *os << (report.moment == ChordMoment::Settled ? "settled" : "finished") << " at " << report.ms
        << " ms: root " << report.chord.root << (report.chord.minor ? " m" : "")
        << (report.chord.seventh ? (report.chord.majorSeventh ? " maj7" : " 7") : "")
        << " inversion " << report.chord.inversion;
}

constexpr NoteEvent press(int note, int channel = 0) {
    return {true, note, 100, channel};
}
constexpr NoteEvent release(int note) {
    return {false, note, 0};
}
constexpr NoteEvent pedal(bool down) {
    return {.on = down, .velocity = down ? 127 : 0, .kind = NoteEvent::Kind::Sustain};
}
constexpr NoteEvent sensing() {
    return {.kind = NoteEvent::Kind::Sensing};
}

// Active Sensing every 250 ms from start to end, as a keyboard sends it.
std::vector<At> signsOfLife(int start, int end) {
    std::vector<At> steps;
    for (int ms = start; ms <= end; ms += 250) {
        steps.push_back({ms, sensing()});
    }
    return steps;
}

// The keys pressed one after the other, apart ms from each other, from start on.
std::vector<At> keys(
    int start, int apart, const std::vector<int>& notes,
    NoteEvent (*make)(int) = [](int note) { return press(note); }) {
    std::vector<At> steps;
    for (const int note : notes) {
        steps.push_back({start, make(note)});
        start += apart;
    }
    return steps;
}

std::vector<At> releases(int start, int apart, const std::vector<int>& notes) {
    return keys(start, apart, notes, release);
}

template <typename Step>
std::vector<Step> operator+(std::vector<Step> first, const std::vector<Step>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Time at(int ms) {
    return Time{} + std::chrono::milliseconds(ms);
}

int msOf(Time time) {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(time - Time{}).count());
}

// Plays the steps into the detector in the order of their times; before each, the deadlines due
// by then are taken at their time. Every chord given is recorded with the time it came.
void feed(PlayedChordDetector& detector, std::vector<At> steps,
          const std::function<void(int, const PlayedChord&)>& record) {
    std::stable_sort(steps.begin(), steps.end(),
                     [](const At& first, const At& second) { return first.ms < second.ms; });
    const auto recordAll = [&](int ms, const std::vector<PlayedChord>& chords) {
        for (const PlayedChord& chord : chords) {
            record(ms, chord);
        }
    };
    const auto takeDeadlinesUntil = [&](Time limit) {
        for (auto due = detector.deadline(); due && *due <= limit; due = detector.deadline()) {
            recordAll(msOf(*due), detector.advance(*due));
        }
    };
    for (const At& step : steps) {
        takeDeadlinesUntil(at(step.ms));
        recordAll(step.ms, detector.take(step.event, at(step.ms)));
    }
    takeDeadlinesUntil(at(1'000'000));
    EXPECT_FALSE(detector.deadline().has_value()) << "a timer would run on while nothing changes";
}

std::vector<Report> play(const std::vector<At>& steps) {
    PlayedChordDetector detector;
    std::vector<Report> seen;
    feed(detector, steps, [&](int ms, const PlayedChord& chord) {
        if (chord.chord) { // the hands that form no chord: see KeysThatFormNoChord
            seen.push_back({ms, chord.moment, *chord.chord});
        }
    });
    return seen;
}

// a cis e g, the seventh chord a learner builds key by key; A major on the way.
const std::vector<int> A7{57, 61, 64, 67};
constexpr ChordSelection A7RootPosition{10, false, true, false, 0};
constexpr ChordSelection AMajor{10, false, false, false, 0};
constexpr ChordSelection AMinor{10, true, false, false, 0};
constexpr ChordSelection G7RootPosition{8, false, true, false, 0};

std::vector<Report> settledAndFinished(int settledMs, ChordSelection chord) {
    return {{settledMs, ChordMoment::Settled, chord},
            {settledMs + 500, ChordMoment::Finished, chord}};
}

struct DetectorCase {
    std::string name;
    std::vector<At> steps;
    std::vector<Report> expected;
};

void PrintTo(const DetectorCase& row, std::ostream* os) {
    *os << row.name;
}

std::vector<DetectorCase> detectorCases() {
    return {
        // Key by key: the chord once, when no key has come for 1.5 times the longest gap
        // (at least 100 ms); never the triad on the way.
        {"KeysAtOnce", keys(0, 0, A7), settledAndFinished(100, A7RootPosition)},
        {"Keys2msApart", keys(0, 2, A7), settledAndFinished(106, A7RootPosition)},
        {"Keys10msApart", keys(0, 10, A7), settledAndFinished(130, A7RootPosition)},
        {"Keys40msApart", keys(0, 40, A7), settledAndFinished(220, A7RootPosition)},
        {"Keys80msApart", keys(0, 80, A7), settledAndFinished(360, A7RootPosition)},
        {"Keys200msApart", keys(0, 200, A7), settledAndFinished(900, A7RootPosition)},
        {"UnevenKeysTheLongestGapCounts",
         {{0, press(57)}, {10, press(61)}, {190, press(64)}, {220, press(67)}},
         settledAndFinished(220 + 270, A7RootPosition)},
        {"RolledOver150msWithTheRootDoubled",
         {{0, press(57)}, {40, press(61)}, {75, press(64)}, {110, press(67)}, {150, press(69)}},
         settledAndFinished(250, A7RootPosition)},
        {"KeysFurtherApartThanTheLongestWaitNameTheTriadFirst",
         keys(0, 0, {57, 61, 64}) + keys(700, 0, {67}),
         {{100, ChordMoment::Settled, AMajor},
          {600, ChordMoment::Finished, AMajor},
          {800, ChordMoment::Settled, A7RootPosition},
          {1300, ChordMoment::Finished, A7RootPosition}}},
        // The seventh added after the triad settled, before the hand finished: the question is
        // judged by the seventh chord.
        {"SeventhAddedBeforeTheHandFinished",
         keys(0, 0, {57, 61, 64}) + keys(350, 0, {67}),
         {{100, ChordMoment::Settled, AMajor},
          {750, ChordMoment::Settled, A7RootPosition},
          {1250, ChordMoment::Finished, A7RootPosition}}},
        {"WrongChordPlayedOnPurposeIsJudgedAsPlayed", keys(0, 30, {57, 60, 64}),
         settledAndFinished(160, AMinor)},
        // A released key ends the hand: what sounded before is taken at once.
        {"ReleasedBeforeItSettled",
         keys(0, 5, A7) + releases(60, 5, A7),
         {{60, ChordMoment::Settled, A7RootPosition}, {60, ChordMoment::Finished, A7RootPosition}}},
        {"ReleasedAfterItSettled",
         keys(0, 0, A7) + releases(300, 0, A7),
         {{100, ChordMoment::Settled, A7RootPosition},
          {300, ChordMoment::Finished, A7RootPosition}}},
        {"ReleasingKeysNamesNoSmallerChord", keys(0, 0, A7) + releases(700, 300, {67, 57, 61, 64}),
         settledAndFinished(100, A7RootPosition)},
        {"HeldAndPlayedAgainCountsOnce",
         keys(0, 0, A7) + releases(1000, 0, {61, 64}) + keys(1100, 20, {61, 64}) +
             releases(2000, 0, {61}) + keys(2005, 0, {61}),
         settledAndFinished(100, A7RootPosition)},
        {"HeldUnderThePedalAndPlayedAgainCountsOnce",
         std::vector<At>{{0, pedal(true)}} + keys(10, 0, A7) + releases(300, 0, A7) +
             keys(900, 10, A7) + releases(1200, 0, A7) + std::vector<At>{{2000, pedal(false)}},
         settledAndFinished(110, A7RootPosition)},
        {"ReleasedAndPlayedAgainCountsAgain",
         keys(0, 0, A7) + releases(700, 0, A7) + keys(1000, 0, A7),
         settledAndFinished(100, A7RootPosition) + settledAndFinished(1100, A7RootPosition)},
        {"BackToTheChordAfterAnotherCountsAgain",
         keys(0, 0, {55, 59, 62}) + keys(700, 0, {65}) + releases(1400, 0, {65}) +
             releases(1500, 0, {62}) + keys(1550, 0, {62}),
         {{100, ChordMoment::Settled, {8, false, false, false, 0}},
          {600, ChordMoment::Finished, {8, false, false, false, 0}},
          {800, ChordMoment::Settled, G7RootPosition},
          {1300, ChordMoment::Finished, G7RootPosition},
          {1650, ChordMoment::Settled, {8, false, false, false, 0}},
          {2150, ChordMoment::Finished, {8, false, false, false, 0}}}},
        // A bass note taken with the left hand and held by the pedal, then the chord above.
        {"BassNoteHeldByThePedalThenTheChordAbove",
         keys(0, 0, {45}) + std::vector<At>{{50, pedal(true)}} + releases(300, 0, {45}) +
             keys(1000, 80, {61, 64, 67}) + std::vector<At>{{2500, pedal(false)}},
         settledAndFinished(1160 + 120, A7RootPosition)},
        {"BassNoteReleasedWithoutThePedalIsGone",
         keys(0, 0, {45}) + releases(300, 0, {45}) + keys(1000, 80, {61, 64, 67}),
         {}},
        {"PedalUpEndsTheHand",
         std::vector<At>{{0, pedal(true)}} + keys(10, 10, A7) + releases(50, 0, A7) +
             std::vector<At>{{80, pedal(false)}},
         {{80, ChordMoment::Settled, A7RootPosition}, {80, ChordMoment::Finished, A7RootPosition}}},
        {"DrumPadsFormNoChord",
         keys(0, 10, A7, [](int note) { return press(note, PercussionChannel); }),
         {}},
        {"ADrumPadDuringAChordChangesNothing",
         keys(0, 0, A7) + std::vector<At>{{50, press(36, PercussionChannel)}},
         settledAndFinished(100, A7RootPosition)},
        {"AllNotesOffDropsWhatIsPending",
         keys(0, 0, A7) + std::vector<At>{{50, {.kind = NoteEvent::Kind::AllNotesOff}}} +
             keys(200, 0, {55, 59, 62, 65}),
         settledAndFinished(300, G7RootPosition)},
        {"SystemResetDropsWhatIsPending",
         keys(0, 0, A7) + std::vector<At>{{50, {.kind = NoteEvent::Kind::Reset}}},
         {}},
        {"KeysFormingNoChordGiveNothing", keys(0, 20, {60, 61, 62, 66}), {}},
        // A keyboard that promises signs of life and falls silent is gone: the keys it left held
        // end, and the next chord comes through alone.
        {"SilenceAfterActiveSensingEndsTheNotes",
         signsOfLife(0, 750) + keys(10, 0, A7) + keys(2000, 0, {55, 59, 62, 65}),
         settledAndFinished(110, A7RootPosition) + settledAndFinished(2100, G7RootPosition)},
        {"WithoutActiveSensingSilenceEndsNothing",
         keys(10, 0, A7) + keys(2000, 0, {55, 59, 62, 65}),
         settledAndFinished(110, A7RootPosition)},
        {"ActiveSensingKeepsTheHeldKeys",
         signsOfLife(0, 2500) + keys(10, 0, {45}) + keys(1500, 80, {61, 64, 67}),
         settledAndFinished(1660 + 120, A7RootPosition)},
    };
}

class PlayedChords : public ::testing::TestWithParam<DetectorCase> {};

TEST_P(PlayedChords, AreTakenWhenTheHandHasSettledAndFinished) {
    EXPECT_EQ(play(GetParam().steps), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hands, PlayedChords, ::testing::ValuesIn(detectorCases()), RowName());

// A timer that fires late (a loaded machine): the next key finds the deadline passed and takes it
// first, as it would have been taken in time.
TEST(PlayedChordDetector, ADeadlineMissedIsTakenBeforeTheNextKey) {
    PlayedChordDetector detector;
    for (const int note : {57, 61, 64}) {
        EXPECT_TRUE(detector.take(press(note), at(0)).empty());
    }
    EXPECT_EQ(detector.deadline(), at(100));
    const std::vector<PlayedChord> late = detector.take(press(67), at(150));
    EXPECT_EQ(late, (std::vector<PlayedChord>{{ChordMoment::Settled, AMajor, {57, 61, 64}}}));
    // The gap of 150 ms counts: 225 ms to wait.
    EXPECT_EQ(detector.deadline(), at(375));
    EXPECT_TRUE(detector.advance(at(374)).empty()) << "not before its deadline";
    EXPECT_EQ(detector.advance(at(375)),
              (std::vector<PlayedChord>{{ChordMoment::Settled, A7RootPosition, {57, 61, 64, 67}}}));
    EXPECT_EQ(detector.deadline(), at(875));
}

TEST(PlayedChordDetector, TheLongestWaitIsBounded) {
    PlayedChordDetector detector;
    (void)detector.take(press(57), at(0));
    (void)detector.take(press(61), at(390));
    (void)detector.take(press(64), at(780));
    EXPECT_EQ(detector.deadline(), at(780) + PlayedChordDetector::MaxSettleWait);
}

TEST(PlayedChordDetector, ClearForgetsNotesAndWhatIsPending) {
    PlayedChordDetector detector;
    (void)detector.take(pedal(true), at(0));
    for (const int note : A7) {
        (void)detector.take(press(note), at(0));
    }
    detector.clear();
    EXPECT_FALSE(detector.deadline().has_value());
    EXPECT_TRUE(detector.held().notes().empty());
    EXPECT_FALSE(detector.held().pedalDown());
}

// The fastest hands are no flood: ten fingers striking together ten times a second, the pedal
// down and up with each, for three seconds: every hand is taken. Twice as many messages are one.
TEST(PlayedChordDetector, TheFastestHandsAreNoFloodTwiceTheirMessagesAre) {
    for (const int repeats : {1, 2}) {
        PlayedChordDetector detector;
        int finished = 0;
        const std::vector<int> fingers{48, 52, 55, 60, 64, 67, 72, 76, 79, 84};
        for (int strike = 0; strike < 30; ++strike) {
            const int ms = strike * 100;
            const auto take = [&](const NoteEvent& event, int when) {
                for (int i = 0; i < repeats; ++i) {
                    for (const PlayedChord& chord : detector.take(event, at(when))) {
                        finished += chord.moment == ChordMoment::Finished ? 1 : 0;
                    }
                }
            };
            take(pedal(true), ms);
            for (const int note : fingers) {
                take(press(note), ms);
            }
            for (const int note : fingers) {
                take(release(note), ms + 50);
            }
            take(pedal(false), ms + 60);
        }
        EXPECT_EQ(detector.isFlooded(), repeats == 2);
        if (repeats == 1) {
            EXPECT_EQ(finished, 30);
        }
    }
}

// Garbage leaves notes "held" and the pedal down, as any stream of key presses would. The
// keyboard's panic (All Notes Off, All Sound Off) or System Reset ends them at once; so does the
// silence after it, since random bytes hold Active Sensing. Whatever the garbage left half done,
// the decoder is ready for the next message.
TEST(PlayedChordDetector, AfterAMegabyteOfRandomBytesTheReadmesG7IsRecognised) {
    struct Ending {
        const char* name;
        std::vector<std::uint8_t> bytes; // right after the garbage
        int quietMs;                     // then nothing for this long
    };
    const Ending endings[] = {
        {"AllNotesOff", {0xB0, 123, 0}, 0},
        {"AllSoundOff", {0xB0, 120, 0}, 0},
        {"SystemReset", {0xFF}, 0},
        {"SilenceOfASecond", {}, 1000},
    };
    // The README's G7: g h d f, each with its own status byte.
    const std::vector<std::uint8_t> g7{0x90, 0x37, 0x64, 0x90, 0x3b, 0x64,
                                       0x90, 0x3e, 0x64, 0x90, 0x41, 0x64};
    for (const std::uint32_t seed : {19U, 20U, 21U}) {
        std::mt19937 random(seed);
        std::vector<std::uint8_t> garbage(1 << 20);
        for (std::uint8_t& byte : garbage) {
            byte = static_cast<std::uint8_t>(random());
        }
        for (const Ending& ending : endings) {
            MidiDecoder decoder;
            PlayedChordDetector detector;
            const auto feed = [&](const std::vector<std::uint8_t>& bytes, int ms) {
                std::vector<PlayedChord> chords;
                decoder.decode(bytes, [&](const NoteEvent& event) {
                    for (const PlayedChord& chord : detector.take(event, at(ms))) {
                        chords.push_back(chord);
                    }
                });
                return chords;
            };
            (void)feed(garbage, 0);
            (void)feed(ending.bytes, 0);
            (void)detector.advance(at(ending.quietMs));
            EXPECT_TRUE(detector.held().notes().empty()) << ending.name << ", seed " << seed;
            EXPECT_FALSE(detector.held().pedalDown()) << ending.name << ", seed " << seed;
            EXPECT_TRUE(feed(g7, 2000).empty()) << ending.name;
            EXPECT_EQ(detector.advance(at(2100)),
                      (std::vector<PlayedChord>{
                          {ChordMoment::Settled, G7RootPosition, {55, 59, 62, 65}}}))
                << ending.name << ", seed " << seed;
        }
    }
}

// A hand whose keys form no chord of the tool is no chord to show, but it is an answer to a
// chord to play: it is reported when finished, with its keys, once.
TEST(KeysThatFormNoChord, AreReportedWhenTheHandHasFinishedWithTheirKeys) {
    PlayedChordDetector detector;
    for (const auto& [ms, note] : {std::pair{0, 60}, {40, 61}, {80, 67}}) {
        EXPECT_TRUE(detector.take(press(note), at(ms)).empty());
    }
    EXPECT_TRUE(detector.advance(at(400)).empty()) << "settled: no chord to show";
    const std::vector<PlayedChord> finished = detector.advance(at(1000));
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_EQ(finished[0].moment, ChordMoment::Finished);
    EXPECT_FALSE(finished[0].chord.has_value());
    EXPECT_EQ(finished[0].notes, (std::vector<int>{60, 61, 67}));
    EXPECT_TRUE(detector.take(release(61), at(1100)).empty()) << "the same hand, once";
    EXPECT_EQ(detector.deadline(), std::nullopt);
}

// Keys held still, for a learner who chose to be judged so: the keys sounding once none has been
// pressed or released for the hold time, with the time they are reported at.
struct StillHand {
    int ms;
    std::vector<int> notes;

    friend bool operator==(const StillHand&, const StillHand&) = default;
};

void PrintTo(const StillHand& hand, std::ostream* os) {
    *os << hand.notes.size() << " keys at " << hand.ms << " ms";
}

struct HoldCase {
    std::string name;
    int holdMs;
    std::vector<At> steps;
    std::vector<StillHand> expected;
};

void PrintTo(const HoldCase& row, std::ostream* os) {
    *os << row.name;
}

// The hands held still, deadlines taken at their time as a timer would.
std::vector<StillHand> heldStill(const std::vector<At>& steps, std::optional<int> holdMs) {
    PlayedChordDetector detector;
    if (holdMs) {
        detector.setHoldStillWait(std::chrono::milliseconds(*holdMs));
    }
    std::vector<StillHand> seen;
    feed(detector, steps, [&](int ms, const PlayedChord& chord) {
        if (chord.moment == ChordMoment::HeldStill) {
            seen.push_back({ms, chord.notes});
        }
    });
    return seen;
}

const std::vector<int> CMajor{60, 64, 67};

std::vector<HoldCase> holdCases() {
    return {
        {"AtOnce", 1000, keys(0, 0, CMajor), {{1000, CMajor}}},
        {"Apart300ms", 1000, keys(0, 300, CMajor), {{1600, CMajor}}},
        {"Apart700ms", 1000, keys(0, 700, CMajor), {{2400, CMajor}}},
        // Keys a second apart need a longer hold time than a second.
        {"Apart1000msHeld1500ms", 1500, keys(0, 1000, CMajor), {{3500, CMajor}}},
        {"OneKeyLetGo", 1000, keys(0, 0, {60}) + releases(300, 0, {60}), {}},
        // A wrong key lifted again: the keys left are held still from the lift on.
        {"ASlipCorrected",
         1000,
         keys(0, 100, CMajor) + keys(350, 0, {69}) + releases(800, 0, {69}),
         {{1800, CMajor}}},
        // A search of 2 s for the last key: the keys found so far are held still meanwhile.
        {"ASearchOf2sHeld1s",
         1000,
         keys(0, 100, {60, 64}) + keys(2100, 0, {67}),
         {{1100, {60, 64}}, {3100, CMajor}}},
        {"ASearchOf2sHeld3s", 3000, keys(0, 100, {60, 64}) + keys(2100, 0, {67}), {{5100, CMajor}}},
        // Held on long after: told once; the pedal going down changes nothing sounding.
        {"HeldOnWithThePedal",
         1000,
         keys(0, 0, CMajor) + std::vector<At>{{1500, pedal(true)}, {4000, pedal(false)}},
         {{1000, CMajor}}},
        // Keys let go under the pedal sound on: still; the pedal up ends them.
        {"KeysLetGoUnderThePedal",
         1000,
         keys(0, 0, CMajor) + std::vector<At>{{200, pedal(true)}} + releases(400, 0, CMajor) +
             std::vector<At>{{3000, pedal(false)}},
         {{1000, CMajor}}},
    };
}

class HoldStill : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldStill, TheKeysAreToldOnceTheyHaveBeenHeldStillForTheHoldTime) {
    EXPECT_EQ(heldStill(GetParam().steps, GetParam().holdMs), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hands, HoldStill, ::testing::ValuesIn(holdCases()), RowName());

// Without a hold time nothing is told held still, and no deadline waits for it; clearing keeps
// the hold time.
TEST(HoldStill, OnlyWhileAHoldTimeIsSet) {
    EXPECT_TRUE(heldStill(keys(0, 300, CMajor), std::nullopt).empty());

    PlayedChordDetector detector;
    detector.setHoldStillWait(1s);
    detector.clear();
    (void)detector.take(press(60), at(0));
    EXPECT_EQ(detector.advance(at(1000)).back(),
              (PlayedChord{ChordMoment::HeldStill, std::nullopt, {60}}));
    detector.setHoldStillWait(std::nullopt);
    (void)detector.take(press(64), at(1100));
    EXPECT_TRUE(std::ranges::none_of(detector.advance(at(5000)), [](const PlayedChord& chord) {
        return chord.moment == ChordMoment::HeldStill;
    }));
}

} // namespace
} // namespace klanglupe::midi

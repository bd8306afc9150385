// SPDX-License-Identifier: GPL-3.0-or-later
// The live player on a real PulseAudio server at its default settings (a null sink), started by
// the test: what a learner hears, recorded from the sink's monitor, and calls that never wait
// for the server, whatever it does.

#include "sound/chordplayerloader.h"

#include "chordsoundcheck.h"
#include "dropouts.h"
#include "harness/busyload.h"
#include "harness/monitorrecorder.h"
#include "harness/pulseserver.h"
#include "retriggers.h"
#include "spectrum.h"
#include "sound/chordschedule.h"
#include "sound/pianos.h"
#include "pianorowname.h"
#include "tests/support/rowname.h"
#include "tests/support/scopedvariable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace klanglupe::sound {
namespace {

using test::RowName;
using test::ScopedVariable;
using Clock = std::chrono::steady_clock;

const std::vector<int> CMajor{60, 64, 67};
const std::vector<int> EMinorSeventh{64, 67, 71, 74};

// The first sound recorded at or after sample from.
std::optional<std::size_t> heardFrom(const harness::MonitorRecorder& recorder, std::size_t from) {
    std::optional<std::size_t> heard;
    waitFor([&] { return (heard = recorder.firstSoundFrom(from)).has_value(); });
    return heard;
}

class LivePlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server_.isReady()) << server_.failure().toStdString(); }

    std::unique_ptr<ChordPlayer> loadPlayer() {
        return loadChordPlayerFrom({KLANGLUPE_SOUND_MODULE_PATH}, settings_);
    }

    // How long the answer EMinorSeventh (arpeggio, then the chord) sounds, in samples.
    [[nodiscard]] std::size_t answerSamples() const {
        const ChordSchedule schedule =
            scheduleChord(EMinorSeventh, PlayStyle::ArpeggioThenChord, settings_);
        return static_cast<std::size_t>(schedule.endMs) * harness::MonitorRecorder::SampleRate /
               1000U;
    }
    // That answer as heard: no dropout while it sounds, and its pitches.
    void expectWholeAnswer(std::span<const float> chord) const {
        EXPECT_EQ(countDropouts(chord), 0);
        EXPECT_EQ(checkChordSound(chord, harness::MonitorRecorder::SampleRate, 0, EMinorSeventh,
                                  settings_),
                  "");
    }
    // The same, heard from sample start on, once recorded.
    void expectWholeAnswerFrom(const harness::MonitorRecorder& recorder, std::size_t start) const {
        const std::size_t sounding = answerSamples();
        ASSERT_TRUE(waitFor([&] { return recorder.sampleCount() > start + sounding; }));
        const std::vector<float> recorded = recorder.samples();
        expectWholeAnswer(std::span(recorded).subspan(start, sounding));
    }

    harness::PulseServer server_;
    ScopedVariable address_{"PULSE_SERVER", server_.address().toStdString()};
    // No device to fall back on: without the server there is no sound, wherever the test runs.
    ScopedVariable noDevice_{"ALSA_CONFIG_PATH", "/nonexistent/alsa.conf"};
    SoundSettings settings_;
};

// A played chord as the monitor records it: no dropout while it sounds, and its pitches.
struct CaptureRow {
    std::string name;
    bool busyMachine = false;
};

class CapturedChordTest : public LivePlayerTest,
                          public ::testing::WithParamInterface<CaptureRow> {};

TEST_P(CapturedChordTest, SoundsWholeAndInTune) {
    std::optional<harness::BusyLoad> load;
    if (GetParam().busyMachine) {
        load.emplace();
    }
    const harness::MonitorRecorder recorder(server_.address());
    ASSERT_TRUE(recorder.isRecording());
    const auto player = loadPlayer();
    player->play(EMinorSeventh, PlayStyle::ArpeggioThenChord);
    const auto start = heardFrom(recorder, 0);
    ASSERT_TRUE(start.has_value()) << "nothing heard";
    expectWholeAnswerFrom(recorder, *start);
}

INSTANTIATE_TEST_SUITE_P(Rows, CapturedChordTest,
                         ::testing::Values(CaptureRow{"IdleMachine", false},
                                           CaptureRow{"BusyMachine", true}),
                         RowName{});

// A practice question heard after a reference tone, on the real server: the reference alone first
// (its pitch the lowest strong one), then after the pause the chord, broken from the bass or
// together, in tune.
struct ReferenceRow {
    std::string name;
    PlayStyle style;
};

void PrintTo(const ReferenceRow& row, std::ostream* os) {
    *os << row.name;
}

class ReferencedChordTest : public LivePlayerTest,
                            public ::testing::WithParamInterface<ReferenceRow> {};

TEST_P(ReferencedChordTest, TheReferenceSoundsAloneThenTheChord) {
    const harness::MonitorRecorder recorder(server_.address());
    ASSERT_TRUE(recorder.isRecording());
    const auto player = loadPlayer();
    std::vector<int> notes{60};
    notes.insert(notes.end(), EMinorSeventh.begin(), EMinorSeventh.end());
    player->play(notes, GetParam().style);
    const auto start = heardFrom(recorder, 0);
    ASSERT_TRUE(start.has_value()) << "nothing heard";
    const ChordSchedule schedule = scheduleChord(notes, GetParam().style, settings_);
    const auto samplesOf = [](int ms) {
        return static_cast<std::size_t>(ms) * harness::MonitorRecorder::SampleRate / 1000U;
    };
    ASSERT_TRUE(
        waitFor([&] { return recorder.sampleCount() > *start + samplesOf(schedule.endMs); }));
    const std::vector<float> recorded = recorder.samples();
    const std::span<const float> heard = std::span(recorded).subspan(*start);

    const Spectrum reference(heard.subspan(samplesOf(100), samplesOf(700)),
                             harness::MonitorRecorder::SampleRate);
    const std::vector<double> peaks = reference.strongPeaks(60.0, 2000.0, 20.0);
    ASSERT_FALSE(peaks.empty());
    EXPECT_EQ(nearestNote(peaks.front()), 60) << "the reference c' first";
    for (const int note : EMinorSeventh) {
        EXPECT_LT(reference.levelNear(frequencyOfNote(note), 3.0),
                  reference.levelNear(frequencyOfNote(60), 3.0) - 20.0)
            << "chord tone " << note << " beside the reference";
    }
    constexpr int ChordStartMs = ReferenceHoldMs + ReferencePauseMs;
    if (GetParam().style == PlayStyle::ReferenceThenArpeggioThenChord) {
        EXPECT_EQ(checkChordSound(heard, harness::MonitorRecorder::SampleRate, ChordStartMs,
                                  EMinorSeventh, settings_),
                  "");
    } else {
        const Spectrum block(heard.subspan(samplesOf(ChordStartMs + 100), samplesOf(500)),
                             harness::MonitorRecorder::SampleRate);
        double loudest = -1000.0;
        for (const int note : EMinorSeventh) {
            loudest = std::max(loudest, block.levelNear(frequencyOfNote(note), 3.0));
        }
        for (const int note : EMinorSeventh) {
            EXPECT_GT(block.levelNear(frequencyOfNote(note), 3.0), loudest - 12.0) << note;
        }
    }
    // No dropout while a tone is held: the reference, then the chord (the pause may fall silent).
    EXPECT_EQ(countDropouts(heard.subspan(0, samplesOf(ReferenceHoldMs))), 0);
    EXPECT_EQ(countDropouts(
                  heard.subspan(samplesOf(ChordStartMs), samplesOf(schedule.endMs - ChordStartMs))),
              0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReferencedChordTest,
                         ::testing::Values(ReferenceRow{"BrokenFromTheBass",
                                                        PlayStyle::ReferenceThenArpeggioThenChord},
                                           ReferenceRow{"Together", PlayStyle::ReferenceThenChord}),
                         RowName{});

// Each piano the machine has, chosen while the player runs: the next chord sounds whole and in
// tune on the real server.
class LivePianoTest : public LivePlayerTest,
                      public ::testing::WithParamInterface<InstalledPiano> {};

TEST_P(LivePianoTest, ChosenPianoSoundsInTune) {
    const harness::MonitorRecorder recorder(server_.address());
    ASSERT_TRUE(recorder.isRecording());
    const auto player = loadPlayer();
    settings_.piano = static_cast<int>(GetParam().id);
    player->setSettings(settings_);
    player->play(EMinorSeventh, PlayStyle::ArpeggioThenChord);
    const auto start = heardFrom(recorder, 0);
    ASSERT_TRUE(start.has_value()) << "nothing heard";
    expectWholeAnswerFrom(recorder, *start);
    EXPECT_EQ(player->unavailableReason(), "");
}

INSTANTIATE_TEST_SUITE_P(Installed, LivePianoTest, ::testing::ValuesIn(installedPianos()),
                         PianoRowName{});

// Every call returns at once, whatever the server does meanwhile: a server whose sink takes
// data only every second or so (the null sink with nobody recording it), or one that has been
// stopped and answers nothing at all. The longest call is far below either.
struct UnansweringRow {
    std::string name;
    bool serverStopped = false;
};

class UnansweringServerTest : public LivePlayerTest,
                              public ::testing::WithParamInterface<UnansweringRow> {};

TEST_P(UnansweringServerTest, CallsReturnAtOnce) {
    auto player = loadPlayer();
    {
        const harness::MonitorRecorder recorder(server_.address());
        player->play(CMajor, PlayStyle::ArpeggioThenChord);
        ASSERT_TRUE(heardFrom(recorder, 0).has_value());
    }
    if (GetParam().serverStopped) {
        server_.hold(true);
    }
    const SoundSettings quieter{40, 120, 800};
    const std::vector<std::function<void()>> calls = {
        [&] { player->play(EMinorSeventh, PlayStyle::ArpeggioThenChord); },
        [&] { player->stop(); },
        [&] { player->play(CMajor, PlayStyle::ChordOnly); },
        [&] { player->setSettings(quieter); },
        [&] { static_cast<void>(player->isSounding()); },
        [&] { static_cast<void>(player->unavailableReason()); },
        [&] { player->checkOutput(); },
    };
    Clock::duration longest{};
    for (int round = 0; round < 100; ++round) {
        for (const auto& call : calls) {
            const auto before = Clock::now();
            call();
            longest = std::max(longest, Clock::now() - before);
        }
    }
    // Ending the player does not wait for the server either, beyond its bounded wait.
    const auto before = Clock::now();
    player.reset();
    const auto ending = Clock::now() - before;
    server_.hold(false);
    EXPECT_LT(longest, std::chrono::milliseconds(100));
    EXPECT_LT(ending, std::chrono::milliseconds(1500));
}

INSTANTIATE_TEST_SUITE_P(Rows, UnansweringServerTest,
                         ::testing::Values(UnansweringRow{"SlowSink", false},
                                           UnansweringRow{"StoppedServer", true}),
                         RowName{});

// Chords that cut each other off, as a learner clicking through answers plays them: no cut jumps
// beyond what the same chords, each played whole from silence, do of themselves.
TEST_F(LivePlayerTest, RetriggeredChordsNeverClick) {
    const harness::MonitorRecorder recorder(server_.address());
    ASSERT_TRUE(recorder.isRecording());
    const auto player = loadPlayer();
    const std::optional<double> whole = largestJumpOfWholeChords(*player, recorder);
    ASSERT_TRUE(whole.has_value()) << "nothing heard";
    std::mt19937 random(29);
    const auto cuts = largestJumpsAtRetriggers(*player, recorder, 16, random);
    ASSERT_TRUE(cuts.has_value()) << "nothing heard";
    for (std::size_t i = 0; i < cuts->size(); ++i) {
        EXPECT_LE((*cuts)[i], *whole) << "retrigger " << i;
    }
}

// The last stretch of sound in a recording at least 100 ms long: between silences of at least
// 10 ms (a dropout inside a chord is far shorter). Quiet is below a few steps of 16 bits, as a
// faded note ends.
std::span<const float> lastSound(std::span<const float> recorded) {
    const std::size_t silence = harness::MonitorRecorder::SampleRate / 100;
    const std::size_t shortest = harness::MonitorRecorder::SampleRate / 10;
    std::span<const float> last;
    std::size_t start = 0;
    std::size_t run = silence;
    for (std::size_t i = 0; i <= recorded.size(); ++i) {
        const bool quiet = i == recorded.size() || std::abs(recorded[i]) < 4.0F / 32768.0F;
        if (!quiet && run >= silence) {
            start = i;
        }
        run = quiet ? run + 1 : 0;
        if (run == silence || (i == recorded.size() && run < silence)) {
            const std::size_t end = i + 1 - run;
            if (end - start >= shortest) {
                last = recorded.subspan(start, end - start);
            }
        }
    }
    return last;
}

// A server stopped for five seconds (a machine that stalls, a debugger) and let go on: the chord
// asked for meanwhile plays whole once the server is back, from its first sample (played again
// on a fresh stream), and so does a chord asked for afterwards. The sink goes on from the moment
// the server is let go, as a device does (PulseServer::hold): the null sink left to itself would
// first play the five seconds it missed within a few milliseconds, and a chord starting then
// would be recorded in bursts that no device plays.
struct StalledRow {
    std::string name;
    bool playedWhileStopped = false;
};

class StalledServerTest : public LivePlayerTest,
                          public ::testing::WithParamInterface<StalledRow> {};

TEST_P(StalledServerTest, ChordSoundsWhole) {
    const harness::MonitorRecorder recorder(server_.address());
    ASSERT_TRUE(recorder.isRecording());
    const auto player = loadPlayer();
    player->play(CMajor, PlayStyle::ChordOnly);
    ASSERT_TRUE(heardFrom(recorder, 0).has_value());
    server_.hold(true);
    if (GetParam().playedWhileStopped) {
        player->play(EMinorSeventh, PlayStyle::ArpeggioThenChord);
    }
    std::this_thread::sleep_for(std::chrono::seconds(5));
    server_.hold(false);
    if (!GetParam().playedWhileStopped) {
        ASSERT_TRUE(waitFor([&] { return !player->isSounding(); }));
        player->play(EMinorSeventh, PlayStyle::ArpeggioThenChord);
    }
    ASSERT_TRUE(waitFor([&] { return !player->isSounding(); }));
    // What the server had buffered when it stopped has been played by now.
    const std::size_t recorded = recorder.sampleCount();
    ASSERT_TRUE(waitFor([&] {
        return recorder.sampleCount() > recorded + harness::MonitorRecorder::SampleRate / 2;
    }));
    const std::vector<float> samples = recorder.samples();
    const std::span<const float> last = lastSound(samples);
    ASSERT_GE(last.size(), answerSamples()) << "the chord was cut short";
    expectWholeAnswer(last.first(answerSamples()));
}

INSTANTIATE_TEST_SUITE_P(Rows, StalledServerTest,
                         ::testing::Values(StalledRow{"QuietWhileStopped", false},
                                           StalledRow{"PlayedWhileStopped", true}),
                         RowName{});

TEST_F(LivePlayerTest, ServerThatComesBackIsUsedAgain) {
    const auto player = loadPlayer();
    std::atomic<int> changes{0};
    player->setAvailabilityListener([&] { ++changes; });
    {
        const harness::MonitorRecorder recorder(server_.address());
        player->play(CMajor, PlayStyle::ArpeggioThenChord);
        ASSERT_TRUE(heardFrom(recorder, 0).has_value());
    }
    server_.kill();
    ASSERT_TRUE(waitFor([&] { return !player->unavailableReason().empty(); }));
    EXPECT_NE(player->unavailableReason().find("Tonserver"), std::string::npos)
        << player->unavailableReason();
    // Without a server a chord sounds nowhere, and the reason stays.
    player->play(CMajor, PlayStyle::ArpeggioThenChord);
    ASSERT_TRUE(waitFor([&] { return !player->isSounding(); }));
    EXPECT_NE(player->unavailableReason(), "");

    ASSERT_TRUE(server_.start()) << server_.failure().toStdString();
    const harness::MonitorRecorder recorder(server_.address());
    ASSERT_TRUE(recorder.isRecording());
    player->play(EMinorSeventh, PlayStyle::ArpeggioThenChord);
    const auto start = heardFrom(recorder, 0);
    ASSERT_TRUE(start.has_value()) << "nothing heard after the server came back";
    EXPECT_TRUE(waitFor([&] { return player->unavailableReason().empty(); }));
    // Lost, then found again.
    EXPECT_GE(changes, 2);
}

// A server restarted while no chord is played: the player notices it back on its own, so that
// the settings window's status, which shows the reason, says so without a chord played first.
TEST_F(LivePlayerTest, ServerRestartedIsNoticedWithoutAChord) {
    const auto player = loadPlayer();
    ASSERT_TRUE(waitFor([&] { return player->unavailableReason().empty(); }));
    std::atomic<int> changes{0};
    player->setAvailabilityListener([&] { ++changes; });
    server_.kill();
    ASSERT_TRUE(waitFor([&] { return !player->unavailableReason().empty(); }));
    ASSERT_TRUE(server_.start()) << server_.failure().toStdString();
    EXPECT_TRUE(
        waitFor([&] { return player->unavailableReason().empty(); }, std::chrono::seconds(10)));
    EXPECT_EQ(changes, 2);
    // And a chord then sounds at once.
    const harness::MonitorRecorder recorder(server_.address());
    player->play(CMajor, PlayStyle::ChordOnly);
    EXPECT_TRUE(heardFrom(recorder, 0).has_value());
}

TEST_F(LivePlayerTest, CheckFindsAServerStartedLater) {
    server_.kill();
    const auto player = loadPlayer();
    ASSERT_TRUE(waitFor([&] { return !player->unavailableReason().empty(); }));
    ASSERT_TRUE(server_.start()) << server_.failure().toStdString();
    std::atomic<int> changes{0};
    player->setAvailabilityListener([&] { ++changes; });
    player->checkOutput();
    EXPECT_TRUE(waitFor([&] { return player->unavailableReason().empty(); }));
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace klanglupe::sound

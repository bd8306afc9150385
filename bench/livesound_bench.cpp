// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's sound on a real PulseAudio server at its default settings, started by the
// benchmark: a null sink, which takes data only every second or so while nobody records it.
// - clickWhileSounding: click to painted answer while the previous answer's chord still sounds,
//   beside the same clicks with sound off, in rounds that take turns (one run, one machine mood).
// - clickToFirstSound: from the release of the button to the chord's first sample that is not
//   zero, as the sink's monitor records it (the recorder stamps each fragment of 5 ms as it
//   arrives; the sample's time is its fragment's arrival less the samples after it).

#include "bench/clickbenchmarks.h"
#include "bench/interleavedrounds.h"
#include "bench/percentile.h"
#include "bench/toolclicker.h"
#include "controls/gadgetnumber.h"
#include "harness/monitorrecorder.h"
#include "harness/pulseserver.h"

#include <QCoreApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe::bench {

namespace {

using Clock = std::chrono::steady_clock;

const std::vector<int> Inversions{gadget::RootPositionButton, gadget::FirstInversionButton,
                                  gadget::SecondInversionButton};
constexpr int Rounds = 20;
constexpr int ClicksPerTurn = 25;
// Between clicks, as a quick user's: the chord before has started to sound.
constexpr int PauseMs = 10;

// Lets the event loop and the sound thread run for a while, as between a user's clicks.
void pause(int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

struct ToolOnServer {
    harness::PulseServer server;
    std::optional<ToolClicker> clicker;

    ToolOnServer() {
        if (server.isReady()) {
            ClickerFeatures sound;
            sound.soundOn = true;
            sound.soundServer = server.address().toStdString();
            clicker.emplace(sound);
        }
    }
    ~ToolOnServer() {
        clicker.reset();
        qunsetenv("PULSE_SERVER");
    }
    ToolOnServer(const ToolOnServer&) = delete;
    ToolOnServer& operator=(const ToolOnServer&) = delete;

    [[nodiscard]] std::string failure() const {
        if (!server.isReady()) {
            return "no sound server: " + server.failure().toStdString();
        }
        return clicker->isOpen() ? std::string{} : "no window: " + clicker->failure();
    }
};

void clickWhileSounding(benchmark::State& state) {
    ToolOnServer tool;
    if (const std::string failure = tool.failure(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    ToolClicker& clicker = *tool.clicker;
    bool soundOn = true;
    std::size_t click = 0;
    // Turn 0 with sound on, turn 1 with sound off; each a run of clicks, every one timed.
    InterleavedRounds<std::vector<double>> rounds(2, [&](std::size_t turn) {
        const bool wanted = turn == 0;
        if (soundOn != wanted) {
            clicker.toggleSound();
            soundOn = wanted;
        }
        std::vector<double> times;
        for (int i = 0; i < ClicksPerTurn; ++i) {
            pause(PauseMs);
            const auto answered = clicker.clickAndRepaint(Inversions[click++ % Inversions.size()]);
            if (!answered) {
                return std::optional<std::vector<double>>{};
            }
            times.push_back(std::chrono::duration<double, std::micro>(*answered).count());
        }
        return std::optional(times);
    });
    std::vector<double> withSound;
    std::vector<double> withoutSound;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            const auto on = rounds.next(0);
            const auto off = rounds.next(1);
            if (!on || !off) {
                state.SkipWithError(("a click was not answered: " + clicker.failure()).c_str());
                return;
            }
            withSound.insert(withSound.end(), on->begin(), on->end());
            withoutSound.insert(withoutSound.end(), off->begin(), off->end());
        }
    }
    const double onMedian = percentile(withSound, 0.5);
    const double offMedian = percentile(withoutSound, 0.5);
    const double onP99 = percentile(withSound, 0.99);
    const double offP99 = percentile(withoutSound, 0.99);
    state.counters["sound_median_us"] = onMedian;
    state.counters["sound_p99_us"] = onP99;
    state.counters["sound_max_us"] = percentile(withSound, 1.0);
    state.counters["silent_median_us"] = offMedian;
    state.counters["silent_p99_us"] = offP99;
    state.counters["median_ratio"] = offMedian > 0 ? onMedian / offMedian : 0;
    state.counters["p99_ratio"] = offP99 > 0 ? onP99 / offP99 : 0;
}

// The monitor silent for this long: what sounded before has ended.
constexpr int QuietMs = 50;
constexpr int FirstSounds = 40;

bool waitForQuiet(const harness::MonitorRecorder& recorder) {
    const auto quiet =
        static_cast<std::size_t>(harness::MonitorRecorder::SampleRate * QuietMs / 1000);
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
        const std::size_t count = recorder.sampleCount();
        if (count > quiet && !recorder.firstSoundFrom(count - quiet)) {
            return true;
        }
        pause(5);
    }
    return false;
}

void clickToFirstSound(benchmark::State& state) {
    ToolOnServer tool;
    if (const std::string failure = tool.failure(); !failure.empty()) {
        state.SkipWithError(failure.c_str());
        return;
    }
    const harness::MonitorRecorder recorder(tool.server.address());
    if (!recorder.isRecording()) {
        state.SkipWithError("the sink's monitor cannot be recorded");
        return;
    }
    ToolClicker& clicker = *tool.clicker;
    std::vector<double> delays;
    std::size_t click = 0;
    for (auto _ : state) {
        for (int i = 0; i < FirstSounds; ++i) {
            // A note button empties the answer and stops the chord; then silence.
            clicker.clickAndRepaint(gadget::FirstNoteButton + static_cast<int>(click % 12));
            if (!waitForQuiet(recorder)) {
                state.SkipWithError("the sound did not stop");
                return;
            }
            const std::size_t from = recorder.sampleCount();
            const auto released = Clock::now();
            if (!clicker.clickAndRepaint(Inversions[click++ % Inversions.size()])) {
                state.SkipWithError(("a click was not answered: " + clicker.failure()).c_str());
                return;
            }
            std::optional<std::size_t> first;
            const auto deadline = Clock::now() + std::chrono::seconds(10);
            while (!(first = recorder.firstSoundFrom(from)) && Clock::now() < deadline) {
                pause(1);
            }
            const auto heard = first ? recorder.timeOfSample(*first) : std::nullopt;
            if (!heard) {
                state.SkipWithError("the chord was not heard");
                return;
            }
            delays.push_back(std::chrono::duration<double, std::milli>(*heard - released).count());
        }
    }
    state.counters["median_ms"] = percentile(delays, 0.5);
    state.counters["min_ms"] = percentile(delays, 0.0);
    state.counters["p90_ms"] = percentile(delays, 0.9);
    state.counters["max_ms"] = percentile(delays, 1.0);
}

} // namespace

void registerLiveSoundBenchmarks(const std::string& platform) {
    benchmark::RegisterBenchmark(("clickWhileSounding/" + platform + "/inversion").c_str(),
                                 clickWhileSounding)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("clickToFirstSound/" + platform + "/inversion").c_str(),
                                 clickToFirstSound)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace klanglupe::bench

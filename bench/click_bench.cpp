// SPDX-License-Identifier: GPL-3.0-or-later
// Click to answer: the time from the release of the mouse button, which raises the control event,
// to the end of the repaint of the picture, the two answer fields and the marks, for one click at
// a time on the tool in this process; also with sound on (the sound starts after the paint), and
// for a chord written into the MIDI pipe, from its settle deadline: the tool waits on purpose
// until no key has come for a while (PlayedChordDetector), and the figure is what the answer
// takes beyond that wait.
// Besides the mean, each benchmark gives the median and the 99th percentile of its clicks.

#include "bench/clickbenchmarks.h"
#include "bench/percentile.h"
#include "bench/toolclicker.h"
#include "bench/xroundtrips.h"
#include "controls/gadgetnumber.h"
#include "midi/playedchorddetector.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe::bench {

namespace {

constexpr benchmark::IterationCount Clicks = 2000;
// Each chord waits out its settle time first (100 ms): fewer of them, for a minute per platform.
constexpr benchmark::IterationCount Chords = 600;

// One input per iteration, each answered with a repaint; input(i) gives the time of the i-th.
void timeAnswers(benchmark::State& state, const ClickerFeatures& features,
                 const std::function<std::optional<std::chrono::nanoseconds>(ToolClicker&,
                                                                             std::size_t)>& input) {
    ToolClicker clicker(features);
    if (!clicker.isOpen()) {
        state.SkipWithError(("no window: " + clicker.failure()).c_str());
        return;
    }
    std::vector<double> seconds;
    seconds.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t next = 0;
    // Counted where the round-trip counter is loaded (the X11 platform).
    const auto tripsBefore = xRoundTrips();
    for (auto _ : state) {
        const auto answered = input(clicker, next++);
        if (!answered) {
            state.SkipWithError(
                ("the input was not answered with a repaint: " + clicker.failure()).c_str());
            break;
        }
        const double elapsed = std::chrono::duration<double>(*answered).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    state.counters["median_us"] = percentile(seconds, 0.5) * 1e6;
    state.counters["p99_us"] = percentile(seconds, 0.99) * 1e6;
    state.counters["max_us"] = percentile(seconds, 1.0) * 1e6;
    if (const auto tripsAfter = xRoundTrips(); tripsBefore && tripsAfter && !seconds.empty()) {
        state.counters["round_trips_per_click"] =
            static_cast<double>(*tripsAfter - *tripsBefore) / static_cast<double>(seconds.size());
    }
}

// Clicks the controls in turn, one per iteration.
void clickToAnswer(benchmark::State& state, const std::vector<int>& controls,
                   const ClickerFeatures& features) {
    timeAnswers(state, features, [&controls](ToolClicker& clicker, std::size_t i) {
        return clicker.clickAndRepaint(controls[i % controls.size()]);
    });
}

// Chords played in turn, each released as the next goes down, all in one write.
const std::vector<std::vector<int>> PlayedChords{
    {48, 52, 55}, {55, 59, 62, 65}, {57, 60, 64}, {54, 57, 61, 64}};

std::vector<std::uint8_t> chordChange(const std::vector<int>& released,
                                      const std::vector<int>& pressed) {
    std::vector<std::uint8_t> bytes;
    for (const int note : released) {
        bytes.insert(bytes.end(), {0x80, static_cast<std::uint8_t>(note), 0});
    }
    for (const int note : pressed) {
        bytes.insert(bytes.end(), {0x90, static_cast<std::uint8_t>(note), 100});
    }
    return bytes;
}

void midiChordToAnswer(benchmark::State& state) {
    ClickerFeatures features;
    features.midiPipe = true;
    timeAnswers(state, features,
                [](ToolClicker& clicker, std::size_t i) -> std::optional<std::chrono::nanoseconds> {
                    const std::size_t count = PlayedChords.size();
                    const std::vector<int> none;
                    const std::vector<int>& released =
                        i == 0 ? none : PlayedChords[(i - 1) % count];
                    // Keys written at once settle after the shortest wait.
                    const auto sinceWrite =
                        clicker.playAndRepaint(chordChange(released, PlayedChords[i % count]));
                    if (!sinceWrite) {
                        return std::nullopt;
                    }
                    return *sinceWrite - midi::PlayedChordDetector::MinSettleWait;
                });
}

// The chord dictionary from F9 to its first frame, each time in a tool started afresh, so that
// each is the first open of the window. first_ms is the first of the process, which also makes
// what the dictionary's window shares with no other (its style's first use).
constexpr benchmark::IterationCount DictionaryOpens = 20;

// F9 or F7 pressed in a tool started afresh, each time the window's first open.
void windowOpen(benchmark::State& state,
                std::optional<std::chrono::nanoseconds> (ToolClicker::*open)()) {
    ClickerFeatures features;
    features.toolKeys = true;
    std::vector<double> seconds;
    for (auto _ : state) {
        state.PauseTiming();
        ToolClicker clicker(features);
        state.ResumeTiming();
        if (!clicker.isOpen()) {
            state.SkipWithError(("no window: " + clicker.failure()).c_str());
            return;
        }
        const auto opened = (clicker.*open)();
        if (!opened) {
            state.SkipWithError(clicker.failure().c_str());
            return;
        }
        const double elapsed = std::chrono::duration<double>(*opened).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    state.counters["first_ms"] = seconds.empty() ? 0 : seconds.front() * 1e3;
    state.counters["median_ms"] = percentile(seconds, 0.5) * 1e3;
    state.counters["max_ms"] = percentile(seconds, 1.0) * 1e3;
}

// Chords played in turn with the dictionary open, each released as the next goes down, all in
// one write: the dictionary names the keys held as they come, with no settle wait. The chords
// come at a quick hand's pace, ChordGap apart (the wait left out of the figure): written as fast
// as they are answered, their messages passed the listener's flood limit (400 a second) after
// some 60 chords, and it rightly took the rest for no player.
constexpr auto ChordGap = std::chrono::milliseconds(50);

void midiChordInDictionary(benchmark::State& state) {
    ClickerFeatures features;
    features.midiPipe = true;
    ToolClicker* opened = nullptr;
    std::chrono::steady_clock::time_point lastChord;
    timeAnswers(state, features,
                [&opened, &lastChord](ToolClicker& clicker,
                                      std::size_t i) -> std::optional<std::chrono::nanoseconds> {
                    if (opened != &clicker) {
                        if (!clicker.openDictionary()) {
                            return std::nullopt;
                        }
                        opened = &clicker;
                    }
                    while (std::chrono::steady_clock::now() < lastChord + ChordGap) {
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
                    }
                    lastChord = std::chrono::steady_clock::now();
                    // From the second chord on: the dictionary opens on C major, the first.
                    const std::size_t count = PlayedChords.size();
                    const std::vector<int> none;
                    const std::vector<int>& released = i == 0 ? none : PlayedChords[i % count];
                    return clicker.playAndRepaintDictionary(
                        chordChange(released, PlayedChords[(i + 1) % count]));
                });
}

} // namespace

void registerClickBenchmarks(const std::string& platform) {
    // Each inversion click empties the answer and shows the next one.
    const std::vector<int> inversions{gadget::RootPositionButton, gadget::FirstInversionButton,
                                      gadget::SecondInversionButton};
    benchmark::RegisterBenchmark(("clickToAnswer/" + platform + "/inversion").c_str(),
                                 clickToAnswer, inversions, ClickerFeatures{})
        ->Iterations(Clicks)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    ClickerFeatures sound;
    sound.soundOn = true;
    benchmark::RegisterBenchmark(("clickToAnswer/" + platform + "/inversionWithSound").c_str(),
                                 clickToAnswer, inversions, sound)
        ->Iterations(Clicks)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    // The same clicks while the MIDI input floods without end: read in slices between them.
    ClickerFeatures flood;
    flood.midiInput = "/dev/zero";
    benchmark::RegisterBenchmark(
        ("clickToAnswer/" + platform + "/inversionWhileMidiFloods").c_str(), clickToAnswer,
        inversions, flood)
        ->Iterations(Chords)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("clickToAnswer/" + platform + "/midiChord").c_str(),
                                 midiChordToAnswer)
        ->Iterations(Chords)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("dictionary/" + platform + "/openByKey").c_str(), windowOpen,
                                 &ToolClicker::openDictionary)
        ->Iterations(DictionaryOpens)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("practice/" + platform + "/openByKey").c_str(), windowOpen,
                                 &ToolClicker::openPractice)
        ->Iterations(DictionaryOpens)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("clickToAnswer/" + platform + "/midiChordInDictionary").c_str(),
                                 midiChordInDictionary)
        ->Iterations(Chords)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    // Each note button click releases the one before and empties the answer.
    std::vector<int> notes;
    for (int n = gadget::FirstNoteButton; n <= gadget::LastNoteButton; ++n) {
        notes.push_back(n);
    }
    benchmark::RegisterBenchmark(("clickToAnswer/" + platform + "/noteButton").c_str(),
                                 clickToAnswer, notes, ClickerFeatures{})
        ->Iterations(Clicks)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

} // namespace klanglupe::bench

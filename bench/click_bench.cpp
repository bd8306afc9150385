// Click to answer: the time from the release of the mouse button, which raises the control event,
// to the end of the repaint of the picture, the two answer fields and the marks, for one click at
// a time on the tool in this process.
// Besides the mean, each benchmark gives the median and the 99th percentile of its clicks.

#include "bench/clickbenchmarks.h"
#include "bench/toolclicker.h"
#include "bench/xroundtrips.h"
#include "controls/gadgetnumber.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace klanglupe::bench {

namespace {

constexpr benchmark::IterationCount Clicks = 2000;

double percentile(std::vector<double> values, double fraction) {
    if (values.empty()) {
        return 0;
    }
    const auto rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank),
                     values.end());
    return values[rank];
}

// Clicks the controls in turn, one per iteration.
void clickToAnswer(benchmark::State& state, const std::vector<int>& controls) {
    ToolClicker clicker;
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
        const auto answered = clicker.clickAndRepaint(controls[next]);
        if (!answered) {
            state.SkipWithError(
                ("the click was not answered with a repaint: " + clicker.failure()).c_str());
            break;
        }
        const double elapsed = std::chrono::duration<double>(*answered).count();
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        next = (next + 1) % controls.size();
    }
    state.counters["median_us"] = percentile(seconds, 0.5) * 1e6;
    state.counters["p99_us"] = percentile(seconds, 0.99) * 1e6;
    state.counters["max_us"] = percentile(seconds, 1.0) * 1e6;
    if (const auto tripsAfter = xRoundTrips(); tripsBefore && tripsAfter && !seconds.empty()) {
        state.counters["round_trips_per_click"] =
            static_cast<double>(*tripsAfter - *tripsBefore) / static_cast<double>(seconds.size());
    }
}

} // namespace

void registerClickBenchmarks(const std::string& platform) {
    // Each inversion click empties the answer and shows the next one.
    benchmark::RegisterBenchmark(
        ("clickToAnswer/" + platform + "/inversion").c_str(), clickToAnswer,
        std::vector<int>{gadget::RootPositionButton, gadget::FirstInversionButton,
                         gadget::SecondInversionButton})
        ->Iterations(Clicks)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    // Each note button click releases the one before and empties the answer.
    std::vector<int> notes;
    for (int n = gadget::FirstNoteButton; n <= gadget::LastNoteButton; ++n) {
        notes.push_back(n);
    }
    benchmark::RegisterBenchmark(("clickToAnswer/" + platform + "/noteButton").c_str(),
                                 clickToAnswer, notes)
        ->Iterations(Clicks)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

} // namespace klanglupe::bench

// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory of the tool in this process after start-up and after 100,000 control events,
// each a real click followed by its repaint. "growth_kib" is the whole growth; "steady_growth_kib"
// leaves out the first 1,000 events, in which Qt fills its caches once.

#include "bench/clickbenchmarks.h"
#include "bench/residentmemory.h"
#include "bench/toolclicker.h"
#include "controls/gadgetnumber.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace klanglupe::bench {

namespace {

// Clicks through a fixed round of controls in one open window and reads the process's resident
// memory three times: once the window is open, after the warm-up and at the end. The differences
// between these readings become the benchmark's counters. The events run in a loop inside a single
// benchmark iteration, so the readings frame a known number of clicks. A window that does not
// open, or a click without its repaint, ends the run with an error and no counters.
constexpr long ControlEvents = 100000;
// A multiple of the round's 20 entries, as is the total: the warm-up ends after 50 whole rounds
// and the run after 5,000, so both readings come at the same point of the round.
constexpr long WarmUpEvents = 1000;

// Every kind of control, each clicked while enabled; the round ends with "Moll" and "Sept"
// unticked again.
constexpr std::array<gadget::GadgetNumber, 20> Round{gadget::GButton,
                                                     gadget::RootPositionButton,
                                                     gadget::MinorCheckBox,
                                                     gadget::FirstInversionButton,
                                                     gadget::SeventhCheckBox,
                                                     gadget::ThirdInversionButton,
                                                     gadget::MajorSeventhOption,
                                                     gadget::SecondInversionButton,
                                                     gadget::MinorSeventhOption,
                                                     gadget::RootPositionButton,
                                                     gadget::KeyboardPictureControl,
                                                     gadget::SeventhCheckBox,
                                                     gadget::FisGesButton,
                                                     gadget::SecondInversionButton,
                                                     gadget::MinorCheckBox,
                                                     gadget::HButton,
                                                     gadget::FirstInversionButton,
                                                     gadget::KeyboardPictureControl,
                                                     gadget::CButton,
                                                     gadget::RootPositionButton};

void controlEvents(benchmark::State& state) {
    ToolClicker clicker;
    if (!clicker.isOpen()) {
        state.SkipWithError(("no window: " + clicker.failure()).c_str());
        return;
    }
    // Read with the window already open, so what opening it costs counts as start-up and not as
    // growth.
    const long afterStartUp = residentKib();
    // Stands in if the loop ends before the warm-up does; the steady growth then equals the whole
    // growth.
    long afterWarmUp = afterStartUp;
    for (auto _ : state) {
        for (long event = 0; event < ControlEvents; ++event) {
            if (!clicker.clickAndRepaint(Round[static_cast<std::size_t>(event) % Round.size()])) {
                state.SkipWithError(
                    ("a click was not answered with a repaint: " + clicker.failure()).c_str());
                // Leaves both loops at once; a break would leave only the inner one and go on to
                // set counters from a partial run.
                return;
            }
            // The index counts from 0, so this holds once, after event 999, the thousandth.
            if (event + 1 == WarmUpEvents) {
                afterWarmUp = residentKib();
            }
        }
    }
    const long atEnd = residentKib();
    state.counters["events"] = static_cast<double>(ControlEvents);
    state.counters["rss_start_kib"] = static_cast<double>(afterStartUp);
    state.counters["rss_end_kib"] = static_cast<double>(atEnd);
    // Signed: negative if the process holds fewer resident pages at the end than at the start.
    state.counters["growth_kib"] = static_cast<double>(atEnd - afterStartUp);
    state.counters["steady_growth_kib"] = static_cast<double>(atEnd - afterWarmUp);
}

} // namespace

void registerMemoryBenchmarks(const std::string& platform) {
    // One iteration is fixed because the start reading is taken once, before the loop: a second
    // would add another 100,000 events to the growth while "events" still said 100,000.
    benchmark::RegisterBenchmark(("memory/" + platform + "/controlEvents").c_str(), controlEvents)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace klanglupe::bench

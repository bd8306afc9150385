// SPDX-License-Identifier: GPL-3.0-or-later
// The grand staff: laying out every chord of the dictionary, and laying it out and drawing it
// with the music font into an image of the widget's size, against the floor of the dictionary's
// keyboard beside it drawn with the same chord's marks into an image of its size; every key's
// cadence laid out and drawn as the window "Tonarten" shows it (four measures in the key's
// signature, one highlighted) against the dictionary's one chord; the dictionary window's first
// frame with the staff against the same window with the staff hidden. Offscreen, in one
// interleaved run.

#include "chord/dictionarychord.h"
#include "harmony/cadence.h"
#include "harmony/keylines.h"
#include "notation/chordpitches.h"
#include "notation/stafflayout.h"
#include "keyboard/tonecolours.h"
#include "ui/dictionary/dictionarykeyboard.h"
#include "ui/dictionary/dictionarywindow.h"
#include "ui/staff/staffview.h"

#include "bench/percentile.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace klanglupe {
namespace {

using bench::percentile;
using Clock = std::chrono::steady_clock;

// "per_chord": the seconds of one chord, iterations × chords over the time taken.
void perChord(benchmark::State& state, std::size_t chords) {
    state.counters["per_chord"] = benchmark::Counter(static_cast<double>(chords),
                                                     benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}

std::vector<std::vector<StaffPitch>> everyChordsPitches() {
    std::vector<std::vector<StaffPitch>> pitches;
    for (const DictionaryChord& chord : everyDictionaryChord()) {
        pitches.push_back(closePositionPitches(chord));
    }
    return pitches;
}

void layOutEveryChord(benchmark::State& state) {
    const auto chords = everyChordsPitches();
    for (auto _ : state) {
        for (const auto& pitches : chords) {
            auto layout = layoutGrandStaff(pitches);
            benchmark::DoNotOptimize(layout);
        }
    }
    perChord(state, chords.size());
}

// Every key's own cadence (T S D T, in minor t s D t) in Oktavlage, a measure a chord, with its
// signature.
struct CadenceOnStaff {
    std::vector<std::vector<StaffPitch>> measures;
    StaffKey key;
};

std::vector<CadenceOnStaff> everyKeysCadence() {
    std::vector<CadenceOnStaff> cadences;
    for (const Key& key : everyKey()) {
        CadenceOnStaff& cadence = cadences.emplace_back();
        cadence.key = StaffKey{signatureOf(key).fifths};
        const StepsParse steps = parseSteps(defaultSteps(key), key, NoteLanguage::German);
        for (const CadenceChord& chord : voiceCadence(steps.chords, Lage::Oktav)) {
            cadence.measures.push_back(cadenceMeasure(chord));
        }
    }
    return cadences;
}

std::size_t chordsOf(const std::vector<CadenceOnStaff>& cadences) {
    std::size_t chords = 0;
    for (const CadenceOnStaff& cadence : cadences) {
        chords += cadence.measures.size();
    }
    return chords;
}

// The window "Tonarten" keeps room for four measures in seven flats or sharps.
constexpr double KeysStaffRoom = 40.0;

void layOutEveryCadence(benchmark::State& state) {
    const auto cadences = everyKeysCadence();
    for (auto _ : state) {
        for (const CadenceOnStaff& cadence : cadences) {
            auto layout = layoutGrandStaffMeasures(cadence.measures, cadence.key, KeysStaffRoom);
            benchmark::DoNotOptimize(layout);
        }
    }
    perChord(state, chordsOf(cadences));
}

// The dictionary keyboard's marks of every chord, as the window sets them.
std::vector<std::vector<DictionaryKeyMark>> everyChordsMarks() {
    std::vector<std::vector<DictionaryKeyMark>> marks;
    for (const DictionaryChord& chord : everyDictionaryChord()) {
        std::vector<DictionaryKeyMark>& chordMarks = marks.emplace_back();
        const SpelledChord spelled = spellChord(chord);
        for (const ChordTone& tone : spelled.tones()) {
            chordMarks.push_back({tone.height, colourOfRole(tone.role)});
        }
    }
    return marks;
}

// One pass draws every chord once with drawOne(i); per_chord is the mean, slowest_ms the slowest
// chord's median over the passes.
void timeEveryChord(benchmark::State& state, std::size_t chords,
                    const std::function<void(std::size_t)>& drawOne) {
    std::vector<std::vector<double>> seconds(chords);
    for (auto _ : state) {
        for (std::size_t i = 0; i < chords; ++i) {
            const auto start = Clock::now();
            drawOne(i);
            seconds[i].push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
    double slowest = 0.0;
    for (std::vector<double>& times : seconds) {
        slowest = std::max(slowest, percentile(times, 0.5));
    }
    state.counters["slowest_ms"] = slowest * 1e3;
    perChord(state, chords);
}

// An image of the widget's size at the ratio, as the widget's window has.
QImage imageFor(const QWidget& widget, double ratio) {
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    return image;
}

// Each chord set into the staff (its layout made), then the staff drawn.
void drawStaffOfEveryChord(benchmark::State& state, double ratio) {
    const auto chords = everyChordsPitches();
    StaffView view;
    view.resize(view.sizeHint());
    QImage image = imageFor(view, ratio);
    timeEveryChord(state, chords.size(), [&](std::size_t i) {
        view.setPitches(chords[i]);
        view.render(&image);
    });
}

// Each key's cadence set into the staff at each of its steps, that step highlighted, then drawn:
// as the window "Tonarten" shows a step.
void drawStaffOfEveryCadence(benchmark::State& state, double ratio) {
    const auto cadences = everyKeysCadence();
    std::vector<std::pair<std::size_t, int>> steps; // the cadence and its step highlighted
    for (std::size_t i = 0; i < cadences.size(); ++i) {
        for (std::size_t step = 0; step < cadences[i].measures.size(); ++step) {
            steps.emplace_back(i, static_cast<int>(step));
        }
    }
    StaffView view;
    view.setRoomWidth(KeysStaffRoom);
    view.resize(view.sizeHint());
    QImage image = imageFor(view, ratio);
    timeEveryChord(state, steps.size(), [&](std::size_t i) {
        const CadenceOnStaff& cadence = cadences[steps[i].first];
        view.setMeasures(cadence.measures, cadence.key, steps[i].second);
        view.render(&image);
    });
}

// The floor: the dictionary's keyboard beside the staff, each chord's marks set and drawn.
void drawKeyboardOfEveryChord(benchmark::State& state, double ratio) {
    const auto chords = everyChordsMarks();
    DictionaryKeyboard keyboard;
    keyboard.resize(keyboard.sizeHint());
    QImage image = imageFor(keyboard, ratio);
    timeEveryChord(state, chords.size(), [&](std::size_t i) {
        keyboard.setMarks(chords[i]);
        keyboard.render(&image);
    });
}

// The dictionary window made, laid out and painted whole into an image, as its first frame is;
// the same with the staff hidden before the first paint.
void dictionaryFirstFrame(benchmark::State& state, bool staffShown) {
    for (auto _ : state) {
        DictionaryWindow window{DictionaryServices{}};
        if (!staffShown) {
            window.staff().hide();
        }
        window.ensurePolished();
        QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

} // namespace
} // namespace klanglupe

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    using namespace klanglupe;
    benchmark::RegisterBenchmark("staff/layout/everyChord", layOutEveryChord);
    benchmark::RegisterBenchmark("staff/layout/everyCadence", layOutEveryCadence);
    for (const double ratio : {1.0, 1.5}) {
        const std::string at = ratio == 1.0 ? "1x" : "1.5x";
        benchmark::RegisterBenchmark(("staff/draw/everyChord/" + at).c_str(), drawStaffOfEveryChord,
                                     ratio)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("staff/draw/everyCadenceStep/" + at).c_str(),
                                     drawStaffOfEveryCadence, ratio)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("staff/draw/keyboardBeside/" + at).c_str(),
                                     drawKeyboardOfEveryChord, ratio)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("dictionary/firstFrame/withStaff", dictionaryFirstFrame, true)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("dictionary/firstFrame/staffHidden", dictionaryFirstFrame, false)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

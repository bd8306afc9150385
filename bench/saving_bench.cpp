// SPDX-License-Identifier: GPL-3.0-or-later
// What saving an answer costs the practice window at "Weiter" while another instance holds the
// settings' lock, against the same save with the lock free: in one run, interleaved.

#include "practice/carddeck.h"
#include "ui/options/toolsettings.h"

#include <QLockFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace klanglupe;

void saveAnAnswer(benchmark::State& state, bool lockHeld) {
    const QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    ToolSettings settings;
    const std::vector<CardAnswer> answer = {{{1, false, false, false, 0}, true}};
    settings.updatePracticeCards(
        [answer](const std::string& stored) { return addAnswersToStoredDeck(stored, answer); });
    // Another instance's lock: taken by an object of its own it is held against this one.
    std::optional<QLockFile> held;
    if (lockHeld) {
        held.emplace(settings.fileName() + QStringLiteral(".practice-lock"));
        if (!held->tryLock(0)) {
            state.SkipWithError("the lock could not be taken");
            return;
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.updatePracticeCards([answer](const std::string& stored) {
            return addAnswersToStoredDeck(stored, answer);
        }));
    }
    held.reset(); // let go before the end writes what waits
}

BENCHMARK_CAPTURE(saveAnAnswer, lockFree, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(saveAnAnswer, lockHeld, true)->Unit(benchmark::kMicrosecond);

} // namespace

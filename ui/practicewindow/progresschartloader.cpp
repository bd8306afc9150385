// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/progresschart.h"

#include "modules/moduleloader.h"

#include <QLabel>

namespace klanglupe {

namespace {

// Fetches the plot's factory function from a separately loaded module and calls it; if either step
// yields nothing, a label with the reason takes the plot's place, so the caller gets a widget both
// ways.
constexpr ModuleIdentity ChartModule{"das Modul der Verlaufsgrafik", KLANGLUPE_CHART_MODULE_FILE,
                                     KLANGLUPE_CHART_MODULE_FROM_PROGRAM,
                                     KLANGLUPE_CHART_MODULE_BUILD_ID};

} // namespace

QWidget* makeProgressChart(const ProgressChartData& data, QWidget* parent) {
    const ModuleSymbol found =
        loadModuleFunction(ChartModule, moduleCandidates(ChartModule), MakeProgressChartSymbol);
    if (found.function != nullptr) {
        // The cast is unchecked: MakeProgressChartFunction must match the signature of the
        // module's extern "C" export.
        const auto make = reinterpret_cast<MakeProgressChartFunction>(found.function);
        // A nullptr plot falls through to the label; if failure is empty then, trimmed() drops the
        // space before %1.
        if (QWidget* chart = make(&data, parent)) {
            return chart;
        }
    }
    // Where the learner looks for the plot, the reason it is missing.
    auto* missing =
        new QLabel(QStringLiteral("Der Verlauf als Grafik fehlt; die Tabellen zeigen ihn. %1")
                       .arg(QString::fromStdString(found.failure))
                       .trimmed(),
                   parent);
    missing->setWordWrap(true);
    return missing;
}

} // namespace klanglupe

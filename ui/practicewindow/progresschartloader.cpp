/*
 * Looks up the chart builder's symbol in a separately loaded module and calls it with the data. If
 * there is no symbol, or the builder returns null, a label with a German notice takes the chart's
 * place, so callers get a widget either way.
 */
#include "ui/practicewindow/progresschart.h"

#include "modules/moduleloader.h"

#include <QLabel>

namespace klanglupe {

QWidget* makeProgressChart(const ProgressChartData& data, QWidget* parent) {
    const ModuleSymbol found = findModuleFunction(
        moduleCandidates(KLANGLUPE_CHART_MODULE_FILE, KLANGLUPE_CHART_MODULE_FROM_PROGRAM),
        MakeProgressChartSymbol);
    if (found.function != nullptr) {
        // The compiler cannot check this cast: the alias must match the exported function's
        // signature exactly.
        const auto make = reinterpret_cast<MakeProgressChartFunction>(found.function);
        if (QWidget* chart = make(&data, parent)) {
            return chart;
        }
    }
    auto* missing = new QLabel(QStringLiteral("Der Verlauf als Grafik ist nicht installiert; die "
                                              "Tabellen zeigen ihn."),
                               parent);
    missing->setWordWrap(true);
    return missing;
}

} // namespace klanglupe

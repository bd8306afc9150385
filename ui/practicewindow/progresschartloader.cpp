#include "ui/practicewindow/progresschart.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

namespace klanglupe {

QWidget* makeProgressChart(const ProgressChartData& data, QWidget* parent) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString& candidate :
         {programDir.filePath(QStringLiteral(KLANGLUPE_CHART_MODULE_FILE)),
          QDir::cleanPath(
              programDir.filePath(QStringLiteral(KLANGLUPE_CHART_MODULE_FROM_PROGRAM)))}) {
        if (!QFileInfo(candidate).isFile()) {
            continue;
        }
        // The module stays loaded: the widgets it made live on in the window.
        QLibrary module(candidate);
        const auto make =
            reinterpret_cast<MakeProgressChartFunction>(module.resolve(MakeProgressChartSymbol));
        if (make != nullptr) {
            if (QWidget* chart = make(&data, parent)) {
                return chart;
            }
        }
        break;
    }
    auto* missing = new QLabel(QStringLiteral("Der Verlauf als Grafik ist nicht installiert; die "
                                              "Tabellen zeigen ihn."),
                               parent);
    missing->setWordWrap(true);
    return missing;
}

} // namespace klanglupe

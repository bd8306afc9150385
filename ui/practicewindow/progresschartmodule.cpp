// The progress plot, built on the plotting library in a module of its own (see progresschart.h).

#include "ui/practicewindow/progresschart.h"

#include "modules/moduleexport.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QVBoxLayout>

#include <QGraphicsLayout>

#include <algorithm>
#include <cstddef>

namespace klanglupe {

namespace {

// The chart in the desktop's colours: its ground, its text, its highlight.
void applyLook(QChart& chart, const QPalette& palette) {
    chart.setTheme(palette.window().color().lightness() < 128 ? QChart::ChartThemeDark
                                                              : QChart::ChartThemeLight);
    chart.setBackgroundBrush(palette.base());
    chart.setBackgroundRoundness(0);
    chart.setMargins(QMargins(4, 4, 4, 4));
    chart.layout()->setContentsMargins(0, 0, 0, 0);
    chart.setTitleBrush(palette.text());
    QFont titleFont = chart.titleFont();
    titleFont.setBold(true);
    chart.setTitleFont(titleFont);
    chart.legend()->hide();
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsBrush(palette.text());
        axis->setTitleBrush(palette.text());
    }
}

QValueAxis* percentAxis() {
    auto* axis = new QValueAxis;
    axis->setRange(0, 100);
    axis->setTickCount(3);
    axis->setLabelFormat(QStringLiteral("%d %%"));
    return axis;
}

QChartView* roundsChart(const ProgressChartData& data, const QPalette& palette) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Runden: Anteil richtig"));
    auto* line = new QLineSeries;
    auto* points = new QScatterSeries;
    points->setMarkerSize(8);
    for (std::size_t i = 0; i < data.roundShares.size(); ++i) {
        line->append(static_cast<qreal>(i + 1), data.roundShares[i] * 100);
        points->append(static_cast<qreal>(i + 1), data.roundShares[i] * 100);
    }
    line->setColor(palette.highlight().color());
    points->setColor(palette.highlight().color());
    chart->addSeries(line);
    chart->addSeries(points);
    auto* rounds = new QValueAxis;
    rounds->setRange(0.5, static_cast<qreal>(data.roundShares.size()) + 0.5);
    rounds->setLabelFormat(QStringLiteral("%d"));
    rounds->setTickType(QValueAxis::TicksDynamic);
    rounds->setTickAnchor(1);
    rounds->setTickInterval(std::max<qreal>(1, static_cast<qreal>(data.roundShares.size() / 5)));
    QValueAxis* shares = percentAxis();
    chart->addAxis(rounds, Qt::AlignBottom);
    chart->addAxis(shares, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(points)}) {
        series->attachAxis(rounds);
        series->attachAxis(shares);
    }
    applyLook(*chart, palette);
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(QStringLiteral("Verlauf der Runden als Grafik"));
    return view;
}

QChartView* kindsChart(const ProgressChartData& data, const QPalette& palette) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Anteil richtig nach Art"));
    auto* set = new QBarSet(QStringLiteral("Anteil richtig"));
    QStringList names;
    for (std::size_t i = 0; i < data.kindShares.size() && i < data.kindNames.size(); ++i) {
        *set << data.kindShares[i] * 100;
        names << data.kindNames[i];
    }
    set->setColor(palette.highlight().color());
    auto* bars = new QBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    auto* kinds = new QBarCategoryAxis;
    kinds->append(names);
    QValueAxis* shares = percentAxis();
    chart->addAxis(kinds, Qt::AlignBottom);
    chart->addAxis(shares, Qt::AlignLeft);
    bars->attachAxis(kinds);
    bars->attachAxis(shares);
    applyLook(*chart, palette);
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(QStringLiteral("Anteil richtig nach Art als Grafik"));
    return view;
}

} // namespace

} // namespace klanglupe

extern "C" KLANGLUPE_MODULE_EXPORT QWidget*
klanglupe_make_progress_chart(const klanglupe::ProgressChartData* data, QWidget* parent) {
    if (data == nullptr) {
        return nullptr;
    }
    auto* plot = new QWidget(parent);
    const QPalette palette = parent != nullptr ? parent->palette() : plot->palette();
    auto* layout = new QVBoxLayout(plot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(klanglupe::roundsChart(*data, palette), 1);
    layout->addWidget(klanglupe::kindsChart(*data, palette), 1);
    return plot;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The progress plot, built on the plotting library in a module of its own (see progresschart.h).

#include "ui/practicewindow/progresschart.h"

#include "modules/moduleexport.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QFontMetrics>
#include <QHorizontalBarSeries>
#include <QLabel>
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
    // A theme replaces brushes and fonts chosen earlier, so it is set before the lines below. A
    // window colour of lightness under 128, on a scale of 0 to 255, counts as dark.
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
    // Reaches only axes already added to the chart, so callers must add theirs before calling
    // applyLook.
    for (QAbstractAxis* axis : chart.axes()) {
        axis->setLabelsBrush(palette.text());
        axis->setTitleBrush(palette.text());
    }
}

QValueAxis* percentAxis() {
    auto* axis = new QValueAxis;
    axis->setRange(0, 100);
    // Three ticks on 0 to 100 put the labels at 0, 50 and 100; the doubled percent sign in the
    // format prints as one, as in "50 %".
    axis->setTickCount(3);
    axis->setLabelFormat(QStringLiteral("%d %%"));
    return axis;
}

QChartView* viewOf(QChart* chart, const QString& name) {
    auto* view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setAccessibleName(name);
    return view;
}

// The rounds by the day they were played, over the last weeks up to the last round.
QChartView* roundsChart(const ProgressChartData& data, const QPalette& palette) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Runden: Anteil richtig"));
    auto* line = new QLineSeries;
    auto* points = new QScatterSeries;
    points->setMarkerSize(8);
    const std::size_t count = std::min(data.roundShares.size(), data.roundTimes.size());
    for (std::size_t i = 0; i < count; ++i) {
        const auto when = static_cast<qreal>(data.roundTimes[i].toMSecsSinceEpoch());
        line->append(when, data.roundShares[i] * 100);
        points->append(when, data.roundShares[i] * 100);
    }
    line->setColor(palette.highlight().color());
    points->setColor(palette.highlight().color());
    chart->addSeries(line);
    chart->addSeries(points);
    // The last weeks, the last round's day at the right end: five ticks a week apart, each
    // within the day it names, the last one the last moment of that day.
    const QDate lastDay = data.roundTimes[count - 1].date();
    auto* days = new QDateTimeAxis;
    days->setRange(QDateTime(lastDay.addDays(-ProgressChartDays), QTime(0, 0)),
                   QDateTime(lastDay, QTime(23, 59, 59, 999)));
    days->setTickCount(5);
    days->setFormat(QStringLiteral("d.M."));
    QValueAxis* shares = percentAxis();
    chart->addAxis(days, Qt::AlignBottom);
    chart->addAxis(shares, Qt::AlignLeft);
    for (QAbstractSeries* series :
         {static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(points)}) {
        series->attachAxis(days);
        series->attachAxis(shares);
    }
    applyLook(*chart, palette);
    QChartView* view = viewOf(chart, QStringLiteral("Verlauf der Runden als Grafik"));
    view->setMinimumHeight(8 * (QFontMetrics(days->labelsFont()).height() + 4));
    return view;
}

// Bars lying down, the kinds' names before them: a name takes the width it needs and is never
// cut, however many kinds were asked.
QChartView* kindsChart(const ProgressChartData& data, const QPalette& palette) {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Anteil richtig nach Art"));
    auto* set = new QBarSet(QStringLiteral("Anteil richtig"));
    QStringList names;
    // The axis counts from the bottom: the kinds go in backwards, so that the first stands on
    // top, as the table lists it.
    for (std::size_t i = std::min(data.kindShares.size(), data.kindNames.size()); i-- > 0;) {
        *set << data.kindShares[i] * 100;
        names << data.kindNames[i];
    }
    set->setColor(palette.highlight().color());
    auto* bars = new QHorizontalBarSeries;
    bars->append(set);
    chart->addSeries(bars);
    auto* kinds = new QBarCategoryAxis;
    kinds->append(names);
    QValueAxis* shares = percentAxis();
    chart->addAxis(kinds, Qt::AlignLeft);
    chart->addAxis(shares, Qt::AlignBottom);
    bars->attachAxis(kinds);
    bars->attachAxis(shares);
    applyLook(*chart, palette);
    QChartView* view = viewOf(chart, QStringLiteral("Anteil richtig nach Art als Grafik"));
    // Room for each kind's name with the padding the axis keeps around a label, and for the
    // title and the shares' axis: where the page is shorter, it scrolls rather than cut a name.
    const int line = QFontMetrics(kinds->labelsFont()).height();
    view->setMinimumHeight(static_cast<int>(names.size()) * (line + 14) + 6 * line);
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
    if (data->roundShares.empty() || data->roundTimes.empty()) {
        auto* hint = new QLabel(QString::fromUtf8(klanglupe::NoRoundsHint));
        hint->setWordWrap(true);
        hint->setAlignment(Qt::AlignCenter);
        layout->addWidget(hint, 1);
    } else {
        layout->addWidget(klanglupe::roundsChart(*data, palette), 1);
    }
    if (!data->kindShares.empty()) {
        layout->addWidget(klanglupe::kindsChart(*data, palette), 1);
    }
    return plot;
}

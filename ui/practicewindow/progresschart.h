// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <vector>

// The progress plot lives in a module of its own, loaded when the statistics are first shown, so
// that the plotting library costs the tool's start nothing. It makes the plot from plain data.
namespace klanglupe {

struct ProgressChartData {
    std::vector<QDateTime> roundTimes; // when each round ended, oldest first
    std::vector<double> roundShares;   // right / asked of each round, 0 .. 1
    std::vector<QString> kindNames;    // "Dur", "Moll", "7", ...: the kinds asked so far
    std::vector<double> kindShares;    // right / asked of each kind, 0 .. 1
};

// The rounds' axis spans the last weeks up to the last round, so that a learner sees the recent
// practice by date; older rounds stand in the table.
inline constexpr int ProgressChartDays = 28;

// Shown instead of the plot before the first round.
inline constexpr const char* NoRoundsHint =
    "Noch keine Runde gespielt. Nach jeder Runde zeigt die Grafik hier, wie viel richtig war.";

// The module's one export: the plot of the data as a widget in parent's look, or nullptr when
// it cannot be made. The data is read only during the call.
using MakeProgressChartFunction = QWidget* (*)(const ProgressChartData* data, QWidget* parent);
inline constexpr const char* MakeProgressChartSymbol = "klanglupe_make_progress_chart";

// The plot from the module beside the program (or below its library folder); a line saying why
// when there is none.
[[nodiscard]] QWidget* makeProgressChart(const ProgressChartData& data, QWidget* parent);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/carddeck.h"
#include "practice/scorehistory.h"

#include <QWidget>

#include <vector>

class QPushButton;
class QTableWidget;
class QScrollArea;

namespace klanglupe {

// "Statistik": how often each kind, inversion and root was answered right of the times asked,
// and the progress over the rounds. The figures stand in tables a screen reader reads as tables;
// the same progress is plotted beside them, the plot made only once the page is first shown.
class PracticeStatisticsPage : public QWidget {
public:
    explicit PracticeStatisticsPage(QWidget* parent = nullptr);

    // The tables from the cards and the kept rounds; the plot too, once it exists.
    void showFigures(const CardDeck& deck, const std::vector<ScoreEntry>& history);

    [[nodiscard]] QTableWidget& tallyTable() const { return *tallies_; }
    [[nodiscard]] QTableWidget& roundsTable() const { return *rounds_; }
    [[nodiscard]] QPushButton& backButton() const { return *back_; }
    // The plot, nullptr before the page was first shown.
    [[nodiscard]] QWidget* plot() const { return plot_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void makePlot();
    void fitTallyWidth();

    CardDeck deck_;
    std::vector<ScoreEntry> history_;
    QTableWidget* tallies_;
    QTableWidget* rounds_;
    QPushButton* back_;
    QScrollArea* plotArea_;
    QWidget* plot_ = nullptr;
};

} // namespace klanglupe

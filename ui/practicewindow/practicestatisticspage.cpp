// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicestatisticspage.h"

#include "chord/chordnames.h"
#include "practice/selectionkind.h"
#include "practice/historytext.h"
#include "practice/practicestatistics.h"
#include "ui/dialogs/desktoplook.h"
#include "ui/practicewindow/progresschart.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cstddef>

namespace klanglupe {

namespace {

// The roots are counted by key: a black key by both the names its chords' roots take.
constexpr std::array<const char*, 12> RootNames{"C", "Cis/Des", "D", "Dis/Es", "E", "F", "Fis/Ges",
                                                "G", "Gis/As",  "A", "Ais/B",  "H"};
// Root position to the third inversion, and the fourth once asked.
constexpr std::size_t SeventhChordInversions = 4;

// "Art 7", "Art Moll", "Art sus2": a kind as the dictionary lists it.
QString kindRowName(ChordKindIndex kind) {
    const std::string_view label = kindLabel(kind);
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}

// A dash stands for what was never asked, so that it does not look like a share of nothing right.
// A share of 0.667 becomes 66.7, is rounded and reads "67 %"; the last percent sign has no digit
// after it, so arg leaves it alone.
QString percent(const Tally& tally) {
    return tally.asked == 0 ? QStringLiteral("–")
                            : QStringLiteral("%1 %").arg(qRound(tally.share() * 100));
}

QTableWidget* table(const QString& name, const QStringList& headers) {
    auto* made = new QTableWidget(0, static_cast<int>(headers.size()));
    made->setAccessibleName(name);
    made->setHorizontalHeaderLabels(headers);
    made->verticalHeader()->hide();
    made->setEditTriggers(QAbstractItemView::NoEditTriggers);
    made->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab goes on to the next control; the arrows move within the table.
    made->setTabKeyNavigation(false);
    made->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    made->horizontalHeader()->setStretchLastSection(true);
    made->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    made->verticalHeader()->setDefaultSectionSize(made->fontMetrics().height() + 6);
    return made;
}

// The row is inserted first because setItem needs a row that exists. The table then owns the
// items. There may be no more cells than the table has columns.
void addRow(QTableWidget& table, const QStringList& cells) {
    const int row = table.rowCount();
    table.insertRow(row);
    for (int column = 0; column < cells.size(); ++column) {
        table.setItem(row, column, new QTableWidgetItem(cells[column]));
    }
}

// Three right of four asked gives "3 / 4" in the second column and the share in the third.
void addTally(QTableWidget& table, const QString& what, const Tally& tally) {
    addRow(table,
           {what, QStringLiteral("%1 / %2").arg(tally.right).arg(tally.asked), percent(tally)});
}

} // namespace

PracticeStatisticsPage::PracticeStatisticsPage(QWidget* parent) : QWidget(parent) {
    tallies_ = table(
        QStringLiteral("Richtig nach Art, Umkehrung und Grundton"),
        {QStringLiteral("Was"), QStringLiteral("Richtig / gefragt"), QStringLiteral("Anteil")});
    rounds_ =
        table(QStringLiteral("Verlauf der Runden"),
              {QStringLiteral("Runde"), QStringLiteral("Ergebnis"), QStringLiteral("Anteil")});
    back_ = new QPushButton(QStringLiteral("Zurück"));
    back_->setAccessibleName(back_->text());

    // The plot scrolls where the page is too short for every kind's name.
    plotArea_ = new QScrollArea;
    plotArea_->setFrameShape(QFrame::NoFrame);
    plotArea_->setWidgetResizable(true);
    plotArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plotArea_->setAccessibleName(QStringLiteral("Verlauf als Grafik"));
    auto* right = new QVBoxLayout;
    right->addWidget(plotArea_, 3);
    right->addWidget(rounds_, 1);
    auto* columns = new QHBoxLayout;
    columns->addWidget(tallies_);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Statistik"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    title->setFont(titleFont);
    layout->addWidget(title);
    layout->addLayout(columns, 1);
    layout->addWidget(back_, 0, Qt::AlignLeft);
}

void PracticeStatisticsPage::showFigures(const CardDeck& deck,
                                         const std::vector<ScoreEntry>& history) {
    deck_ = deck;
    history_ = history;
    const PracticeStatistics figures = statisticsOf(deck);
    tallies_->setRowCount(0);
    for (std::size_t kind = 0; kind < SelectionKindCount; ++kind) {
        addTally(*tallies_, QStringLiteral("Art ") + kindRowName(SelectionDictionaryKinds[kind]),
                 figures.byKind[kind]);
    }
    // The dictionary's further kinds and their fourth inversion only once asked, so that a
    // learner who never chose them sees the table as it always was.
    for (std::size_t kind = 0; kind < FurtherKindCount; ++kind) {
        if (figures.byFurtherKind[kind].asked > 0) {
            addTally(*tallies_, QStringLiteral("Art ") + kindRowName(FurtherKinds[kind]),
                     figures.byFurtherKind[kind]);
        }
    }
    for (std::size_t inversion = 0; inversion < figures.byInversion.size(); ++inversion) {
        if (inversion < SeventhChordInversions || figures.byInversion[inversion].asked > 0) {
            addTally(*tallies_,
                     QString::fromStdString(
                         inversionName(static_cast<int>(inversion), NoteLanguage::German)),
                     figures.byInversion[inversion]);
        }
    }
    for (std::size_t root = 0; root < RootNames.size(); ++root) {
        addTally(*tallies_, QStringLiteral("Grundton ") + QString::fromLatin1(RootNames[root]),
                 figures.byRoot[root]);
    }
    addTally(*tallies_, QStringLiteral("Alle"), figures.total);
    fitTallyWidth();

    // The newest round first, as the end page and the choice page list them.
    rounds_->setRowCount(0);
    for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
        const Tally tally{entry->right, entry->total};
        addRow(*rounds_,
               {QString::fromStdString(historyWhenText(entry->date)),
                QString::fromStdString(scoreText(entry->right, entry->total)), percent(tally)});
    }
    if (plot_ != nullptr) {
        makePlot(); // in place of the one shown
    }
}

void PracticeStatisticsPage::fitTallyWidth() {
    // As wide as its columns at the font it is shown in, so that every figure shows whole.
    tallies_->resizeColumnsToContents();
    // The sum of the column widths, the frame on both sides, the vertical scroll bar and 2 pixels
    // to spare. The bar's width is always counted in, so that the last column stays whole when the
    // bar appears.
    tallies_->setFixedWidth(tallies_->horizontalHeader()->length() + 2 * tallies_->frameWidth() +
                            tallies_->verticalScrollBar()->sizeHint().width() + 2);
}

// The width is fitted again because the font may have changed since showFigures ran. The chart is
// made only while there is none, so showing the page again does not build a second one.
void PracticeStatisticsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    fitTallyWidth();
    if (plot_ == nullptr) {
        makePlot();
    }
}

void PracticeStatisticsPage::makePlot() {
    ProgressChartData figuresToPlot;
    for (const ProgressPoint& point : progressOf(history_)) {
        // The day alone (midnight) in entries kept before the time was stored; a round whose
        // moment cannot be read stands in the table only.
        const QDateTime when =
            QDateTime::fromString(QString::fromStdString(point.stored), Qt::ISODate);
        if (when.isValid()) {
            figuresToPlot.roundTimes.push_back(when);
            figuresToPlot.roundShares.push_back(point.share);
        }
    }
    // The kinds asked so far: a kind never asked has no share to draw.
    const PracticeStatistics figures = statisticsOf(deck_);
    const auto plotKind = [&figuresToPlot](ChordKindIndex kind, const Tally& tally) {
        if (tally.asked > 0) {
            figuresToPlot.kindNames.push_back(kindRowName(kind));
            figuresToPlot.kindShares.push_back(tally.share());
        }
    };
    for (std::size_t kind = 0; kind < SelectionKindCount; ++kind) {
        plotKind(SelectionDictionaryKinds[kind], figures.byKind[kind]);
    }
    for (std::size_t kind = 0; kind < FurtherKindCount; ++kind) {
        plotKind(FurtherKinds[kind], figures.byFurtherKind[kind]);
    }
    plot_ = makeProgressChart(figuresToPlot, this);
    plotArea_->setWidget(plot_);
    applyDesktopLook(*plot_);
}

} // namespace klanglupe

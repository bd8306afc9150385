// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics page's plot as a learner reads it: every kind's name whole beside its bar, the
// rounds by date over the last weeks, and a hint in its place before the first round. The texts
// are read from the chart's own scene, as it draws them.

#include "chord/everychordselection.h"
#include "practice/carddeck.h"
#include "practice/furtherkinds.h"
#include "practice/scorehistory.h"
#include "tests/support/rowname.h"
#include "ui/practicewindow/practicestatisticspage.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLabel>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// The texts one chart draws, each with whether it shows whole within the chart.
struct ChartText {
    std::string text;
    bool inside = false;
};

std::vector<ChartText> textsOf(const QGraphicsView& view) {
    std::vector<ChartText> texts;
    const QRectF room = view.scene()->sceneRect();
    for (QGraphicsItem* item : view.scene()->items()) {
        if (const auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
            text != nullptr && text->isVisible() && !text->toPlainText().isEmpty()) {
            texts.push_back(
                {text->toPlainText().toStdString(), room.contains(text->sceneBoundingRect())});
        }
    }
    return texts;
}

// The chart of that accessible name within the plot; nullptr when there is none.
const QGraphicsView* chartNamed(const QWidget& plot, const char* name) {
    for (const QGraphicsView* view : plot.findChildren<QGraphicsView*>()) {
        if (view->accessibleName() == QString::fromUtf8(name)) {
            return view;
        }
    }
    return nullptr;
}

bool drawsWhole(const std::vector<ChartText>& texts, const std::string& wanted) {
    for (const ChartText& text : texts) {
        if (text.text == wanted && text.inside) {
            return true;
        }
    }
    return false;
}

// Every kind asked once, the further kinds with the longest names too, and rounds on four days.
CardDeck deckOfEveryKind() {
    CardDeck deck;
    for (const ChordSelection& card : everyChordSelection()) {
        if (card.root == 1) {
            deck.record(card, card.inversion == 0);
        }
    }
    for (const ChordSelection& card : everyFurtherCard()) {
        if (card.root == 1 && card.inversion == 0) {
            deck.record(card, true);
        }
    }
    return deck;
}

std::vector<ScoreEntry> roundsOnFourDays() {
    return {{"2026-11-02T09:00", PracticeChoice{}, 2, 10},
            {"2026-12-01", PracticeChoice{}, 5, 10},
            {"2026-12-13T20:15", PracticeChoice{}, 7, 10},
            {"2026-12-20T18:05", PracticeChoice{}, 9, 10}};
}

// The page at the room the practice window gives it on a 1024×768 screen, at 1× and at 1.5×
// (the same screen in fewer device-independent pixels).
struct PageRoom {
    const char* name;
    QSize size;
};

void PrintTo(const PageRoom& row, std::ostream* os) {
    *os << row.name;
}

const PageRoom Rooms[] = {{"AtOne", QSize(900, 620)}, {"AtOneAndAHalf", QSize(640, 440)}};

class ProgressChartTest : public ::testing::TestWithParam<PageRoom> {
protected:
    // The page shown with these figures, its plot made and laid out.
    QWidget& plotOf(const CardDeck& deck, const std::vector<ScoreEntry>& history) {
        page.showFigures(deck, history);
        page.resize(GetParam().size);
        page.show();
        QApplication::processEvents();
        EXPECT_NE(page.plot(), nullptr);
        for (QGraphicsView* view : page.plot()->findChildren<QGraphicsView*>()) {
            view->grab(); // lays the chart out at its size
        }
        QApplication::processEvents();
        return *page.plot();
    }

    PracticeStatisticsPage page;
};

TEST_P(ProgressChartTest, NamesEveryKindAskedWholeBesideItsBar) {
    const QWidget& plot = plotOf(deckOfEveryKind(), roundsOnFourDays());
    const QGraphicsView* kinds = chartNamed(plot, "Anteil richtig nach Art als Grafik");
    ASSERT_NE(kinds, nullptr);
    const std::vector<ChartText> texts = textsOf(*kinds);
    std::vector<std::string> names = {"Dur", "Moll", "7", "m7", "maj7", "mMaj7"};
    for (std::size_t kind = 0; kind < FurtherKindCount; ++kind) {
        names.emplace_back(furtherKindLabel(kind));
    }
    for (const std::string& name : names) {
        EXPECT_TRUE(drawsWhole(texts, name)) << name;
    }
    for (const ChartText& text : texts) {
        EXPECT_EQ(text.text.find("..."), std::string::npos) << text.text;
        EXPECT_EQ(text.text.find("…"), std::string::npos) << text.text;
    }
}

TEST_P(ProgressChartTest, DatesTheRoundsOverTheLastFourWeeks) {
    const QWidget& plot = plotOf(deckOfEveryKind(), roundsOnFourDays());
    const QGraphicsView* rounds = chartNamed(plot, "Verlauf der Runden als Grafik");
    ASSERT_NE(rounds, nullptr);
    const std::vector<ChartText> texts = textsOf(*rounds);
    // A week apart, ending on the last round's day; the round in November lies before them.
    for (const char* day : {"22.11.", "29.11.", "6.12.", "13.12.", "20.12."}) {
        EXPECT_TRUE(drawsWhole(texts, day)) << day;
    }
    for (const ChartText& text : texts) {
        EXPECT_NE(text.text, "1") << "the rounds counted, not dated";
    }
}

TEST_P(ProgressChartTest, SaysWhatWillShowBeforeTheFirstRound) {
    const QWidget& plot = plotOf(CardDeck{}, {});
    std::vector<std::string> labels;
    for (const QLabel* label : plot.findChildren<QLabel*>()) {
        labels.push_back(label->text().toStdString());
    }
    EXPECT_EQ(labels,
              std::vector<std::string>{"Noch keine Runde gespielt. Nach jeder Runde zeigt die "
                                       "Grafik hier, wie viel richtig war."});
    EXPECT_EQ(plot.findChildren<QGraphicsView*>().size(), 0) << "no empty axes";
}

INSTANTIATE_TEST_SUITE_P(Rooms, ProgressChartTest, ::testing::ValuesIn(Rooms), test::RowName{});

} // namespace
} // namespace klanglupe

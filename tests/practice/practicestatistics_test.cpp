// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicestatistics.h"

#include "chord/chordnames.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace klanglupe {
namespace {

// The fields are root (1 to 12), minor, seventh, majorSeventh and inversion, in that order. The
// four chords differ in kind, and the first two share a root, so a count put under the wrong
// heading shows.
const ChordSelection CMajorRoot{1, false, false, false, 0};
const ChordSelection CMinorFirst{1, true, false, false, 1};
const ChordSelection G7Third{8, false, true, false, 3};
const ChordSelection HmMaj7Second{12, true, true, true, 2};

// Seven answers on four cards: C major 2 of 3 right, C minor 0 of 1, G7 1 of 2, HmMaj7 1 of 1. The
// expected tallies below are these numbers regrouped, so a change here must be carried through to
// them.
CardDeck answered() {
    CardDeck deck;
    for (const bool right : {true, true, false}) {
        deck.record(CMajorRoot, right);
    }
    deck.record(CMinorFirst, false);
    for (const bool right : {true, false}) {
        deck.record(G7Third, right);
    }
    deck.record(HmMaj7Second, true);
    return deck;
}

TEST(PracticeStatistics, CountsEveryAnswerByKindInversionAndRoot) {
    const PracticeStatistics statistics = statisticsOf(answered());
    // A Tally holds the right answers first, then those asked: 2 + 0 + 1 + 1 = 4 of 3 + 1 + 2 + 1
    // = 7.
    EXPECT_EQ(statistics.total, (Tally{4, 7}));
    const auto kind = [&](SelectionKind k) {
        return statistics.byKind[static_cast<std::size_t>(k)];
    };
    EXPECT_EQ(kind(SelectionKind::Major), (Tally{2, 3}));
    EXPECT_EQ(kind(SelectionKind::Minor), (Tally{0, 1}));
    EXPECT_EQ(kind(SelectionKind::Seventh), (Tally{1, 2}));
    EXPECT_EQ(kind(SelectionKind::MinorSeventh), (Tally{}));
    EXPECT_EQ(kind(SelectionKind::MajorSeventh), (Tally{}));
    EXPECT_EQ(kind(SelectionKind::MinorMajorSeventh), (Tally{1, 1}));
    // The index is the inversion itself, 0 being the root position. The last slot stays empty
    // because no card here has inversion 4.
    EXPECT_EQ(statistics.byInversion,
              (std::array<Tally, MaxInversionCount>{Tally{2, 3}, Tally{0, 1}, Tally{1, 1},
                                                    Tally{1, 2}, Tally{}}));
    std::array<Tally, 12> roots{};
    // The index is the root less one. C major and C minor both have root 1, so slot 0 adds them
    // up: 2 of 3 and 0 of 1 make 2 of 4.
    roots[0] = {2, 4};
    roots[7] = {1, 2};
    roots[11] = {1, 1};
    EXPECT_EQ(statistics.byRoot, roots);
    EXPECT_DOUBLE_EQ(kind(SelectionKind::Major).share(), 2.0 / 3);
    // With nothing asked the share must be a plain 0; dividing 0.0 by 0 would give NaN, which
    // equals nothing.
    EXPECT_DOUBLE_EQ(kind(SelectionKind::MinorSeventh).share(), 0); // nothing asked
}

TEST(PracticeStatistics, OfANewDeckAreEmptyAndSurviveTheStoredText) {
    EXPECT_EQ(statisticsOf(CardDeck{}), PracticeStatistics{});
    EXPECT_EQ(statisticsOf(parseDeck(serializeDeck(answered()))), statisticsOf(answered()));
}

TEST(SelectionKind, IsTheDictionarysKindOfTheSameName) {
    const std::vector<std::pair<ChordSelection, const char*>> kinds = {
        {{1, false, false, false, 0}, "Dur"}, {{1, true, false, false, 0}, "Moll"},
        {{1, false, true, false, 0}, "7"},    {{1, true, true, false, 0}, "m7"},
        {{1, false, true, true, 0}, "maj7"},  {{1, true, true, true, 0}, "mMaj7"},
    };
    for (const auto& [chord, name] : kinds) {
        // Goes through both mappings, from chord to SelectionKind and on to the dictionary's kind,
        // so a mix-up in either one shows as a wrong label.
        EXPECT_EQ(kindLabel(dictionaryKindOf(kindOf(chord))), name);
    }
}

TEST(Progress, IsEachRoundsShareRightOldestFirst) {
    // The three rows cover a date alone, a date with a time, and a text that is no date, which
    // must come through unchanged.
    const std::vector<ScoreEntry> history = {
        {"2026-12-19", PracticeChoice{}, 5, 10},
        {"2026-12-20T18:05", PracticeChoice{}, 20, 20},
        {"von Hand", PracticeChoice{}, 0, 5},
    };
    const std::vector<ProgressPoint> points = progressOf(history);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[0].when, "19.12.2026");
    EXPECT_EQ(points[0].stored, "2026-12-19");
    EXPECT_DOUBLE_EQ(points[0].share, 0.5);
    EXPECT_EQ(points[1].when, "20.12.2026, 18:05");
    EXPECT_DOUBLE_EQ(points[1].share, 1);
    EXPECT_EQ(points[2].when, "von Hand");
    EXPECT_DOUBLE_EQ(points[2].share, 0);
    EXPECT_TRUE(progressOf({}).empty());
}

} // namespace
} // namespace klanglupe

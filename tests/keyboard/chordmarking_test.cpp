// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/chordmarking.h"

#include "chord/keytable.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Records every call to the surface, in order.
class RecordingSurface : public DrawingSurface {
public:
    // Reports success, so the tests here cover drawings that were allowed to begin.
    bool beginDrawing() override {
        calls.push_back("begin");
        return true;
    }
    // The expected lists spell out this format to the last space, for example "circle 23,450 r10
    // rgb(255,0,0)". Changing it means changing every expected circle.
    void drawFilledCircle(int x, int y, int radius, Rgb c) override {
        calls.push_back("circle " + std::to_string(x) + "," + std::to_string(y) + " r" +
                        std::to_string(radius) + " rgb(" + std::to_string(c.red) + "," +
                        std::to_string(c.green) + "," + std::to_string(c.blue) + ")");
    }
    void endDrawing() override { calls.push_back("end"); }

    // Compared as a whole, so a missing, extra or reordered call fails the test.
    std::vector<std::string> calls;
};

// Loaded on first use and kept for the rest of the run, so the tests share one table and the
// reference stays valid.
const KeyTable& table() {
    static const KeyTable loaded = loadKeyTable();
    return loaded;
}

// Root, third and fifth are given. The seventh keeps its default colour, which the G7 row expects
// to be green.
const MarkColours ChordColours{MarkRed, MarkBlue, MarkBlue};

TEST(KeyPosition, ReadsTheMarkRowsOfTheTable) {
    struct Row {
        KeyIndex key;
        MarkPoint expected;
    };
    // First and last of each octave, white and black keys; outside the table nothing is known.
    const Row rows[] = {{1, {23, 450}},   {2, {38, 400}},   {12, {234, 450}},
                        {13, {270, 450}}, {23, {460, 400}}, {24, {486, 450}},
                        {0, {0, 0}},      {25, {0, 0}},     {-1, {0, 0}}};
    for (const Row& row : rows) {
        EXPECT_EQ(keyPosition(table(), row.key), row.expected) << "key " << row.key;
    }
}

// The inputs of one drawChordMarks call and the complete list of surface calls it must cause,
// begin and end included.
struct MarkCase {
    std::string name;
    ChordResult result;
    MarkColours colours;
    int radius;
    std::vector<std::string> calls;
};

class DrawChordMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(DrawChordMarks, DrawsOneCircleForEachToneInOneDrawing) {
    const MarkCase& c = GetParam();
    RecordingSurface surface;
    drawChordMarks(surface, c.result, table(), c.colours, c.radius);
    EXPECT_EQ(surface.calls, c.calls);
}

// The flag and the seventh key are set independently, so a row can carry a leftover seventh key
// with the flag off and show that it draws no circle.
ChordResult keys(KeyIndex root, KeyIndex third, KeyIndex fifth, bool hasSeventh = false,
                 KeyIndex seventh = 0) {
    ChordResult result;
    result.rootKey = root;
    result.thirdKey = third;
    result.fifthKey = fifth;
    result.hasSeventh = hasSeventh;
    result.seventhKey = seventh;
    return result;
}

// Circles come in the order root, third, fifth, seventh, not from left to right: in the first
// inversion the root moves from key 1 to key 13 and is still drawn first, at x 270 before 95. The
// last row passes default colours and radius 7, which shows that neither is fixed inside the
// function.
INSTANTIATE_TEST_SUITE_P(
    Chords, DrawChordMarks,
    ::testing::Values(
        MarkCase{"CMajorRootPosition",
                 keys(1, 5, 8),
                 ChordColours,
                 MarkRadius,
                 {"begin", "circle 23,450 r10 rgb(255,0,0)", "circle 95,450 r10 rgb(0,100,255)",
                  "circle 165,450 r10 rgb(0,100,255)", "end"}},
        MarkCase{"CMajorFirstInversionMovesTheRootUp",
                 keys(13, 5, 8),
                 ChordColours,
                 MarkRadius,
                 {"begin", "circle 270,450 r10 rgb(255,0,0)", "circle 95,450 r10 rgb(0,100,255)",
                  "circle 165,450 r10 rgb(0,100,255)", "end"}},
        MarkCase{"FisMajorOnBlackKeys",
                 keys(7, 11, 14),
                 ChordColours,
                 MarkRadius,
                 {"begin", "circle 144,400 r10 rgb(255,0,0)", "circle 215,400 r10 rgb(0,100,255)",
                  "circle 285,400 r10 rgb(0,100,255)", "end"}},
        MarkCase{"G7AddsTheGreenSeventhLast",
                 keys(8, 12, 15, true, 18),
                 ChordColours,
                 MarkRadius,
                 {"begin", "circle 165,450 r10 rgb(255,0,0)", "circle 234,450 r10 rgb(0,100,255)",
                  "circle 306,450 r10 rgb(0,100,255)", "circle 377,450 r10 rgb(0,255,0)", "end"}},
        MarkCase{"SeventhKeyIgnoredWithoutTheSeventh",
                 keys(8, 12, 15, false, 19),
                 ChordColours,
                 MarkRadius,
                 {"begin", "circle 165,450 r10 rgb(255,0,0)", "circle 234,450 r10 rgb(0,100,255)",
                  "circle 306,450 r10 rgb(0,100,255)", "end"}},
        MarkCase{"ColoursAndRadiusAsGiven",
                 keys(1, 5, 8, true, 12),
                 MarkColours{},
                 7,
                 {"begin", "circle 23,450 r7 rgb(0,100,255)", "circle 95,450 r7 rgb(0,100,255)",
                  "circle 165,450 r7 rgb(0,100,255)", "circle 234,450 r7 rgb(0,255,0)", "end"}}),
    test::RowName{});

// The legend takes no chord or table, so its two circles have fixed places, one below the other,
// and share a single begin and end.
TEST(DrawLegend, RedAndGreenBesideTheLabelsAtRadiusTen) {
    RecordingSurface surface;
    drawLegend(surface);
    EXPECT_EQ(surface.calls, (std::vector<std::string>{"begin", "circle 550,370 r10 rgb(255,0,0)",
                                                       "circle 550,408 r10 rgb(0,255,0)", "end"}));
}

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/stafflayout.h"

#include "notation/chordpitches.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using musicfont::metrics;

// A written pitch by its German letter ('c' ... 'h'), accidental and octave (c' is octave 4),
// on the staff its height gives.
StaffPitch tone(char letter, int accidental, int octave) {
    const std::string letters = "cdefgah";
    StaffPitch pitch{{static_cast<int>(letters.find(letter)), accidental}, octave};
    pitch.staff = staffOfStep(diatonicStep(pitch));
    return pitch;
}

InkBounds box(const PlacedGlyph& g) {
    const auto& m = metrics(g.glyph);
    return {g.x + m.southWestX * g.scale, g.y - m.northEastY * g.scale,
            g.x + m.northEastX * g.scale, g.y - m.southWestY * g.scale};
}

bool intersect(const InkBounds& a, const InkBounds& b) {
    constexpr double Touch = 1e-9;
    return a.left < b.right - Touch && b.left < a.right - Touch && a.top < b.bottom - Touch &&
           b.top < a.bottom - Touch;
}

// Each written pitch's accidental column, counted from the noteheads (0) leftwards; -1 for none.
std::vector<int> accidentalColumns(const StaffLayout& layout, std::size_t pitchCount) {
    std::vector<int> columns(pitchCount, -1);
    for (const Staff staff : {Staff::Treble, Staff::Bass}) {
        std::vector<double> rightEdges; // of this staff's accidentals
        for (const PlacedGlyph& a : layout.accidentals()) {
            const bool inStaff = (a.y < BassStaffTop - 3.0) == (staff == Staff::Treble);
            if (inStaff) {
                rightEdges.push_back(a.x + metrics(a.glyph).advance);
            }
        }
        std::sort(rightEdges.begin(), rightEdges.end(), std::greater<>());
        rightEdges.erase(std::unique(rightEdges.begin(), rightEdges.end(),
                                     [](double a, double b) { return a - b < 1e-9; }),
                         rightEdges.end());
        for (const PlacedGlyph& a : layout.accidentals()) {
            const double right = a.x + metrics(a.glyph).advance;
            const auto at = std::find_if(rightEdges.begin(), rightEdges.end(), [&](double edge) {
                return std::abs(edge - right) < 1e-9;
            });
            if (at != rightEdges.end() && (a.y < BassStaffTop - 3.0) == (staff == Staff::Treble)) {
                columns[static_cast<std::size_t>(a.note)] =
                    static_cast<int>(at - rightEdges.begin());
            }
        }
    }
    return columns;
}

struct LayoutRow {
    std::string name;
    std::vector<StaffPitch> pitches;
    std::vector<bool> displaced;  // per pitch: on the other side of the stem line
    std::vector<int> columns;     // per pitch: its accidental's column, -1 for none
    std::vector<double> ledgerYs; // every ledger line's height, from the top
};

class GrandStaffLayout : public ::testing::TestWithParam<LayoutRow> {};

TEST_P(GrandStaffLayout, EngravesTheChord) {
    const LayoutRow& row = GetParam();
    const StaffLayout layout = layoutGrandStaff(row.pitches);
    const std::vector<PlacedGlyph> heads = layout.noteheads();
    ASSERT_EQ(heads.size(), row.pitches.size());

    // Every notehead at its height on its staff; the ones in the normal place share one x.
    double normalX = -1.0;
    for (const PlacedGlyph& head : heads) {
        const auto note = static_cast<std::size_t>(head.note);
        EXPECT_DOUBLE_EQ(head.y, staffY(diatonicStep(row.pitches[note]), row.pitches[note].staff));
        if (!row.displaced[note]) {
            normalX = normalX < 0.0 ? head.x : normalX;
            EXPECT_DOUBLE_EQ(head.x, normalX) << "note " << note;
        }
    }
    for (const PlacedGlyph& head : heads) {
        const auto note = static_cast<std::size_t>(head.note);
        EXPECT_DOUBLE_EQ(head.x,
                         normalX + (row.displaced[note] ? metrics(head.glyph).advance : 0.0))
            << "note " << note;
    }

    EXPECT_EQ(accidentalColumns(layout, row.pitches.size()), row.columns);

    std::vector<double> ledgerYs;
    for (const Rule& ledger : layout.ledgerLines) {
        ledgerYs.push_back(ledger.y1);
    }
    std::sort(ledgerYs.begin(), ledgerYs.end());
    EXPECT_EQ(ledgerYs, row.ledgerYs);

    // No accidental touches another or a notehead; each stands left of the noteheads.
    const std::vector<PlacedGlyph> accidentals = layout.accidentals();
    for (std::size_t i = 0; i < accidentals.size(); ++i) {
        EXPECT_LT(box(accidentals[i]).right, normalX);
        for (std::size_t j = i + 1; j < accidentals.size(); ++j) {
            EXPECT_FALSE(intersect(box(accidentals[i]), box(accidentals[j])))
                << "accidentals of notes " << accidentals[i].note << " and " << accidentals[j].note;
        }
    }
    // A ledger line reaches past each notehead on it or beyond it, and the ink holds it all.
    for (const Rule& ledger : layout.ledgerLines) {
        EXPECT_GE(ledger.x2 - ledger.x1, metrics(MusicGlyph::NoteheadWhole).advance);
        EXPECT_LE(layout.bounds.top, ledger.y1);
        EXPECT_GE(layout.bounds.bottom, ledger.y1);
    }
    for (const PlacedGlyph& glyph : layout.glyphs) {
        EXPECT_LE(layout.bounds.top, box(glyph).top);
        EXPECT_GE(layout.bounds.bottom, box(glyph).bottom);
        EXPECT_GE(layout.bounds.right, box(glyph).right);
    }
}

INSTANTIATE_TEST_SUITE_P(
    HardCases, GrandStaffLayout,
    ::testing::Values(
        // c' d' e': the second's upper note across the stem line, e' back; c' on its ledger line.
        LayoutRow{"ClusterCDE",
                  {tone('c', 0, 4), tone('d', 0, 4), tone('e', 0, 4)},
                  {false, true, false},
                  {-1, -1, -1},
                  {5.0}},
        // Two seconds above each other (c' d' e' f'): d' and f' across, e' back.
        LayoutRow{"TwoSecondsInTheTreble",
                  {tone('e', 0, 4), tone('f', 0, 4), tone('g', 0, 4), tone('a', 0, 4)},
                  {false, true, false, true},
                  {-1, -1, -1, -1},
                  {}},
        // g a in the bass beside e' f' in the treble: each staff shifts its own second.
        LayoutRow{"SecondsInBothStaves",
                  {tone('g', 0, 3), tone('a', 0, 3), tone('e', 0, 4), tone('f', 0, 4)},
                  {false, true, false, true},
                  {-1, -1, -1, -1},
                  {}},
        // fisis' and heses': double sharp and double flat, far enough apart for one column.
        LayoutRow{
            "DoubleAccidentals", {tone('f', 2, 4), tone('h', -2, 4)}, {false, false}, {0, 0}, {}},
        // a'' c''' and e'' : two ledger lines above the treble staff, under c''' and a''.
        LayoutRow{"LedgerLinesAbove",
                  {tone('e', 0, 5), tone('a', 0, 5), tone('c', 0, 6)},
                  {false, false, false},
                  {-1, -1, -1},
                  {-2.0, -1.0}},
        // E and C below the bass staff: two ledger lines, the upper under both.
        LayoutRow{"LedgerLinesBelow",
                  {tone('c', 0, 2), tone('e', 0, 2)},
                  {false, false},
                  {-1, -1},
                  {15.0, 16.0}},
        // his (bass, sounding as c') and dis' fisis' (treble): His minor keeps its spelling's
        // staves; the sharp a third below the double sharp needs a column of its own.
        LayoutRow{"NotesInBothStaves",
                  {tone('h', 1, 3), tone('d', 1, 4), tone('f', 2, 4)},
                  {false, false, false},
                  {0, 1, 0},
                  {}},
        // A second across the ledger line: c' on it stays, d' goes across; h in the bass.
        LayoutRow{"SecondOnALedgerLine",
                  {tone('h', -1, 3), tone('c', 0, 4), tone('d', 1, 4)},
                  {false, false, true},
                  {0, -1, 0},
                  {5.0}},
        // Six sharps on adjacent steps: no two share a column, top and bottom nearest.
        LayoutRow{"SixNoteClusterOfSharps",
                  {tone('c', 1, 4), tone('d', 1, 4), tone('e', 1, 4), tone('f', 1, 4),
                   tone('g', 1, 4), tone('a', 1, 4)},
                  {false, true, false, true, false, true},
                  {1, 3, 5, 4, 2, 0},
                  {5.0}},
        // Flats an octave apart share the nearest column; the one between goes further left.
        LayoutRow{"FlatsAnOctaveApartShareAColumn",
                  {tone('e', -1, 4), tone('a', -1, 4), tone('e', -1, 5)},
                  {false, false, false},
                  {0, 1, 0},
                  {}}),
    test::RowName{});

TEST(GrandStaffLayout, DrawsTheEmptyGrandStaffWithBraceClefsAndBarLines) {
    const StaffLayout layout = layoutGrandStaff({});
    EXPECT_EQ(layout.staffLines.size(), 10U);
    EXPECT_TRUE(layout.noteheads().empty());
    EXPECT_TRUE(layout.ledgerLines.empty());
    std::map<MusicGlyph, PlacedGlyph> byGlyph;
    for (const PlacedGlyph& g : layout.glyphs) {
        byGlyph[g.glyph] = g;
    }
    // The G clef curls round g', the F clef's dots around f; the brace spans both staves.
    EXPECT_DOUBLE_EQ(byGlyph.at(MusicGlyph::GClef).y, 3.0);
    EXPECT_DOUBLE_EQ(byGlyph.at(MusicGlyph::FClef).y, BassStaffTop + 1.0);
    const InkBounds brace = box(byGlyph.at(MusicGlyph::Brace));
    EXPECT_NEAR(brace.top, 0.0, 0.05);
    EXPECT_NEAR(brace.bottom, BassStaffTop + StaffHeight, 0.05);
    for (const Rule& line : layout.staffLines) {
        EXPECT_DOUBLE_EQ(line.thickness, musicfont::StaffLineThickness);
    }
}

struct KeyRow {
    std::string name;
    int fifths;
    std::vector<StaffPitch> pitches;
    std::vector<MusicGlyph> accidentals; // the chord's, in the pitches' order
    std::vector<double> trebleKeyYs;     // the key signature's in the treble staff, in order
};

class KeySignatures : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeySignatures, WriteOnlyWhatTheKeyDoesNotSay) {
    const KeyRow& row = GetParam();
    const StaffLayout layout = layoutGrandStaff(row.pitches, StaffKey{row.fifths});
    std::vector<PlacedGlyph> chordAccidentals = layout.accidentals();
    std::sort(chordAccidentals.begin(), chordAccidentals.end(),
              [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.note < b.note; });
    std::vector<MusicGlyph> glyphs;
    for (const PlacedGlyph& a : chordAccidentals) {
        glyphs.push_back(a.glyph);
    }
    EXPECT_EQ(glyphs, row.accidentals);

    std::vector<double> treble;
    std::vector<double> bass;
    for (const PlacedGlyph& g : layout.glyphs) {
        const bool keyGlyph = g.note < 0 && (g.glyph == MusicGlyph::AccidentalSharp ||
                                             g.glyph == MusicGlyph::AccidentalFlat);
        if (keyGlyph) {
            (g.y < BassStaffTop - 3.0 ? treble : bass).push_back(g.y);
        }
    }
    EXPECT_EQ(treble, row.trebleKeyYs);
    // The bass staff's lie two octaves lower, which puts them one space further down on their
    // staff than the treble's on theirs.
    ASSERT_EQ(bass.size(), treble.size());
    for (std::size_t i = 0; i < bass.size(); ++i) {
        EXPECT_DOUBLE_EQ(bass[i] - treble[i], BassStaffTop + 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeySignatures,
    ::testing::Values(
        KeyRow{"DMajorChordNeedsNone",
               2,
               {tone('d', 0, 4), tone('f', 1, 4), tone('a', 0, 4)},
               {},
               {0.0, 1.5}},
        KeyRow{"DMinorInDMajorNeedsANatural",
               2,
               {tone('d', 0, 4), tone('f', 0, 4), tone('a', 0, 4)},
               {MusicGlyph::AccidentalNatural},
               {0.0, 1.5}},
        KeyRow{"SevenFlatsAndADoubleFlat",
               -7,
               {tone('c', -1, 5), tone('e', -2, 5), tone('g', -1, 5)},
               {MusicGlyph::AccidentalDoubleFlat},
               {2.0, 0.5, 2.5, 1.0, 3.0, 1.5, 3.5}},
        KeyRow{"NoKeyWritesEveryAlteration",
               0,
               {tone('g', -1, 4), tone('h', -1, 4), tone('d', -1, 5)},
               {MusicGlyph::AccidentalFlat, MusicGlyph::AccidentalFlat, MusicGlyph::AccidentalFlat},
               {}},
        KeyRow{"TooManySharpsAreSeven", 12, {}, {}, {0.0, 1.5, -0.5, 1.0, 2.5, 0.5, 2.0}}),
    test::RowName{});

// Every chord of the dictionary, in every inversion and on every root, lies on the staves
// without a collision of its accidentals, and within its ink.
TEST(GrandStaffLayout, EngravesEveryDictionaryChordWithoutCollisions) {
    for (const SpelledNote root : DictionaryRoots) {
        for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
            for (int inversion = 0; inversion < kindOf(DictionaryChord{root, kind, 0}).toneCount();
                 ++inversion) {
                const std::vector<StaffPitch> pitches =
                    closePositionPitches(DictionaryChord{root, kind, inversion});
                const StaffLayout layout = layoutGrandStaff(pitches);
                ASSERT_EQ(layout.noteheads().size(), pitches.size());
                const std::vector<PlacedGlyph> accidentals = layout.accidentals();
                for (std::size_t i = 0; i < accidentals.size(); ++i) {
                    for (std::size_t j = i + 1; j < accidentals.size(); ++j) {
                        ASSERT_FALSE(intersect(box(accidentals[i]), box(accidentals[j])))
                            << noteName(root, NoteLanguage::German) << " kind " << kind
                            << " inversion " << inversion;
                    }
                }
            }
        }
    }
}

// c-Moll's t s D7 t as the cadence plays it: a bass each and three voices above.
std::vector<std::vector<StaffPitch>> cMinorCadence() {
    return {{tone('c', 0, 3), tone('c', 0, 4), tone('e', -1, 4), tone('g', 0, 4)},
            {tone('f', 0, 2), tone('c', 0, 4), tone('f', 0, 4), tone('a', -1, 4)},
            {tone('g', 0, 2), tone('h', 0, 3), tone('f', 0, 4), tone('g', 0, 4)},
            {tone('c', 0, 3), tone('c', 0, 4), tone('e', -1, 4), tone('g', 0, 4)}};
}

TEST(GrandStaffMeasures, PutEachChordBetweenItsBarLinesWithItsOwnSigns) {
    const std::vector<std::vector<StaffPitch>> measures = cMinorCadence();
    const StaffLayout layout = layoutGrandStaffMeasures(measures, StaffKey{-3});
    // The system's line, then one after each measure.
    ASSERT_EQ(layout.barLines.size(), measures.size() + 1);
    for (std::size_t i = 0; i + 1 < layout.barLines.size(); ++i) {
        EXPECT_LT(layout.barLines[i].x1, layout.barLines[i + 1].x1);
    }
    std::vector<std::size_t> headsPerMeasure(measures.size(), 0);
    for (const PlacedGlyph& head : layout.noteheads()) {
        const auto measure = static_cast<std::size_t>(head.measure);
        ASSERT_LT(measure, measures.size());
        ++headsPerMeasure[measure];
        EXPECT_GT(box(head).left, layout.barLines[measure].x1) << "measure " << measure;
        EXPECT_LT(box(head).right, layout.barLines[measure + 1].x1) << "measure " << measure;
    }
    EXPECT_EQ(headsPerMeasure, (std::vector<std::size_t>{4, 4, 4, 4}));
    // In three flats only the dominant's h needs a sign: its natural, in its own measure; the
    // tonic after it has its es from the signature again.
    const std::vector<PlacedGlyph> signs = layout.accidentals();
    ASSERT_EQ(signs.size(), 1U);
    EXPECT_EQ(signs[0].glyph, MusicGlyph::AccidentalNatural);
    EXPECT_EQ(signs[0].measure, 2);
    // Every chord's measure as wide as the others.
    const double first = layout.barLines[2].x1 - layout.barLines[1].x1;
    EXPECT_NEAR(layout.barLines[3].x1 - layout.barLines[2].x1, first, 1e-9);
    EXPECT_NEAR(layout.barLines[4].x1 - layout.barLines[3].x1, first, 1e-9);
}

TEST(GrandStaffMeasures, ShareAWiderRoomAndEndWithTheLastBarLine) {
    const StaffLayout narrow = layoutGrandStaffMeasures(cMinorCadence(), StaffKey{-3});
    const double wide = narrow.bounds.right + 10.0;
    const StaffLayout layout = layoutGrandStaffMeasures(cMinorCadence(), StaffKey{-3}, wide);
    EXPECT_NEAR(layout.barLines.back().x1, wide, 1e-9);
    EXPECT_NEAR(layout.staffLines.front().x2, wide, 1e-9);
    // One chord is the single chord's layout, its glyphs on the same places.
    const std::vector<StaffPitch> chord = cMinorCadence()[2];
    const StaffLayout one = layoutGrandStaffMeasures({{chord}}, StaffKey{-3});
    EXPECT_EQ(one.glyphs, layoutGrandStaff(chord, StaffKey{-3}).glyphs);
    // No measures: the empty staves.
    EXPECT_TRUE(layoutGrandStaffMeasures({}, StaffKey{2}).noteheads().empty());
    EXPECT_EQ(layoutGrandStaffMeasures({}, StaffKey{2}).barLines.size(), 2U);
}

} // namespace
} // namespace klanglupe

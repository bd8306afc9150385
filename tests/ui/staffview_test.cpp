// SPDX-License-Identifier: GPL-3.0-or-later
// The grand staff widget on the real widget: its noteheads read back from its pixels where the
// layout puts them, at one and at one and a half device pixels a pixel, its lines sharp, its
// size following the font, and its name for a screen reader.

#include "ui/staff/staffview.h"

#include "notation/chordpitches.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/ui/featuretestsupport.h"

#include <QAccessible>
#include <QFontInfo>
#include <QImage>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

StaffPitch tone(int letter, int accidental, int octave) {
    StaffPitch pitch{{letter, accidental}, octave};
    pitch.staff = staffOfStep(diatonicStep(pitch));
    return pitch;
}

int lightness(QRgb pixel) {
    return qGray(pixel);
}

class StaffPixels : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override {
        // c' d' e' over g a: a second in each staff, c' on its ledger line.
        view.setPitches(
            {tone(0, 0, 4), tone(1, 0, 4), tone(2, 0, 4), tone(4, 0, 3), tone(5, 0, 3)});
        view.resize(view.sizeHint());
        image = QImage(view.size() * GetParam(), QImage::Format_RGB32);
        image.setDevicePixelRatio(GetParam());
        image.fill(Qt::magenta);
        view.render(&image);
    }

    // The device pixel where a point of the layout is drawn.
    [[nodiscard]] QRgb pixelAt(double x, double y) const {
        const QPointF at = view.toWidget(x, y, GetParam()) * GetParam();
        return image.pixel(static_cast<int>(at.x()), static_cast<int>(at.y()));
    }

    StaffView view;
    QImage image;
};

TEST_P(StaffPixels, DrawsEachNoteheadWhereTheLayoutPutsIt) {
    const std::vector<PlacedGlyph> heads = view.layout().noteheads();
    ASSERT_EQ(heads.size(), 5U);
    const double normalX =
        std::min_element(heads.begin(), heads.end(),
                         [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; })
            ->x;
    std::set<std::pair<bool, double>> inked; // (in the normal column, height)
    for (const PlacedGlyph& head : heads) {
        // The whole note's left flank, a fifth of a staff space in: ink.
        EXPECT_LT(lightness(pixelAt(head.x + 0.2, head.y)), 100) << "note " << head.note;
        inked.insert({head.x == normalX, head.y});
    }
    // In the normal column no notehead stands in the spaces where only the displaced ones are
    // (d' and a) or where none is: paper there.
    for (const double space : {0.5, 1.5, 2.5, 3.5, 4.5, 10.5, 11.5, 12.5, 13.5}) {
        if (inked.count({true, space}) == 0) {
            EXPECT_GT(lightness(pixelAt(normalX + 0.2, space)), 200) << "space at " << space;
        }
    }
    EXPECT_TRUE(inked.count({false, staffY(1, Staff::Treble)}) == 1) << "d' across the line";
    EXPECT_TRUE(inked.count({false, staffY(-2, Staff::Bass)}) == 1) << "a across the line";
}

TEST_P(StaffPixels, DrawsEveryLineSharpOnWholeDevicePixels) {
    // A column through the staves right of the chord: only lines and paper, no grey between.
    const double x = view.layout().staffLines.front().x2 - 0.5;
    const QPointF top = view.toWidget(x, -1.0, GetParam()) * GetParam();
    const QPointF bottom =
        view.toWidget(x, BassStaffTop + StaffHeight + 0.4, GetParam()) * GetParam();
    int lines = 0;
    bool inLine = false;
    for (int y = static_cast<int>(top.y()); y < static_cast<int>(bottom.y()); ++y) {
        const int light = lightness(image.pixel(static_cast<int>(top.x()), y));
        EXPECT_TRUE(light < 10 || light > 245) << "grey " << light << " at row " << y;
        const bool dark = light < 128;
        lines += dark && !inLine ? 1 : 0;
        inLine = dark;
    }
    EXPECT_EQ(lines, 10);
}

INSTANTIATE_TEST_SUITE_P(Ratios, StaffPixels, ::testing::Values(1.0, 1.5),
                         [](const ::testing::TestParamInfo<double>& row) {
                             return row.param == 1.0 ? std::string("OnePixel")
                                                     : std::string("OneAndAHalfPixels");
                         });

// A new chord repaints only where the old one was and the new one is: on the screen nothing of
// the old one is left, its accidental and its ledger line neither, and the new one stands whole.
TEST(StaffView, ANewChordLeavesNothingOfTheOldOne) {
    StaffView view;
    view.resize(view.sizeHint());
    ASSERT_TRUE(test::showActive(view));
    const std::vector<StaffPitch> high{tone(4, 1, 5), tone(6, 0, 5)}; // gis'' h'': a ledger line
    const std::vector<StaffPitch> low{tone(1, 0, 4), tone(3, 0, 4), tone(5, 0, 4)}; // d' f' a'
    view.setPitches(high);
    QCoreApplication::processEvents();
    const StaffLayout old = view.layout();
    view.setPitches(low);
    QCoreApplication::processEvents();
    const QImage shown =
        view.window()->windowHandle()->screen()->grabWindow(view.winId()).toImage();
    ASSERT_FALSE(shown.isNull());
    const auto lightAt = [&](double x, double y) {
        const QPoint at = view.toWidget(x, y).toPoint();
        return lightness(shown.pixel(at));
    };
    for (const PlacedGlyph& head : old.noteheads()) {
        EXPECT_GT(lightAt(head.x + 0.2, head.y), 200) << "old note " << head.note;
    }
    const PlacedGlyph sharp = old.accidentals().front();
    EXPECT_GT(lightAt(sharp.x + 0.3, sharp.y), 200) << "old sharp";
    ASSERT_EQ(old.ledgerLines.size(), 1U);
    EXPECT_GT(lightAt(old.ledgerLines.front().x1 + 0.1, old.ledgerLines.front().y1), 200);
    for (const PlacedGlyph& head : view.layout().noteheads()) {
        EXPECT_LT(lightAt(head.x + 0.2, head.y), 100) << "new note " << head.note;
    }
}

TEST(StaffView, IsAPictureThatNamesItsNotesForAScreenReader) {
    StaffView view;
    EXPECT_EQ(view.accessibleName().toStdString(), "Notensystem");
    view.setPitches(closePositionPitches(test::chordOf("Es", "")));
    EXPECT_EQ(view.accessibleName().toStdString(), "Notensystem: es', g', b'");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Graphic);
    EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), "Notensystem: es', g', b'");
    view.setLanguage(NoteLanguage::English);
    EXPECT_EQ(view.accessibleName().toStdString(), "Notensystem: eb', g', bb'");
}

TEST(StaffView, GrowsWithItsFont) {
    StaffView view;
    const QSize normal = view.sizeHint();
    QFont larger = view.font();
    larger.setPointSizeF(QFontInfo(larger).pointSizeF() * 1.5);
    view.setFont(larger);
    // As the text's lines grow, which their whole pixels round.
    EXPECT_NEAR(view.sizeHint().height(), normal.height() * 1.5, normal.height() * 0.15);
    EXPECT_NEAR(view.sizeHint().width(), normal.width() * 1.5, normal.width() * 0.15);
}

// In a place too narrow for its usual length, a shorter staff is drawn larger, as far as the
// place's height allows; a chord wider than the shorter room still stands whole in it.
TEST(StaffView, AShorterRoomDrawsANarrowPlaceLarger) {
    StaffView view;
    view.setFont([&] {
        QFont large = view.font();
        large.setPointSizeF(QFontInfo(large).pointSizeF() * 4);
        return large;
    }());
    view.resize(100, 200);
    const double usual = view.drawnStaffSpace();
    // Whole pixels a staff space, the closing bar line beyond the room: within a pixel.
    EXPECT_NEAR(usual, 100.0 / 14, 1.0) << "the usual room's width decides";
    view.setRoomWidth(10);
    EXPECT_NEAR(view.drawnStaffSpace(), 100.0 / 10, 1.0);
    EXPECT_GE(view.layout().staffLines.front().x2, 10.0) << "the staves as long as the room";
    // Four notes with accidentals in three columns: wider than the room, drawn whole.
    view.setPitches({tone(0, 1, 4), tone(2, -1, 4), tone(4, 1, 4), tone(6, -1, 4)});
    const InkBounds ink = view.layout().bounds;
    EXPECT_TRUE(QRectF(view.rect())
                    .contains(QRectF(view.toWidget(ink.left, ink.top),
                                     view.toWidget(ink.right, ink.bottom))));
    EXPECT_GT(view.drawnStaffSpace(), usual);
}

// The keys at both ends of a piano reach far beyond the kept room: the staff is drawn smaller,
// every part of it inside the widget.
TEST(StaffView, DrawsAChordBeyondItsRoomSmallerAndWhole) {
    StaffView view;
    view.resize(view.sizeHint());
    const double usual = view.drawnStaffSpace();
    const std::vector<int> ends{21, 108};
    view.setPitches(spelledMidiNotes(ends));
    EXPECT_LT(view.drawnStaffSpace(), usual);
    const InkBounds ink = view.layout().bounds;
    const QRectF drawn(view.toWidget(ink.left, ink.top), view.toWidget(ink.right, ink.bottom));
    EXPECT_TRUE(QRectF(view.rect()).contains(drawn))
        << drawn.top() << " " << drawn.bottom() << " in " << view.height();
    // Every MIDI note at once: each written, in columns of accidentals, still whole.
    std::vector<int> everyKey(128);
    std::iota(everyKey.begin(), everyKey.end(), 0);
    view.setPitches(spelledMidiNotes(everyKey));
    EXPECT_EQ(view.layout().noteheads().size(), everyKey.size());
    const InkBounds all = view.layout().bounds;
    EXPECT_TRUE(QRectF(view.rect())
                    .contains(QRectF(view.toWidget(all.left, all.top),
                                     view.toWidget(all.right, all.bottom))));
}

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"
#include "notation/stafflayout.h"
#include "ui/staff/staffpainting.h"

#include <QWidget>

#include <vector>

namespace klanglupe {

// The grand staff with one chord of whole notes (or several, a measure each), drawn with the
// music font as the notation library lays it out. Its staff space follows its font, so that it
// grows with the desktop's text; where its place is smaller than that (down to seven tenths), and
// where a chord reaches further than its room, it is drawn smaller, never cut. Its accessible name
// reads the notes: "Notensystem: es', g', b'".
class StaffView : public QWidget {
public:
    explicit StaffView(QWidget* parent = nullptr);

    void setPitches(std::vector<StaffPitch> pitches, StaffKey key = {});
    // Several chords, a measure each, in the key; the chord of the measure highlighted is drawn
    // in the palette's highlight colour (none: -1). The accessible name reads the measures apart:
    // "Notensystem: Es, g', b', es'' | As, as', c'', es''".
    void setMeasures(std::vector<std::vector<StaffPitch>> measures, StaffKey key = {},
                     int highlighted = -1);
    [[nodiscard]] const std::vector<std::vector<StaffPitch>>& measures() const { return measures_; }
    [[nodiscard]] int highlightedMeasure() const { return highlighted_; }
    // The room kept whatever is shown, in staff spaces wide (14 unless set: one chord in close
    // position), so that the picture stands still from chord to chord. Where little room is wide,
    // a narrower one is drawn larger; a chord that needs more still gets it.
    void setRoomWidth(double staffSpaces);
    [[nodiscard]] const std::vector<StaffPitch>& pitches() const { return pitches_; }
    [[nodiscard]] const StaffLayout& layout() const { return layout_; }
    // The names in the accessible name: German (as at start) or English.
    void setLanguage(NoteLanguage language);

    // Where a point of the layout (in staff spaces) is drawn, in the widget's coordinates, and
    // how many pixels a staff space takes there, on a device of the given pixel ratio.
    [[nodiscard]] QPointF toWidget(double x, double y, double ratio = 1.0) const;
    [[nodiscard]] double drawnStaffSpace(double ratio = 1.0) const;
    // A staff space at the widget's font.
    [[nodiscard]] double staffSpace() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    [[nodiscard]] StaffPlacement placement(double ratio) const;
    void refreshName();
    // Where the chord of those bounds is drawn, in the widget's pixels.
    [[nodiscard]] QRect chordArea(const InkBounds& chord) const;

    std::vector<StaffPitch> pitches_;
    std::vector<std::vector<StaffPitch>> measures_;
    int highlighted_ = -1;
    InkBounds room_;
    StaffKey key_;
    StaffLayout layout_;
    NoteLanguage language_ = NoteLanguage::German;
};

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"
#include "notation/stafflayout.h"

#include <QWidget>

#include <vector>

namespace klanglupe {

// The grand staff with one chord of whole notes, drawn with the music font as the notation
// library lays it out. Its staff space follows its font, so that it grows with the desktop's
// text; where its place is smaller than that (down to seven tenths), and where a chord reaches
// further than its room, it is drawn smaller, never cut. Its accessible
// name reads the notes: "Notensystem: es', g', b'".
class StaffView : public QWidget {
public:
    explicit StaffView(QWidget* parent = nullptr);

    void setPitches(std::vector<StaffPitch> pitches, KeySignature key = {});
    [[nodiscard]] const std::vector<StaffPitch>& pitches() const { return pitches_; }
    [[nodiscard]] const StaffLayout& layout() const { return layout_; }
    // How far right the staves reach at least, in staff spaces: at start 14, room for most
    // chords with their accidentals. Where little room is wide, a narrower one is drawn larger;
    // a chord that needs more still gets it.
    void setRoomWidth(double spaces);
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
    struct Placement {
        double space = 0.0; // pixels a staff space
        QPointF origin;     // where the layout's (0, 0) lies
    };
    [[nodiscard]] Placement placement(double ratio) const;
    void refreshName();
    // Where the chord of those bounds is drawn, in the widget's pixels.
    [[nodiscard]] QRect chordArea(const InkBounds& chord) const;

    std::vector<StaffPitch> pitches_;
    KeySignature key_;
    InkBounds room_;
    StaffLayout layout_;
    NoteLanguage language_ = NoteLanguage::German;
};

} // namespace klanglupe

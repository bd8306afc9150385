// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/musicfontmetrics.h"
#include "notation/staffpitch.h"

#include <span>
#include <vector>

namespace klanglupe {

using musicfont::MusicGlyph;

// Where the grand staff's parts lie, in staff spaces: x from the brace's left edge, y downwards
// from the treble staff's top line. The treble staff's lines lie at y 0 to 4, the bass staff's
// at BassStaffTop to BassStaffTop + 4.
inline constexpr double StaffHeight = 4.0;
inline constexpr double BassStaffTop = 10.0;

// The height of a written step (diatonicStep: c' is 0) on the given staff.
[[nodiscard]] constexpr double staffY(int step, Staff staff) {
    // The treble staff's bottom line is e' (step 2), the bass staff's top line a (step -2).
    return staff == Staff::Treble ? StaffHeight + 1.0 - step / 2.0
                                  : BassStaffTop - 1.0 - step / 2.0;
}

// A glyph of the music font at its origin (the left end of its baseline, as the font's
// metadata counts its box), drawn at scale times its size at a staff space of 1. note is the
// index of the written pitch a notehead or accidental belongs to, else -1; measure the index of
// the measure whose chord it belongs to (0 where there is one chord).
struct PlacedGlyph {
    MusicGlyph glyph = MusicGlyph::NoteheadWhole;
    double x = 0.0;
    double y = 0.0;
    double scale = 1.0;
    int note = -1;
    int measure = 0;

    friend bool operator==(const PlacedGlyph&, const PlacedGlyph&) = default;
};

// A straight line from (x1, y1) to (x2, y2) of the given thickness: a staff or ledger line, or
// a bar line across both staves.
struct Rule {
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    double thickness = 0.0;
};

struct InkBounds {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// The room kept for a chord, in staff spaces, whatever it holds, so that pictures of chords stand
// still from chord to chord and line up side by side: most of the dictionary's chords in close
// position fit it (up to two ledger lines above the treble staff, two columns of accidentals); one
// that needs more is drawn a little smaller.
inline constexpr InkBounds StaffRoom{0.0, -2.6, 14.0, BassStaffTop + StaffHeight + 0.5};
inline constexpr double StaffRoomWidth = StaffRoom.right - StaffRoom.left;
inline constexpr double StaffRoomHeight = StaffRoom.bottom - StaffRoom.top;

// Where a placed glyph's box (the font's, at its scale) and a rule's ink lie.
[[nodiscard]] InkBounds inkOf(const PlacedGlyph& placed);
[[nodiscard]] InkBounds inkOf(const Rule& rule);

// The grand staff engraved with one chord of whole notes: everything to draw, in staff spaces.
struct StaffLayout {
    std::vector<Rule> staffLines;    // the ten lines of both staves
    std::vector<Rule> ledgerLines;   // above and below either staff
    std::vector<Rule> barLines;      // the system's line at the left, between measures, closing
    std::vector<PlacedGlyph> glyphs; // brace, clefs, key signature, accidentals, noteheads
    InkBounds bounds;                // all of it, with the glyphs' boxes
    InkBounds chordBounds;           // the chord's noteheads, accidentals and ledger lines

    // The glyphs that belong to notes, of one kind.
    [[nodiscard]] std::vector<PlacedGlyph> noteheads() const;
    [[nodiscard]] std::vector<PlacedGlyph> accidentals() const;
};

// The key signature's sharps (1 to 7) or flats (-1 to -7); 0 for none. Larger counts are taken
// as 7. (Only the count: harmony's KeySignature also spells the key's accidentals.)
struct StaffKey {
    int fifths = 0;
};

// Engraves the written pitches (any order) as one chord of whole notes on the staves they name:
// a second puts the upper notehead on the other side of the stem line, accidentals that would
// touch stand in columns further left (the outermost first, the top one, then the bottom one,
// inwards by turns), a note that differs from the key signature gets its accidental (a natural
// where the key alters its letter). Accidentals beyond double ones are written as triple ones.
// The staves reach at least as far right as minimumWidth, so that a picture of several chords
// can keep one length.
[[nodiscard]] StaffLayout layoutGrandStaff(std::span<const StaffPitch> pitches, StaffKey key = {},
                                           double minimumWidth = 0.0);

// Several chords on one system, a measure each, as layoutGrandStaff engraves one: after the key
// signature the measures of one width (the widest chord's), a bar line after each. Each measure's
// accidentals are its own (a bar line ends every sign); each glyph of a chord says its measure.
// No measures give the empty staves.
[[nodiscard]] StaffLayout
layoutGrandStaffMeasures(std::span<const std::vector<StaffPitch>> measures, StaffKey key = {},
                         double minimumWidth = 0.0);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/stafflayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace klanglupe {

namespace {

using musicfont::metrics;

// Spacing, in staff spaces, where the font's metadata has no word for it.
constexpr double BraceGap = 0.15;           // brace to the system's line
constexpr double ClefIndent = 0.5;          // the system's line to the clefs
constexpr double AfterClef = 0.6;           // clef to key signature or accidentals
constexpr double KeyAccidentalGap = 0.08;   // between two accidentals of the key signature
constexpr double AfterKey = 0.8;            // key signature to the chord's accidentals
constexpr double AccidentalClearance = 0.2; // an accidental to the notehead or its ledger line
constexpr double ColumnGap = 0.1;           // between two columns of accidentals
constexpr double AfterChord = 1.5;          // the chord to the closing bar line
// Two accidentals in one column need this much room between their boxes.
constexpr double StackClearance = 0.0;

constexpr std::array<Staff, 2> Staves{Staff::Treble, Staff::Bass};

// The steps of the key signature's sharps and flats in the treble staff, in their order (f'' c''
// g'' d'' a' e'' h' and h' e'' a' d'' g' c'' f'); the bass staff's lie two octaves lower.
constexpr std::array<int, 7> SharpSteps{10, 7, 11, 8, 5, 9, 6};
constexpr std::array<int, 7> FlatSteps{6, 9, 5, 8, 4, 7, 3};
constexpr int TwoOctaves = 2 * LetterCount;
constexpr int MaxKeyAccidentals = 7;

MusicGlyph accidentalGlyph(int accidental) {
    switch (std::clamp(accidental, -3, 3)) {
    case -3:
        return MusicGlyph::AccidentalTripleFlat;
    case -2:
        return MusicGlyph::AccidentalDoubleFlat;
    case -1:
        return MusicGlyph::AccidentalFlat;
    case 1:
        return MusicGlyph::AccidentalSharp;
    case 2:
        return MusicGlyph::AccidentalDoubleSharp;
    case 3:
        return MusicGlyph::AccidentalTripleSharp;
    default:
        return MusicGlyph::AccidentalNatural;
    }
}

// What the key signature does to a letter: +1, -1 or 0.
int keyAlteration(int letter, int fifths) {
    const int count = std::min(std::abs(fifths), MaxKeyAccidentals);
    const auto& steps = fifths > 0 ? SharpSteps : FlatSteps;
    for (int i = 0; i < count; ++i) {
        if (steps[static_cast<std::size_t>(i)] % LetterCount == letter) {
            return fifths > 0 ? 1 : -1;
        }
    }
    return 0;
}

double advance(MusicGlyph glyph) {
    return metrics(glyph).advance;
}

} // namespace

InkBounds inkOf(const PlacedGlyph& placed) {
    const auto& m = metrics(placed.glyph);
    return {placed.x + m.southWestX * placed.scale, placed.y - m.northEastY * placed.scale,
            placed.x + m.northEastX * placed.scale, placed.y - m.southWestY * placed.scale};
}

InkBounds inkOf(const Rule& rule) {
    const double half = rule.thickness / 2.0;
    return {std::min(rule.x1, rule.x2) - half, std::min(rule.y1, rule.y2) - half,
            std::max(rule.x1, rule.x2) + half, std::max(rule.y1, rule.y2) + half};
}

namespace {

void include(InkBounds& bounds, const InkBounds& more) {
    bounds.left = std::min(bounds.left, more.left);
    bounds.top = std::min(bounds.top, more.top);
    bounds.right = std::max(bounds.right, more.right);
    bounds.bottom = std::max(bounds.bottom, more.bottom);
}

// One staff's share of the chord: its notes from the lowest up.
struct StaffNotes {
    Staff staff = Staff::Treble;
    std::vector<int> notes; // indices into the pitches, the lowest step first
    std::vector<bool> displaced;
};

// A second (or a unison) above a notehead in its normal place goes to the other side of the
// stem line, as with a stem up; the next one returns to the normal side.
void displaceSeconds(StaffNotes& staffNotes, std::span<const StaffPitch> pitches) {
    staffNotes.displaced.assign(staffNotes.notes.size(), false);
    for (std::size_t i = 1; i < staffNotes.notes.size(); ++i) {
        const int below = diatonicStep(pitches[static_cast<std::size_t>(staffNotes.notes[i - 1])]);
        const int here = diatonicStep(pitches[static_cast<std::size_t>(staffNotes.notes[i])]);
        staffNotes.displaced[i] = here - below <= 1 && !staffNotes.displaced[i - 1];
    }
}

// The accidentals of a staff, each in its column (0 next to the noteheads).
struct ColumnedAccidental {
    int note = -1;
    MusicGlyph glyph = MusicGlyph::AccidentalNatural;
    double y = 0.0;
    int column = 0;
};

bool overlapsVertically(const ColumnedAccidental& a, const ColumnedAccidental& b) {
    const auto& ma = metrics(a.glyph);
    const auto& mb = metrics(b.glyph);
    const double aTop = a.y - ma.northEastY;
    const double aBottom = a.y - ma.southWestY;
    const double bTop = b.y - mb.northEastY;
    const double bBottom = b.y - mb.southWestY;
    return aTop < bBottom + StackClearance && bTop < aBottom + StackClearance;
}

// Puts the accidentals into columns: the top one first, then the bottom one, then the second
// from the top, the second from the bottom and so on inwards; each into the column nearest the
// notes where it touches none already there.
std::vector<ColumnedAccidental> stackAccidentals(std::vector<ColumnedAccidental> byHeight) {
    std::sort(byHeight.begin(), byHeight.end(),
              [](const ColumnedAccidental& a, const ColumnedAccidental& b) { return a.y < b.y; });
    std::vector<ColumnedAccidental> placed;
    std::size_t top = 0;
    std::size_t bottom = byHeight.size();
    bool fromTop = true;
    while (top < bottom) {
        ColumnedAccidental next = fromTop ? byHeight[top++] : byHeight[--bottom];
        fromTop = !fromTop;
        next.column = 0;
        while (std::any_of(placed.begin(), placed.end(), [&](const ColumnedAccidental& other) {
            return other.column == next.column && overlapsVertically(other, next);
        })) {
            ++next.column;
        }
        placed.push_back(next);
    }
    return placed;
}

// The widths of the columns, the nearest first.
std::vector<double> columnWidths(const std::vector<ColumnedAccidental>& accidentals) {
    std::vector<double> widths;
    for (const ColumnedAccidental& accidental : accidentals) {
        const auto column = static_cast<std::size_t>(accidental.column);
        widths.resize(std::max(widths.size(), column + 1), 0.0);
        widths[column] = std::max(widths[column], advance(accidental.glyph));
    }
    return widths;
}

double totalWidth(const std::vector<double>& widths) {
    double total = 0.0;
    for (const double column : widths) {
        total += column + ColumnGap;
    }
    return total;
}

// The ledger lines' steps on one side of a staff: every second step from first on, as far as
// the farthest note (towards is +2 above the staff, -2 below).
std::vector<int> ledgerSteps(int first, int towards, int farthest) {
    std::vector<int> steps;
    for (int step = first; towards > 0 ? step <= farthest : step >= farthest; step += towards) {
        steps.push_back(step);
    }
    return steps;
}

struct StaffLedgers {
    int aboveFrom = 0; // the first ledger line's step above the staff
    int belowFrom = 0; // and below it
};

constexpr StaffLedgers ledgersOf(Staff staff) {
    // Treble: a'' above, c' below; bass: c' above, e below.
    return staff == Staff::Treble ? StaffLedgers{12, 0} : StaffLedgers{0, -12};
}

} // namespace

std::vector<PlacedGlyph> StaffLayout::noteheads() const {
    std::vector<PlacedGlyph> found;
    std::copy_if(glyphs.begin(), glyphs.end(), std::back_inserter(found),
                 [](const PlacedGlyph& g) { return g.glyph == MusicGlyph::NoteheadWhole; });
    return found;
}

std::vector<PlacedGlyph> StaffLayout::accidentals() const {
    std::vector<PlacedGlyph> found;
    std::copy_if(glyphs.begin(), glyphs.end(), std::back_inserter(found), [](const PlacedGlyph& g) {
        return g.note >= 0 && g.glyph != MusicGlyph::NoteheadWhole;
    });
    return found;
}

namespace {

constexpr double SystemBottom = BassStaffTop + StaffHeight;
constexpr double BeforeChord = 1.0; // a bar line between measures to the next chord's ink

// Where the system's line stands, and where its first chord may begin.
struct SystemStart {
    double systemX = 0.0;
    double chordX = 0.0;
};

// The brace, the clefs and the key signature.
SystemStart layoutSystemStart(StaffLayout& layout, StaffKey key) {
    const double systemBottom = SystemBottom;

    // The brace spans both staves: its glyph is one staff high at scale 1.
    const double braceScale = systemBottom / StaffHeight;
    layout.glyphs.push_back({MusicGlyph::Brace, 0.0, systemBottom, braceScale});
    const double systemX = advance(MusicGlyph::Brace) * braceScale + BraceGap;

    // The clefs stand on their lines: the G clef on g', the F clef on f.
    const double clefX = systemX + ClefIndent;
    layout.glyphs.push_back({MusicGlyph::GClef, clefX, staffY(4, Staff::Treble)});
    layout.glyphs.push_back({MusicGlyph::FClef, clefX, staffY(-4, Staff::Bass)});
    double x = clefX + std::max(advance(MusicGlyph::GClef), advance(MusicGlyph::FClef)) + AfterClef;

    const int keyCount = std::min(std::abs(key.fifths), MaxKeyAccidentals);
    const MusicGlyph keyGlyph = accidentalGlyph(key.fifths > 0 ? 1 : -1);
    for (int i = 0; i < keyCount; ++i) {
        const int step = (key.fifths > 0 ? SharpSteps : FlatSteps)[static_cast<std::size_t>(i)];
        layout.glyphs.push_back({keyGlyph, x, staffY(step, Staff::Treble)});
        layout.glyphs.push_back({keyGlyph, x, staffY(step - TwoOctaves, Staff::Bass)});
        x += advance(keyGlyph) + KeyAccidentalGap;
    }
    if (keyCount > 0) {
        x += AfterKey;
    }
    return {systemX, x};
}

// Where a chord's noteheads stand and where its ink ends on the right.
struct PlacedChord {
    double noteX = 0.0;
    double right = 0.0;
};

// The chord's accidentals, noteheads and ledger lines, from x on, as glyphs of the measure.
PlacedChord layoutChord(StaffLayout& layout, std::span<const StaffPitch> pitches, StaffKey key,
                        double x, int measure) {

    // Each staff's notes, the lowest first.
    std::array<StaffNotes, 2> staves;
    for (std::size_t s = 0; s < Staves.size(); ++s) {
        staves[s].staff = Staves[s];
        for (std::size_t i = 0; i < pitches.size(); ++i) {
            if (pitches[i].staff == Staves[s]) {
                staves[s].notes.push_back(static_cast<int>(i));
            }
        }
        std::stable_sort(staves[s].notes.begin(), staves[s].notes.end(), [&](int a, int b) {
            return diatonicStep(pitches[static_cast<std::size_t>(a)]) <
                   diatonicStep(pitches[static_cast<std::size_t>(b)]);
        });
        displaceSeconds(staves[s], pitches);
    }

    // The accidentals' columns of each staff decide where the noteheads stand: both staves'
    // noteheads stand one above the other.
    std::array<std::vector<ColumnedAccidental>, 2> accidentals;
    std::array<std::vector<double>, 2> widths;
    std::array<double, 2> clearance{};
    double accidentalRoom = 0.0;
    for (std::size_t s = 0; s < Staves.size(); ++s) {
        std::vector<ColumnedAccidental> needed;
        bool hasLedgerLines = false;
        for (const int note : staves[s].notes) {
            const StaffPitch& pitch = pitches[static_cast<std::size_t>(note)];
            const int step = diatonicStep(pitch);
            const StaffLedgers ledgers = ledgersOf(Staves[s]);
            hasLedgerLines =
                hasLedgerLines || step >= ledgers.aboveFrom || step <= ledgers.belowFrom;
            if (pitch.note.accidental != keyAlteration(pitch.note.letter, key.fifths)) {
                needed.push_back(
                    {note, accidentalGlyph(pitch.note.accidental), staffY(step, Staves[s])});
            }
        }
        accidentals[s] = stackAccidentals(std::move(needed));
        widths[s] = columnWidths(accidentals[s]);
        clearance[s] = AccidentalClearance + (hasLedgerLines ? musicfont::LegerLineExtension : 0.0);
        if (!widths[s].empty()) {
            accidentalRoom = std::max(accidentalRoom, totalWidth(widths[s]) + clearance[s]);
        }
    }
    const double noteX = x + accidentalRoom;
    const double headWidth = advance(MusicGlyph::NoteheadWhole);

    double chordRight = noteX + headWidth;
    for (std::size_t s = 0; s < Staves.size(); ++s) {
        // Accidentals, right-aligned in their columns.
        for (const ColumnedAccidental& accidental : accidentals[s]) {
            double right = noteX - clearance[s];
            for (int column = 0; column < accidental.column; ++column) {
                right -= widths[s][static_cast<std::size_t>(column)] + ColumnGap;
            }
            layout.glyphs.push_back({accidental.glyph, right - advance(accidental.glyph),
                                     accidental.y, 1.0, accidental.note, measure});
        }
        // Noteheads, and the ledger lines under and over the ones beyond the staff.
        std::vector<std::pair<int, double>> heads; // step and left edge
        for (std::size_t i = 0; i < staves[s].notes.size(); ++i) {
            const int note = staves[s].notes[i];
            const int step = diatonicStep(pitches[static_cast<std::size_t>(note)]);
            const double headX = noteX + (staves[s].displaced[i] ? headWidth : 0.0);
            layout.glyphs.push_back(
                {MusicGlyph::NoteheadWhole, headX, staffY(step, Staves[s]), 1.0, note, measure});
            heads.emplace_back(step, headX);
            chordRight = std::max(chordRight, headX + headWidth);
        }
        if (heads.empty()) {
            continue;
        }
        const auto [lowest, highest] =
            std::minmax_element(heads.begin(), heads.end(),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
        const StaffLedgers ledgers = ledgersOf(Staves[s]);
        const auto addLedgers = [&](const std::vector<int>& steps, bool above) {
            for (const int ledger : steps) {
                double left = 0.0;
                double right = 0.0;
                bool any = false;
                for (const auto& [step, headX] : heads) {
                    if (above ? step >= ledger : step <= ledger) {
                        left = any ? std::min(left, headX) : headX;
                        right = any ? std::max(right, headX + headWidth) : headX + headWidth;
                        any = true;
                    }
                }
                const double y = staffY(ledger, Staves[s]);
                layout.ledgerLines.push_back({left - musicfont::LegerLineExtension, y,
                                              right + musicfont::LegerLineExtension, y,
                                              musicfont::LegerLineThickness});
            }
        };
        addLedgers(ledgerSteps(ledgers.aboveFrom, 2, highest->first), true);
        addLedgers(ledgerSteps(ledgers.belowFrom, -2, lowest->first), false);
    }

    return {noteX, chordRight};
}

// The staff lines from the system's line to endX, the bar lines, and the bounds of it all and of
// the chords (where there is none, an empty box at emptyChordX, where noteheads would stand).
void finishSystem(StaffLayout& layout, double systemX, double endX,
                  const std::vector<double>& barXs, double emptyChordX) {
    const double systemBottom = SystemBottom;
    for (const double top : {0.0, BassStaffTop}) {
        for (int line = 0; line <= 4; ++line) {
            const double y = top + line;
            layout.staffLines.push_back({systemX, y, endX, y, musicfont::StaffLineThickness});
        }
    }
    for (const double barX : barXs) {
        layout.barLines.push_back({barX, 0.0, barX, systemBottom, musicfont::ThinBarlineThickness});
    }

    layout.bounds = inkOf(layout.glyphs.front());
    for (const PlacedGlyph& glyph : layout.glyphs) {
        include(layout.bounds, inkOf(glyph));
    }
    for (const auto* rules : {&layout.staffLines, &layout.ledgerLines, &layout.barLines}) {
        for (const Rule& rule : *rules) {
            include(layout.bounds, inkOf(rule));
        }
    }
    // The chord's own ink, which a new chord on the same staves changes.
    layout.chordBounds = {emptyChordX, StaffHeight, emptyChordX, StaffHeight};
    bool anyChordInk = false;
    const auto includeInChord = [&](const InkBounds& box) {
        if (!anyChordInk) {
            layout.chordBounds = box;
            anyChordInk = true;
        }
        include(layout.chordBounds, box);
    };
    for (const PlacedGlyph& glyph : layout.glyphs) {
        if (glyph.note >= 0) {
            includeInChord(inkOf(glyph));
        }
    }
    for (const Rule& rule : layout.ledgerLines) {
        includeInChord(inkOf(rule));
    }
}

} // namespace

StaffLayout layoutGrandStaff(std::span<const StaffPitch> pitches, StaffKey key,
                             double minimumWidth) {
    StaffLayout layout;
    const SystemStart start = layoutSystemStart(layout, key);
    const PlacedChord chord = layoutChord(layout, pitches, key, start.chordX, 0);
    const double endX = std::max(chord.right + AfterChord, minimumWidth);
    finishSystem(layout, start.systemX, endX, {start.systemX, endX}, chord.noteX);
    return layout;
}

StaffLayout layoutGrandStaffMeasures(std::span<const std::vector<StaffPitch>> measures,
                                     StaffKey key, double minimumWidth) {
    StaffLayout layout;
    const SystemStart start = layoutSystemStart(layout, key);
    // Every measure as wide as the widest chord needs, so that the chords stand evenly.
    double widest = 0.0;
    for (const std::vector<StaffPitch>& pitches : measures) {
        StaffLayout alone;
        widest = std::max(widest, layoutChord(alone, pitches, key, 0.0, 0).right);
    }
    // A wider system shares its room among the measures, each chord in the middle of its share.
    const auto count = static_cast<double>(measures.size());
    const double needed =
        start.chordX + count * (widest + AfterChord) + std::max(count - 1.0, 0.0) * BeforeChord;
    const double extra = measures.empty() ? 0.0 : std::max(minimumWidth - needed, 0.0) / count;
    std::vector<double> barXs{start.systemX};
    double measureX = start.chordX;
    double firstNoteX = measureX;
    for (std::size_t i = 0; i < measures.size(); ++i) {
        const PlacedChord chord =
            layoutChord(layout, measures[i], key, measureX + extra / 2.0, static_cast<int>(i));
        firstNoteX = i == 0 ? chord.noteX : firstNoteX;
        barXs.push_back(measureX + widest + extra + AfterChord);
        measureX = barXs.back() + BeforeChord;
    }
    const double endX =
        measures.empty() ? std::max(start.chordX + AfterChord, minimumWidth) : barXs.back();
    if (measures.empty()) {
        barXs.push_back(endX);
    }
    finishSystem(layout, start.systemX, endX, barXs, firstNoteX);
    return layout;
}

} // namespace klanglupe

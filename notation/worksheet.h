// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "chord/spellednote.h"

#include <span>
#include <string>
#include <vector>

namespace klanglupe {

// A worksheet of chords to read: page 1 the chords on grand staves in a grid, each numbered, with
// its name below or a blank line to write it on; page 2 the answers.

// One sheet holds this many chords: the 19 kinds on one root, the 17 everyday roots of one kind.
inline constexpr int WorksheetMaxChords = 24;

struct WorksheetChoice {
    std::vector<DictionaryChord> chords; // in the order they are numbered
    bool withNames = false;              // the names under the staves, else blank lines
    NoteLanguage language = NoteLanguage::German;
};

// What adding chords to the sheet's list did: how many went in, how many it had already, how
// many found no room.
struct WorksheetAdded {
    int added = 0;
    int alreadyThere = 0;
    int noRoom = 0;
};

// Appends the valid chords that the list lacks, while it has room.
WorksheetAdded addToWorksheet(std::vector<DictionaryChord>& list,
                              std::span<const DictionaryChord> chords);

// Every kind on the root, in root position, in the dictionary's order of kinds.
[[nodiscard]] std::vector<DictionaryChord> everyKindOn(SpelledNote root);
// The kind on each of the seventeen everyday roots, in root position, from C up.
[[nodiscard]] std::vector<DictionaryChord> kindOnEveryRoot(ChordKindIndex kind);

// The sheet's words: its heading, the line a learner writes a name on, the answers' heading, one
// answer ("3. Es7/G – Es-Dur mit kleiner Septime, 1. Umkehrung").
[[nodiscard]] std::string worksheetHeading(const WorksheetChoice& choice);
[[nodiscard]] std::string worksheetTask(const WorksheetChoice& choice);
[[nodiscard]] std::string worksheetNameField(NoteLanguage language);
[[nodiscard]] std::string answersHeading(NoteLanguage language);
[[nodiscard]] std::string chordNumber(int index);
[[nodiscard]] std::string answerLine(int index, const DictionaryChord& chord,
                                     NoteLanguage language);

// A rectangle on the page in millimetres, from the printable area's top left corner.
struct PageBox {
    double left = 0.0;
    double top = 0.0;
    double width = 0.0;
    double height = 0.0;

    friend bool operator==(const PageBox&, const PageBox&) = default;
};

// One chord's place on page 1: its number's box, the staff's room (StaffRoom at staffSpace
// millimetres a staff space) and the box its name or the blank line goes in.
struct WorksheetCell {
    PageBox number;
    PageBox staff;
    PageBox name;
};

// Both pages laid out on a printable area of width × height millimetres: the chords' grid as
// large as the page allows (at most a staff space of MaxStaffSpaceMm), centred across the page,
// and the answers a line each.
struct WorksheetPages {
    static constexpr double MaxStaffSpaceMm = 2.5;
    PageBox heading;         // page 1's heading and the learner's name field beside it
    PageBox task;            // the line that says what to do
    double staffSpace = 0.0; // millimetres
    std::vector<WorksheetCell> cells;
    PageBox answersHeading;
    std::vector<PageBox> answers;
};

// Chord counts beyond WorksheetMaxChords are taken as that many.
[[nodiscard]] WorksheetPages layoutWorksheet(int chordCount, double width, double height);

} // namespace klanglupe

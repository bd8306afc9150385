// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/worksheet.h"

#include "chord/chordnames.h"
#include "notation/stafflayout.h"

#include <algorithm>

namespace klanglupe {

namespace {

// Builds a printable chord worksheet from pieces that share no state: list helpers fill a vector
// of chords, text helpers choose German or English wording, and layoutWorksheet turns a chord
// count into boxes on two pages. The chord's index ties them together: cells[i], answers[i] and
// chordNumber(i) stand for the same chord. The grid is measured in staff spaces and scaled to
// millimetres, while the bands around it are fixed in millimetres.
const char* inLanguage(NoteLanguage language, const char* german, const char* english) {
    return language == NoteLanguage::English ? english : german;
}

// A cell of the grid in staff spaces: the number's column, the staff's room, the name's band
// below it, and the gaps to the next cell.
constexpr double NumberWidth = 3.0;
constexpr double NameHeight = 3.5;
constexpr double ColumnGap = 1.5;
constexpr double RowGap = 1.0;
constexpr double RoomWidth = StaffRoomWidth;
constexpr double RoomHeight = StaffRoomHeight;
constexpr double CellWidth = NumberWidth + RoomWidth + ColumnGap;
// The room is 14 by 17.1 staff spaces, so a cell comes to 18.5 by 21.6, its trailing gaps
// included.
constexpr double CellHeight = RoomHeight + NameHeight + RowGap;
constexpr int MostColumns = 6;

// The page's bands in millimetres.
constexpr double HeadingHeight = 10.0;
constexpr double TaskTop = 11.0;
constexpr double TaskHeight = 6.0;
constexpr double GridTop = 20.0;
constexpr double AnswersTop = 14.0;
constexpr double AnswerPitch = 7.0;

} // namespace

WorksheetAdded addToWorksheet(std::vector<DictionaryChord>& list,
                              std::span<const DictionaryChord> chords) {
    WorksheetAdded result;
    for (const DictionaryChord& chord : chords) {
        if (!isValid(chord)) {
            continue;
        }
        // The duplicate test precedes the room test, so a chord already on a full sheet counts as
        // alreadyThere, not noRoom. It searches the growing list, so a chord given twice in one
        // call goes in once.
        if (std::find(list.begin(), list.end(), chord) != list.end()) {
            ++result.alreadyThere;
        } else if (list.size() >= static_cast<std::size_t>(WorksheetMaxChords)) {
            ++result.noRoom;
        } else {
            list.push_back(chord);
            ++result.added;
        }
    }
    return result;
}

std::vector<DictionaryChord> everyKindOn(SpelledNote root) {
    std::vector<DictionaryChord> chords;
    for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
        chords.push_back({root, kind, 0});
    }
    return chords;
}

std::vector<DictionaryChord> kindOnEveryRoot(ChordKindIndex kind) {
    std::vector<DictionaryChord> chords;
    for (int i = 0; i < CommonRootCount; ++i) {
        chords.push_back({DictionaryRoots[static_cast<std::size_t>(i)], kind, 0});
    }
    return chords;
}

std::string worksheetHeading(const WorksheetChoice& choice) {
    return choice.withNames
               ? inLanguage(choice.language, "Akkorde im Notensystem", "Chords on the staff")
               : inLanguage(choice.language, "Akkorde benennen", "Name the chords");
}

std::string worksheetTask(const WorksheetChoice& choice) {
    return choice.withNames
               ? inLanguage(choice.language,
                            "Lies jeden Akkord und spiele ihn. Die Lösungen stehen auf Seite 2.",
                            "Read each chord and play it. The answers are on page 2.")
               : inLanguage(choice.language,
                            "Schreibe unter jedes Notensystem den Namen des Akkords. Die Lösungen "
                            "stehen auf Seite 2.",
                            "Write each chord's name under its staff. The answers are on page 2.");
}

std::string worksheetNameField(NoteLanguage language) {
    return inLanguage(language, "Name: ____________________", "Name: ____________________");
}

std::string answersHeading(NoteLanguage language) {
    return inLanguage(language, "Lösungen", "Answers");
}

std::string chordNumber(int index) {
    // The index counts from 0, the sheet from 1: index 2 gives "3.".
    return std::to_string(index + 1) + ".";
}

std::string answerLine(int index, const DictionaryChord& chord, NoteLanguage language) {
    return chordNumber(index) + " " + chordSymbol(chord, language) + " – " +
           chordInWords(chord, language);
}

WorksheetPages layoutWorksheet(int chordCount, double width, double height) {
    WorksheetPages pages;
    const int count = std::clamp(chordCount, 0, WorksheetMaxChords);
    // A height above GridTop (20) also exceeds AnswersTop (14), so the grid's height and the
    // answers' pitch below come out positive. A smaller area gives zero boxes and no cells.
    if (width <= 0.0 || height <= GridTop) {
        return pages;
    }
    pages.heading = {0.0, 0.0, width, HeadingHeight};
    pages.task = {0.0, TaskTop, width, TaskHeight};
    pages.answersHeading = {0.0, 0.0, width, HeadingHeight};
    if (count == 0) {
        return pages;
    }

    // The number of columns that gives the largest staff; of equal ones the most columns, so
    // that the chords read along lines as text does.
    const double gridHeight = height - GridTop;
    int columns = 1;
    for (int tried = 1; tried <= std::min(count, MostColumns); ++tried) {
        // Rounds up: 7 chords in 3 columns take (7 + 2) / 3 = 3 rows.
        const int rows = (count + tried - 1) / tried;
        const double space =
            std::min({WorksheetPages::MaxStaffSpaceMm, (width + ColumnGap) / (tried * CellWidth),
                      (gridHeight + RowGap) / (rows * CellHeight)});
        // staffSpace starts at 0, so the first try is taken, and >= lets a later try win a tie:
        // two chords on 180 × 260 mm reach the 2.5 mm cap in one column and in two, and two are
        // kept.
        if (space >= pages.staffSpace) {
            pages.staffSpace = space;
            columns = tried;
        }
    }
    const double space = pages.staffSpace;
    // Centres a full row, without the gap after its last column; a shorter last row starts at the
    // same left edge.
    const double gridLeft = (width - (columns * CellWidth - ColumnGap) * space) / 2.0;
    for (int i = 0; i < count; ++i) {
        const double left = gridLeft + (i % columns) * CellWidth * space;
        const double top = GridTop + (i / columns) * CellHeight * space;
        pages.cells.push_back(
            {{left, top, NumberWidth * space, NameHeight * space},
             {left + NumberWidth * space, top, RoomWidth * space, RoomHeight * space},
             {left + NumberWidth * space, top + RoomHeight * space, RoomWidth * space,
              NameHeight * space}});
    }

    // On 260 mm 24 answers could take 10.25 mm each and keep 7; on 100 mm they shrink to about 3.6
    // so that all fit.
    const double pitch = std::min(AnswerPitch, (height - AnswersTop) / count);
    for (int i = 0; i < count; ++i) {
        pages.answers.push_back({0.0, AnswersTop + i * pitch, width, pitch});
    }
    return pages;
}

} // namespace klanglupe

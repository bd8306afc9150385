// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet's model: the chords a sheet takes, its grid on pages of several sizes, its words.

#include "notation/worksheet.h"

#include "notation/stafflayout.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Checks a worksheet's model in three stages: which chords a list accepts, where a layout puts
// them on the page, and the words printed with them. The grid test runs once for each Page row and
// checks geometric rules instead of fixed coordinates, so the layout may change as long as cells
// stay on the page, stay apart and sit centred. Only the number of columns is pinned per row.
TEST(WorksheetChords, TakeValidChordsOnceWhileTheSheetHasRoom) {
    std::vector<DictionaryChord> list;
    const std::vector<DictionaryChord> some = {test::chordOf("Es", "7", 1),
                                               DictionaryChord{{0, 0}, 0, 3}, // a triad has no 3rd
                                               test::chordOf("Es", "7", 1)};
    // The invalid triad is counted neither as added nor as already there. The second Es7 repeats
    // the first in kind and inversion, so it counts as already there.
    const WorksheetAdded first = addToWorksheet(list, some);
    EXPECT_EQ(first.added, 1);
    EXPECT_EQ(first.alreadyThere, 1);
    EXPECT_EQ(list, std::vector<DictionaryChord>{test::chordOf("Es", "7", 1)});

    // None of these kinds collides with the Es7 in first inversion, since the inversion is part of
    // a chord's identity.
    const WorksheetAdded kinds = addToWorksheet(list, everyKindOn({2, -1}));
    EXPECT_EQ(kinds.added, ChordKindCount);
    const WorksheetAdded roots = addToWorksheet(list, kindOnEveryRoot(0));
    EXPECT_EQ(list.size(), std::size_t(WorksheetMaxChords));
    // Room left after the one seventh chord and all the kinds: with a limit of 24 and 19 kinds, 24
    // - 1 - 19 = 4 roots would still fit.
    EXPECT_EQ(roots.added, WorksheetMaxChords - 1 - ChordKindCount);
    EXPECT_EQ(roots.alreadyThere, 1) << "Es-Dur came with the kinds on Es";
    EXPECT_EQ(roots.added + roots.alreadyThere + roots.noRoom, CommonRootCount);
    EXPECT_EQ(kindOnEveryRoot(0).back(), test::chordOf("H", ""));
}

struct Page {
    std::string name;
    double width;
    double height;
    int chords;
    int columns; // expected across the first row
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Page's namespace; without
// it a failing row is printed as raw bytes.
void PrintTo(const Page& row, std::ostream* os) {
    *os << row.name;
}

class WorksheetGrid : public ::testing::TestWithParam<Page> {};

// Every cell inside the printable area, none over another, each staff's room at the grid's staff
// space; as many columns as the row says, the grid centred across the page; an answer a line.
TEST_P(WorksheetGrid, FitsThePageWithoutOverlap) {
    const Page& page = GetParam();
    const WorksheetPages pages = layoutWorksheet(page.chords, page.width, page.height);
    // Chords beyond the limit are dropped, not refused: the row asking for 40 gets a full sheet.
    const int count = std::min(page.chords, WorksheetMaxChords);
    ASSERT_EQ(pages.cells.size(), std::size_t(count));
    ASSERT_EQ(pages.answers.size(), std::size_t(count));
    EXPECT_GT(pages.staffSpace, 0.0);
    EXPECT_LE(pages.staffSpace, WorksheetPages::MaxStaffSpaceMm);
    const auto inside = [&](const PageBox& box) {
        return box.left >= -1e-9 && box.top >= pages.task.top + pages.task.height &&
               box.left + box.width <= page.width + 1e-9 &&
               box.top + box.height <= page.height + 1e-9;
    };
    // Two boxes are apart if one ends before the other begins in either direction. Touching is
    // allowed: a box from 0 to 40 and one starting at 40 pass.
    const auto apart = [](const PageBox& a, const PageBox& b) {
        return a.left + a.width <= b.left + 1e-9 || b.left + b.width <= a.left + 1e-9 ||
               a.top + a.height <= b.top + 1e-9 || b.top + b.height <= a.top + 1e-9;
    };
    int columns = 0;
    for (std::size_t i = 0; i < pages.cells.size(); ++i) {
        const WorksheetCell& cell = pages.cells[i];
        // Exact comparison of doubles: cells of one row must get the identical top, or they are
        // not counted as columns.
        columns += cell.staff.top == pages.cells.front().staff.top ? 1 : 0;
        EXPECT_TRUE(inside(cell.number) && inside(cell.staff) && inside(cell.name)) << i;
        EXPECT_NEAR(cell.staff.width, StaffRoomWidth * pages.staffSpace, 1e-9);
        EXPECT_NEAR(cell.staff.height, StaffRoomHeight * pages.staffSpace, 1e-9);
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_TRUE(apart(cell.staff, pages.cells[j].staff) &&
                        apart(cell.name, pages.cells[j].name))
                << i << " and " << j;
        }
        EXPECT_LE(pages.answers[i].top + pages.answers[i].height, page.height + 1e-9);
    }
    EXPECT_EQ(columns, page.columns);
    const PageBox& first = pages.cells.front().number;
    // Cells run row by row from the left, so index columns - 1 ends the first row.
    const PageBox& lastInRow = pages.cells[std::size_t(columns - 1)].staff;
    // The margins left of the first number and right of the last staff must match: if the number
    // starts at 10 on a width of 180, the staff ends at 170.
    EXPECT_NEAR(first.left, page.width - (lastInRow.left + lastInRow.width), 1e-6) << "centred";
}

// Sizes are the printable area in millimetres, 30 less each way than the paper: A4 is 210 x 297,
// Letter across 279.4 x 215.9.
INSTANTIATE_TEST_SUITE_P(Pages, WorksheetGrid,
                         ::testing::Values(Page{"OneChordOnA4", 180, 267, 1, 1},
                                           Page{"ThreeOnA4", 180, 267, 3, 3},
                                           Page{"KindsOnARootOnA4", 180, 267, 19, 4},
                                           Page{"AFullSheetOnA4", 180, 267, 24, 5},
                                           Page{"MoreThanASheetHolds", 180, 267, 40, 5},
                                           Page{"AFullSheetOnLetterAcross", 249.4, 185.9, 24, 6}),
                         test::RowName{});

TEST(WorksheetGrid, NothingOnAPageTooSmallOrWithoutChords) {
    EXPECT_TRUE(layoutWorksheet(0, 180, 267).cells.empty());
    EXPECT_TRUE(layoutWorksheet(5, 0, 267).cells.empty());
    EXPECT_TRUE(layoutWorksheet(5, 180, 10).cells.empty());
    EXPECT_TRUE(layoutWorksheet(-3, 180, 267).answers.empty());
}

TEST(WorksheetWords, SayTheTaskAndTheAnswersInTheSheetsLanguage) {
    const DictionaryChord chord = test::chordOf("Es", "7", 1);
    // The index counts from zero while the printed number counts from one, so 2 gives "3.".
    EXPECT_EQ(answerLine(2, chord, NoteLanguage::German),
              "3. Es7/G – Es-Dur mit kleiner Septime, 1. Umkehrung");
    EXPECT_EQ(answerLine(0, chord, NoteLanguage::English),
              "1. Eb7/G – Eb dominant seventh, first inversion");
    WorksheetChoice choice{{chord}, false, NoteLanguage::German};
    EXPECT_EQ(worksheetHeading(choice), "Akkorde benennen");
    choice.withNames = true;
    choice.language = NoteLanguage::English;
    EXPECT_EQ(worksheetHeading(choice), "Chords on the staff");
    EXPECT_EQ(answersHeading(NoteLanguage::German), "Lösungen");
}

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/keytable.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <ostream>
#include <string>
#include <string_view>

namespace klanglupe {
namespace {

// Tests the texts of the key table, addressed by row and column. Listed cells cover the corners,
// the octave change and positions outside the table, while a second test walks all 24 keys and
// derives most of the expected texts from the key number. Both read the same shared table, so
// neither may depend on changing it.
struct CellCase {
    const char* name;
    int row;
    KeyIndex column;
    std::string_view text;
};

void PrintTo(const CellCase& row, std::ostream* os) {
    *os << row.name;
}

// Filled cells lie in rows 1 to 5 and columns 1 to 24; row 0 and column 0 exist but are empty.
// Positions outside must give an empty text too, even at the extremes of int, so the bounds have
// to be checked before any offset is computed from them.
const CellCase Cells[] = {
    {"SecondOctaveRepeatsTheNoteName", 1, 13, "c"},
    {"SecondOctaveKeyNameIsPrimed", 2, 13, "C'"},
    {"LastKeyNameOfTheLowerOctave", 2, 12, "H"},
    {"LastNoteName", 1, 24, "h"},
    {"KeyNumbersTakeTheirOwnRow", 3, 24, "24"},
    {"FirstMarkX", 4, 1, "23"},
    {"LastMarkX", 4, 24, "486"},
    {"WhiteKeyMarkY", 5, 1, "450"},
    {"BlackKeyMarkY", 5, 2, "400"},
    {"RowZeroIsEmpty", 0, 5, ""},
    {"ColumnZeroIsEmpty", 3, 0, ""},
    {"CornerIsEmpty", 0, 0, ""},
    {"RowBeforeTheTable", -1, 1, ""},
    {"RowAfterTheTable", 6, 1, ""},
    {"ColumnBeforeTheTable", 1, -1, ""},
    {"ColumnAfterTheTable", 1, 25, ""},
    {"FarOutside", INT_MAX, INT_MIN, ""},
};

class KeyTableCell : public ::testing::TestWithParam<CellCase> {};

TEST_P(KeyTableCell, HoldsItsText) {
    const CellCase& cell = GetParam();
    EXPECT_EQ(keyText(table(), cell.row, cell.column), cell.text);
}

INSTANTIATE_TEST_SUITE_P(Listed, KeyTableCell, ::testing::ValuesIn(Cells), RowName{});

// Every filled cell: rows 1, 2, 3 and 5 follow from the key, row 4 is the list of mark positions.
TEST(KeyTable, EveryKeyHoldsItsNamesNumberAndMark) {
    constexpr std::array<std::string_view, 12> Names{"c",   "cis", "d",   "dis", "e",   "f",
                                                     "fis", "g",   "gis", "a",   "ais", "h"};
    // These positions follow no even spacing, for example 15 from the first to the second and 19
    // to the third, so they are listed for all 24 keys instead of being computed.
    constexpr std::array<std::string_view, 24> MarkX{
        "23",  "38",  "57",  "73",  "95",  "128", "144", "165", "180", "200", "215", "234",
        "270", "285", "306", "321", "341", "377", "391", "414", "426", "446", "460", "486"};
    constexpr std::array<bool, 12> IsBlack{false, true,  false, true,  false, false,
                                           true,  false, true,  false, true,  false};
    for (KeyIndex key = 1; key <= 24; ++key) {
        SCOPED_TRACE("key " + std::to_string(key));
        // Keys count from 1 and the arrays from 0: key 13 gives 12 % 12 = 0, the c that opens the
        // second octave.
        const auto inOctave = static_cast<std::size_t>((key - 1) % 12);
        std::string keyName(Names[inOctave]);
        // Only the first letter is raised, by the fixed distance between small and capital
        // letters, so cis becomes Cis. This relies on each name starting with a small letter.
        keyName[0] = static_cast<char>(keyName[0] - 'a' + 'A');
        if (key > 12) {
            keyName += '\'';
        }
        EXPECT_EQ(keyText(table(), NoteNameRow, key), Names[inOctave]);
        EXPECT_EQ(keyText(table(), KeyNameRow, key), keyName);
        EXPECT_EQ(keyText(table(), KeyNumberRow, key), std::to_string(key));
        // Indexed by the key itself rather than its place in the octave, because the second octave
        // has positions of its own.
        EXPECT_EQ(keyText(table(), MarkXRow, key), MarkX[static_cast<std::size_t>(key - 1)]);
        EXPECT_EQ(keyText(table(), MarkYRow, key), IsBlack[inOctave] ? "400" : "450");
    }
}

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace klanglupe {

// A key of the two-octave keyboard: 1 (c) to 24 (h'); one step is one semitone.
using KeyIndex = int;
// A chord's root as a key of the lower octave: 1 (c) to 12 (h).
using RootIndex = int;

// Inclusive upper bounds; cells are indexed from 0, row 0 and column 0 stay empty.
inline constexpr int KeyTableLastRow = 5;
inline constexpr int KeyTableLastColumn = 24;

// Rows of the table.
inline constexpr int NoteNameRow = 1;
inline constexpr int KeyNameRow = 2;
inline constexpr int KeyNumberRow = 3;
inline constexpr int MarkXRow = 4;
inline constexpr int MarkYRow = 5;

// The built-in block: 120 zero-terminated texts in row order (row 1 columns 1..24, then row 2 ...),
// nothing between them. The listed texts and their zero bytes add up to 398 bytes.
inline constexpr std::size_t KeyTableTextCount = 120;
inline constexpr std::size_t KeyTableDataSize = 398;
extern const std::array<char, KeyTableDataSize> KeyTableData;

// Note names, key names, key numbers and mark positions of the 24 keys. Read-only once loaded.
class KeyTable {
public:
    // The text of one cell; the empty text for row 0, column 0 and anything outside the table.
    [[nodiscard]] std::string_view text(int row, KeyIndex column) const {
        if (row < 0 || row > KeyTableLastRow || column < 0 || column > KeyTableLastColumn) {
            return {};
        }
        return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

private:
    friend KeyTable loadKeyTable();
    std::array<std::array<std::string, KeyTableLastColumn + 1>, KeyTableLastRow + 1> cells_;
};

// Builds the table from KeyTableData.
[[nodiscard]] KeyTable loadKeyTable();

// Same as table.text(row, column).
[[nodiscard]] std::string_view keyText(const KeyTable& table, int row, KeyIndex column);

} // namespace klanglupe

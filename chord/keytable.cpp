// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/keytable.h"

#include <cstddef>

namespace klanglupe {

// Cuts the zero-terminated block into the table's cells row by row, so the 25th text lands in row
// 2, column 1.
KeyTable loadKeyTable() {
    KeyTable table;
    const std::string_view block{KeyTableData.data(), KeyTableData.size()};
    std::size_t readPosition = 0;
    for (std::size_t row = 1; row <= KeyTableLastRow; ++row) {
        for (std::size_t column = 1; column <= KeyTableLastColumn; ++column) {
            // The block holds exactly 120 terminated texts (checked where it is defined).
            const std::size_t end = block.find('\0', readPosition);
            table.cells_[row][column] = block.substr(readPosition, end - readPosition);
            // Steps over the zero byte to the next text; after the last text this equals the
            // block's size and is not searched again.
            readPosition = end + 1;
        }
    }
    return table;
}

std::string_view keyText(const KeyTable& table, int row, KeyIndex column) {
    return table.text(row, column);
}

} // namespace klanglupe

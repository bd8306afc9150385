// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/toolkeys.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// The rows of the README's key table: "| F6 | Ton an/aus (sound on or off; ...) |".
std::vector<std::string> readmeKeyRows() {
    std::ifstream readme(KLANGLUPE_README);
    std::vector<std::string> rows;
    // The digit of the key stands at index 3 in a row such as "| F6 |", so the size is checked
    // before line[3] is read. The cast is needed because std::isdigit is undefined for negative
    // values, which the bytes of an umlaut can have as plain char.
    for (std::string line; std::getline(readme, line);) {
        if (line.size() > 3 && line.starts_with("| F") &&
            std::isdigit(static_cast<unsigned char>(line[3])) != 0) {
            rows.push_back(line);
        }
    }
    return rows;
}

TEST(ToolKeyTable, TheReadmeListsEveryKeyWithItsDescriptionInTheTablesOrder) {
    const std::vector<std::string> rows = readmeKeyRows();
    // Fatal, because the loop indexes ToolKeys by row. A README that cannot be opened gives no
    // rows.
    ASSERT_EQ(rows.size(), ToolKeys.size()) << "the README is at " << KLANGLUPE_README;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ToolKey& key = ToolKeys[i];
        const std::string start = "| " + functionKeyName(key.functionKey) + " | " + key.description;
        EXPECT_TRUE(rows[i].starts_with(start)) << rows[i] << "\nshould begin " << start;
    }
}

TEST(ToolKeyTable, EachKeyOnceAndFoundByItsNumber) {
    for (const ToolKey& key : ToolKeys) {
        // Compares addresses: were a number listed twice, the lookup could not return both
        // entries.
        EXPECT_EQ(toolKeyOfFunctionKey(key.functionKey), &key) << key.description;
    }
    EXPECT_EQ(toolKeyOfFunctionKey(2), nullptr);
    EXPECT_EQ(toolKeyOfFunctionKey(0), nullptr);
    EXPECT_EQ(toolKeyOfFunctionKey(13), nullptr);
}

} // namespace
} // namespace klanglupe

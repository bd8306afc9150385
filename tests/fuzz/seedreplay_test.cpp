// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/keyboardpicture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Seeds named "valid-..." must decode, "bad-..." must give the empty image; any other input
// (a reproducer kept from a fuzzing run) must at least give a consistent result.
TEST(FuzzSeeds, EverySeedLoadsAsItsNameSays) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KLANGLUPE_FUZZ_CORPUS)) {
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        const Image image = loadKeyboardPicture(readFile(entry.path()));
        ++seeds;
        if (name.starts_with("valid-")) {
            EXPECT_FALSE(image.isEmpty());
        } else if (name.starts_with("bad-")) {
            EXPECT_TRUE(image.isEmpty());
        }
        if (!image.isEmpty()) {
            EXPECT_EQ(image.pixels.size(), static_cast<std::size_t>(image.width) *
                                               static_cast<std::size_t>(image.height));
        }
    }
    EXPECT_GT(seeds, 0) << "no seeds in " << KLANGLUPE_FUZZ_CORPUS;
}

} // namespace
} // namespace klanglupe

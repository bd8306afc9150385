// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/keytable.h"

#include <algorithm>
#include <string_view>

namespace klanglupe {
namespace {

// Each literal ends in its own "\0" so that a following digit never joins it to an octal escape.
constexpr char Texts[] =
    // Row 1: note names, the same twelve in both octaves.
    "c\0"
    "cis\0"
    "d\0"
    "dis\0"
    "e\0"
    "f\0"
    "fis\0"
    "g\0"
    "gis\0"
    "a\0"
    "ais\0"
    "h\0"
    "c\0"
    "cis\0"
    "d\0"
    "dis\0"
    "e\0"
    "f\0"
    "fis\0"
    "g\0"
    "gis\0"
    "a\0"
    "ais\0"
    "h\0"
    // Row 2: key names; the second octave is primed.
    "C\0"
    "Cis\0"
    "D\0"
    "Dis\0"
    "E\0"
    "F\0"
    "Fis\0"
    "G\0"
    "Gis\0"
    "A\0"
    "Ais\0"
    "H\0"
    "C'\0"
    "Cis'\0"
    "D'\0"
    "Dis'\0"
    "E'\0"
    "F'\0"
    "Fis'\0"
    "G'\0"
    "Gis'\0"
    "A'\0"
    "Ais'\0"
    "H'\0"
    // Row 3: key numbers.
    "1\0"
    "2\0"
    "3\0"
    "4\0"
    "5\0"
    "6\0"
    "7\0"
    "8\0"
    "9\0"
    "10\0"
    "11\0"
    "12\0"
    "13\0"
    "14\0"
    "15\0"
    "16\0"
    "17\0"
    "18\0"
    "19\0"
    "20\0"
    "21\0"
    "22\0"
    "23\0"
    "24\0"
    // Row 4: x of each key's mark.
    "23\0"
    "38\0"
    "57\0"
    "73\0"
    "95\0"
    "128\0"
    "144\0"
    "165\0"
    "180\0"
    "200\0"
    "215\0"
    "234\0"
    "270\0"
    "285\0"
    "306\0"
    "321\0"
    "341\0"
    "377\0"
    "391\0"
    "414\0"
    "426\0"
    "446\0"
    "460\0"
    "486\0"
    // Row 5: y of each key's mark, 450 on white keys and 400 on black ones.
    "450\0"
    "400\0"
    "450\0"
    "400\0"
    "450\0"
    "450\0"
    "400\0"
    "450\0"
    "400\0"
    "450\0"
    "400\0"
    "450\0"
    "450\0"
    "400\0"
    "450\0"
    "400\0"
    "450\0"
    "450\0"
    "400\0"
    "450\0"
    "400\0"
    "450\0"
    "400\0"
    "450\0";

// The literal adds its own terminating zero after the last text's.
static_assert(sizeof(Texts) == KeyTableDataSize + 1);
constexpr std::string_view Block{Texts, KeyTableDataSize};

// The loader walks the block text by text; these keep that walk inside it.
static_assert(static_cast<std::size_t>(std::ranges::count(Block, '\0')) == KeyTableTextCount);
static_assert(Block.back() == '\0');
static_assert(std::ranges::all_of(Block, [](char c) { return c >= 0; }), "plain 7-bit ASCII");

constexpr std::array<char, KeyTableDataSize> toArray(std::string_view block) {
    std::array<char, KeyTableDataSize> bytes{};
    std::ranges::copy(block, bytes.begin());
    return bytes;
}

} // namespace

constexpr std::array<char, KeyTableDataSize> KeyTableData = toArray(Block);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"
#include "harmony/key.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace klanglupe {

// Notes as the German list writes them: "es, g, b".
inline std::string germanList(std::span<const SpelledNote> notes) {
    std::string list;
    for (const SpelledNote note : notes) {
        list += (list.empty() ? "" : ", ") + noteName(note, NoteLanguage::German);
    }
    return list;
}

// The key a test names, as the German name writes it; fails the test for a name it cannot read.
inline Key keyNamed(std::string_view name) {
    const KeyParse parse = parseKey(name, NoteLanguage::German);
    EXPECT_TRUE(parse.key.has_value()) << name << ": " << parse.problem;
    return parse.key.value_or(Key{});
}

inline void PrintTo(const Key& key, std::ostream* os) {
    *os << keyName(key, NoteLanguage::German);
}

} // namespace klanglupe

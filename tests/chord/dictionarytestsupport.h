// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/dictionarychord.h"
#include "chord/spellednote.h"

#include <gtest/gtest.h>

#include <string_view>

namespace klanglupe::test {

// The kind's index by its German symbol; the tests name kinds as a user writes them.
inline ChordKindIndex kindWithSymbol(std::string_view symbol) {
    const ChordKindIndex index = kindIndexOfSymbol(symbol);
    if (index < 0) {
        ADD_FAILURE() << "no kind " << symbol;
        return 0;
    }
    return index;
}

// A German note name as a note; an impossible letter for a name that is none.
inline SpelledNote germanNote(std::string_view name) {
    return parseNoteName(name, NoteLanguage::German).value_or(SpelledNote{-1, 0});
}

inline DictionaryChord chordOf(std::string_view root, std::string_view kind, int inversion = 0) {
    return {germanNote(root), kindWithSymbol(kind), inversion};
}

} // namespace klanglupe::test

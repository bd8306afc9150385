// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/chordresult.h"
#include "chord/chordselection.h"
#include "chord/keytable.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klanglupe {

using test::RowName;

// The table every chord test reads, loaded once.
inline const KeyTable& table() {
    static const KeyTable loaded = loadKeyTable();
    return loaded;
}

// Carriage returns shown as "\r" so that a failing text reads on one line.
inline std::string visible(const std::string& text) {
    std::string shown;
    for (const char c : text) {
        shown += c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return shown;
}

inline void PrintTo(const ChordSelection& s, std::ostream* os) {
    *os << "{root " << s.root << (s.minor ? " minor" : " major") << (s.seventh ? " seventh" : "")
        << (s.majorSeventh ? " majorSeventh" : "") << " inversion " << s.inversion;
    // Left out when no kind is set, which keeps a selection made with the buttons short.
    if (s.dictionaryKind != NoDictionaryKind) {
        *os << " dictionary kind " << s.dictionaryKind;
    }
    *os << "}";
}

inline void PrintTo(const ChordResult& r, std::ostream* os) {
    *os << "{keys " << r.rootKey << ", " << r.thirdKey << ", " << r.fifthKey;
    // The seventh is printed only if hasSeventh is set, so a triad shows three keys.
    if (r.hasSeventh) {
        *os << ", " << r.seventhKey;
    }
    *os << " notes '" << visible(r.notesText) << "' name '" << visible(r.nameText) << "'}";
}

} // namespace klanglupe

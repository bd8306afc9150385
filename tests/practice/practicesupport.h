// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "practice/practicechoice.h"

#include <ostream>

namespace klanglupe {

// The default choice with one change, so that a table row says only what differs.
inline PracticeChoice changed(void (*change)(PracticeChoice&)) {
    PracticeChoice choice;
    change(choice);
    return choice;
}

// A named choice, for tables of choices.
struct ChoiceCase {
    const char* name;
    PracticeChoice choice;
};

inline void PrintTo(const ChoiceCase& row, std::ostream* os) {
    *os << row.name;
}

} // namespace klanglupe

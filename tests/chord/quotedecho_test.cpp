// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/quotedecho.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Tests how typed text is echoed inside quotes on one line. The rows pair raw input with the exact
// output and cover control characters, malformed UTF-8 and the cut at EchoLength.
struct EchoRow {
    std::string name;
    friend void PrintTo(const EchoRow& row, std::ostream* os) { *os << row.name; }
    std::string typed;
    std::string shown;
};

class QuotedEchoTest : public ::testing::TestWithParam<EchoRow> {};

TEST_P(QuotedEchoTest, ShowsTheTextOnOneShortLine) {
    EXPECT_EQ(quotedEcho(GetParam().typed), GetParam().shown);
}

const std::vector<EchoRow> echoRows{
    {"Plain", "Fis-moll", "'Fis-moll'"},
    {"Empty", "", "''"},
    {"UmlautsAndSignsAsTyped", "B°7 Ü", "'B°7 Ü'"},
    {"LineEndsAndTab", "C\r\n\t", "'C\\r\\n\\t'"},
    {"EscapeSequence", "\x1b[2J", "'\\x1b[2J'"},
    {"NulAndDelete", std::string("a\0b\x7f", 4), "'a\\x00b\\x7f'"},
    {"Backslash", "C\\n", "'C\\\\n'"},
    {"C1ControlInUtf8",
     "\xc2\x9b"
     "31m",
     "'\\u009b31m'"},
    {"LoneByteThatIsNoUtf8",
     "\x9b"
     "C",
     "'\\x9bC'"},
    {"TruncatedSequence", "C\xe2\x80", "'C\\xe2\\x80'"},
    {"OverlongNewline", "\xc0\x8a", "'\\xc0\\x8a'"},
    {"EncodedSurrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
    {"ExactlyTheLength", std::string(EchoLength, 'x'), "'" + std::string(EchoLength, 'x') + "'"},
    {"LongerIsCut", std::string(EchoLength + 1, 'x'), "'" + std::string(EchoLength, 'x') + "…'"},
    // The length counts characters, not bytes, and an escape as one.
    {"CutCountsCharacters", std::string(EchoLength, '\r') + "ü",
     "'" +
         [] {
             // Built in a loop because the string constructor used in the other rows repeats a
             // single character, and this escape is two characters long.
             std::string escapes;
             for (std::size_t i = 0; i < EchoLength; ++i) {
                 escapes += "\\r";
             }
             return escapes;
         }() +
         "…'"},
    {"WideCharactersKeptWhole", std::string(EchoLength - 1, 'x') + "üü",
     "'" + std::string(EchoLength - 1, 'x') + "ü…'"},
};

INSTANTIATE_TEST_SUITE_P(Rows, QuotedEchoTest, ::testing::ValuesIn(echoRows),
                         [](const auto& row) { return row.param.name; });

} // namespace
} // namespace klanglupe

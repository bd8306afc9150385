// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/decimalvalue.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace klanglupe {
namespace {

// Checks that decimalValue reads the number at the front of a text. Each row pairs a text with the
// expected 32-bit value, and the one parameterised test runs once per row. The rows cover signs,
// leading blanks, the character where reading stops, texts without a number, and numbers too large
// for the type.
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct DecimalCase {
    const char* name;
    std::string_view text;
    std::int32_t value;
};

void PrintTo(const DecimalCase& row, std::ostream* os) {
    *os << row.name;
}

// Numbers beyond 32 bits are expected modulo 2^32, read as signed: 4294967297 is 2^32 + 1 and
// gives 1. The zero byte row passes its length, 3, because a view made from the bare literal would
// end at that byte.
const DecimalCase Cases[] = {
    {"Plain", "450", 450},
    {"LeadingBlanksAndTab", "  \t38", 38},
    {"Negative", "-12", -12},
    {"ExplicitPlus", "+7", 7},
    {"StopsAtPoint", "12.5", 12},
    {"StopsAtLetters", "12px", 12},
    {"Empty", "", 0},
    {"LetterFirst", "x1", 0},
    {"BlankAfterSign", "- 5", 0},
    {"TwoSigns", "+-5", 0},
    {"SignOnly", "-", 0},
    {"BlanksOnly", " \t ", 0},
    {"NewlineIsNotSkipped", "\n5", 0},
    {"StopsAtZeroByte",
     std::string_view("3\0"
                      "9",
                      3),
     3},
    {"Largest", "2147483647", Max},
    {"Smallest", "-2147483648", Min},
    {"OneBeyondLargestWraps", "2147483648", Min},
    {"BeyondThirtyTwoBitsWraps", "4294967297", 1},
    {"NegativeBeyondThirtyTwoBitsWraps", "-4294967297", -1},
    {"ManyDigitsWrap", "99999999999999999999", 1661992959},
};

class DecimalValue : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalValue, ReadsTheLeadingNumber) {
    EXPECT_EQ(decimalValue(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, DecimalValue, ::testing::ValuesIn(Cases), RowName{});

} // namespace
} // namespace klanglupe

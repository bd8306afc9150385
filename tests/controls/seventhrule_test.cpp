// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/seventhrule.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace klanglupe {
namespace {

using Call = std::pair<gadget::GadgetNumber, bool>;

// Records the rule's calls in the order they arrive. Comparing whole vectors therefore also fails
// on an extra, missing or repeated call, not just on a wrong flag.
std::vector<Call> rulesCalls(bool seventhTicked) {
    std::vector<Call> calls;
    gadget::applySeventhRule(seventhTicked, [&calls](gadget::GadgetNumber number, bool enabled) {
        calls.emplace_back(number, enabled);
    });
    return calls;
}

TEST(SeventhRule, TickedSeptEnablesTheThirdInversionThenBothSevenths) {
    EXPECT_EQ(rulesCalls(true), (std::vector<Call>{{gadget::ThirdInversionButton, true},
                                                   {gadget::MinorSeventhOption, true},
                                                   {gadget::MajorSeventhOption, true}}));
}

// Only the flag differs from the ticked case: unticking must reach all three controls, because one
// left out would keep its enabled state from before.
TEST(SeventhRule, UntickedSeptDisablesTheSameThreeInTheSameOrder) {
    EXPECT_EQ(rulesCalls(false), (std::vector<Call>{{gadget::ThirdInversionButton, false},
                                                    {gadget::MinorSeventhOption, false},
                                                    {gadget::MajorSeventhOption, false}}));
}

} // namespace
} // namespace klanglupe

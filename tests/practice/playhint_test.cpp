// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/playhint.h"

#include <gtest/gtest.h>

#include <string>

namespace klanglupe {
namespace {

// The hint says every way the learner's chosen settings judge a played answer, and no other.
TEST(PlayHint, SaysWhenAPlayedAnswerIsJudged) {
    // Prüfen and Return are in every variant. The last way listed is joined with "oder" and those
    // before it with commas, so adding the pedal or the holding time also changes the text in
    // front of it.
    const std::string start = "Tasten anklicken oder auf dem MIDI-Keyboard spielen, dann ";
    EXPECT_EQ(playHintText(false, std::nullopt), start + "Prüfen oder Return.");
    EXPECT_EQ(playHintText(true, std::nullopt), start + "Prüfen, Return oder Haltepedal.");
    EXPECT_EQ(playHintText(false, 1000), start + "Prüfen, Return oder 1\u00A0s still halten.");
    EXPECT_EQ(playHintText(true, 1500),
              start + "Prüfen, Return, Haltepedal oder 1,5\u00A0s still halten.");
}

TEST(PlayHint, SecondsAsASentenceSaysThem) {
    // Milliseconds are rounded to tenths and a zero after the comma is dropped, so 2960 becomes
    // 3,0 and reads "3". A negative time reads as zero.
    for (const auto& [ms, text] : {std::pair{1000, "1\u00A0s"},
                                   {1500, "1,5\u00A0s"},
                                   {300, "0,3\u00A0s"},
                                   {2960, "3\u00A0s"},
                                   {5000, "5\u00A0s"},
                                   {-4, "0\u00A0s"}}) {
        EXPECT_EQ(secondsText(ms), text) << ms;
    }
}

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/playhint.h"

#include <gtest/gtest.h>

namespace klanglupe {
namespace {

// The hint says every way the learner's chosen settings judge a played answer, and no other.
TEST(PlayHint, SaysWhenAPlayedAnswerIsJudged) {
    EXPECT_EQ(playHintText(false, std::nullopt),
              "Tasten anklicken oder auf dem MIDI-Keyboard spielen, dann Prüfen oder Return.");
    EXPECT_EQ(playHintText(true, std::nullopt),
              "Tasten anklicken oder auf dem MIDI-Keyboard spielen, dann Prüfen oder Return (auf "
              "dem Keyboard auch das Haltepedal).");
    EXPECT_EQ(playHintText(false, 1000),
              "Tasten anklicken oder auf dem MIDI-Keyboard spielen, dann Prüfen oder Return. "
              "Gespielte Tasten, 1 s still gehalten, werden geprüft.");
}

TEST(PlayHint, SecondsAsASentenceSaysThem) {
    for (const auto& [ms, text] : {std::pair{1000, "1 s"},
                                   {1500, "1,5 s"},
                                   {300, "0,3 s"},
                                   {2960, "3 s"},
                                   {5000, "5 s"},
                                   {-4, "0 s"}}) {
        EXPECT_EQ(secondsText(ms), text) << ms;
    }
}

} // namespace
} // namespace klanglupe

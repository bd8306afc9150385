// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/keyquestions.h"

#include <gtest/gtest.h>

#include <string>

namespace klanglupe {
namespace {

// Checks that the text of a key card, the chords and cadences of a key, and the scores kept for it
// agree with one another. keyCardName writes a key and a number as text such as "Es-Dur 0", and
// parseKeyCard must turn it back into the same pair. Two decks then record answers under such
// texts, one for cadences and one for degrees, and scoresByKey sorts both by key.
TEST(KeyCards, NamesReadBackAndOtherTextsAreNone) {
    for (const Key& key : everyKey()) {
        for (int number = 0; number < DegreeCount; ++number) {
            EXPECT_EQ(parseKeyCard(keyCardName({key, number}), DegreeCount),
                      (KeyCard{key, number}));
        }
    }
    // The limit passed in is exclusive: "Es-Dur 9" and "Es-Dur 12" are well formed but too high
    // for CadenceCount. Letter case counts too, so "es-dur 0" is no card.
    for (const char* text : {"", "Es-Dur", "Es-Dur 4x", "Es-Dur 9", "Es-Dur -1", "Gis-Dur 0",
                             "es-dur 0", "Es-Dur 12"}) {
        EXPECT_EQ(parseKeyCard(text, CadenceCount), std::nullopt) << text;
    }
    EXPECT_EQ(keyCardNames(KeyFamily::Minor, {0}).front(), "as-Moll 0");
    // Two numbers for each of 15 major keys make 30 cards.
    EXPECT_EQ(keyCardNames(KeyFamily::Major, {0, 1}).size(), 30U);
}

TEST(KeyQuestions, CadencesAndDegreesAreTheKeysOwn) {
    const Key esDur{{2, -1}, Mode::Major};
    const Key cMoll{{0, 0}, Mode::Minor};
    EXPECT_EQ(cadenceFunctions(esDur, 0), "T\u2013S\u2013D\u2013T");
    EXPECT_EQ(cadenceFunctions(cMoll, 1), "t\u2013s\u2013D7\u2013t");
    // CadenceCount is one past the last cadence, and asking for it yields an empty result.
    EXPECT_TRUE(keyCadence(esDur, CadenceCount, Lage::Terz).empty());
    EXPECT_EQ(degreeChord(esDur, 1).function, "Sp");
    // In minor the dominant is harmonic minor's: G major in c-Moll.
    EXPECT_EQ(keyChordSymbol(degreeChord(cMoll, 4), NoteLanguage::German), "G");
    EXPECT_EQ(degreeNumeral(6), "VII");
}

TEST(KeyQuestions, ScoresAreCountedPerKey) {
    KeyDeck cadences;
    cadences.record("Es-Dur 0", true);
    cadences.record("Es-Dur 2", false);
    // This text names no key, so it must add to no score; the zero sums checked below would show
    // it.
    cadences.record("not a card of any key", true);
    KeyDeck degrees;
    degrees.record("Es-Dur 4", true);
    degrees.record("a-Moll 1", false);
    const std::vector<KeyScore> scores = scoresByKey(cadences, degrees);
    ASSERT_EQ(scores.size(), everyKey().size());
    for (const KeyScore& score : scores) {
        const std::string name = keyName(score.key, NoteLanguage::German);
        if (name == "Es-Dur") {
            EXPECT_EQ(score.cadencesAsked, 2);
            EXPECT_EQ(score.cadencesRight, 1);
            EXPECT_EQ(score.degreesAsked, 1);
            EXPECT_EQ(score.degreesRight, 1);
        } else if (name == "a-Moll") {
            EXPECT_EQ(score.degreesAsked, 1);
            EXPECT_EQ(score.degreesRight, 0);
        } else {
            EXPECT_EQ(score.cadencesAsked + score.degreesAsked, 0) << name;
        }
    }
}

} // namespace
} // namespace klanglupe

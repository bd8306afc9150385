// SPDX-License-Identifier: GPL-3.0-or-later
#include "keypractice/cadencejudge.h"
#include "keypractice/keyquestions.h"

#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace klanglupe {
namespace {

constexpr std::array Lagen{Lage::Terz, Lage::Quint, Lage::Oktav};

std::vector<int> shifted(std::vector<int> notes, int rightHandShift) {
    for (std::size_t i = 1; i < notes.size(); ++i) {
        notes[i] += rightHandShift;
    }
    return notes;
}

// Every taught cadence in every key and Lage, played as the cadence voices it, is right chord
// by chord; so it is with the right hand an octave higher and the bass an octave lower, and with
// the keys given in any order.
TEST(CadenceJudge, EveryCadenceInEveryKeyAndLagePlayedAsVoicedIsRight) {
    int judged = 0;
    for (const Key& key : everyKey()) {
        for (int cadence = 0; cadence < CadenceCount; ++cadence) {
            for (const Lage lage : Lagen) {
                const std::vector<CadenceChord> chords = keyCadence(key, cadence, lage);
                ASSERT_EQ(chords.size(), 4U) << keyCardName({key, cadence});
                for (const int shift : {0, 12}) {
                    std::vector<int> before;
                    for (std::size_t step = 0; step < chords.size(); ++step) {
                        std::vector<int> played = shifted(cadenceChordNotes(chords[step]), shift);
                        played[0] -= shift;
                        std::reverse(played.begin(), played.end());
                        const CadenceChordVerdict verdict =
                            judgeCadenceChord(chords, step, played, before);
                        EXPECT_TRUE(verdict.right())
                            << keyCardName({key, cadence}) << " " << lageName(lage) << " step "
                            << step << ": " << verdict.text;
                        EXPECT_EQ(verdict.text, "richtig");
                        before = played;
                        ++judged;
                    }
                }
            }
        }
    }
    EXPECT_EQ(judged, 30 * 4 * 3 * 2 * 4);
}

// C-Dur T S D T in Oktavlage: C | e g c', F | f a c', G | d g h, C | e g c'.
struct FaultRow {
    std::string name;
    std::size_t step;
    std::vector<int> played;
    std::vector<int> before;
    bool chordRight;
    bool bassRight;
    bool voicingRight;
    std::string text;
};

class CadenceFaults : public ::testing::TestWithParam<FaultRow> {};

TEST_P(CadenceFaults, AreNamed) {
    const FaultRow& row = GetParam();
    const std::vector<CadenceChord> chords = keyCadence(Key{{0, 0}, Mode::Major}, 0, Lage::Oktav);
    const CadenceChordVerdict verdict = judgeCadenceChord(chords, row.step, row.played, row.before);
    EXPECT_EQ(verdict.chordRight, row.chordRight);
    EXPECT_EQ(verdict.bassRight, row.bassRight);
    EXPECT_EQ(verdict.voicingRight, row.voicingRight);
    EXPECT_FALSE(verdict.right());
    EXPECT_EQ(verdict.text, row.text);
}

INSTANTIATE_TEST_SUITE_P(
    CDurOktavlage, CadenceFaults,
    ::testing::Values(
        // F minor for F major: as for a.
        FaultRow{"WrongChord",
                 1,
                 {41, 53, 56, 60},
                 {36, 52, 55, 60},
                 false,
                 true,
                 false,
                 "zu viel: gis; es fehlt: a; rechte Hand eng: f, a, c'"},
        // The subdominant with f on top: c' held, but not the voicing asked.
        FaultRow{"WrongVoicing",
                 1,
                 {41, 57, 60, 65},
                 {36, 52, 55, 60},
                 true,
                 true,
                 false,
                 "rechte Hand eng: f, a, c'"},
        // The right voicing an octave higher than the tonic before it: the common c moved.
        FaultRow{"CommonToneMovedAnOctave",
                 1,
                 {41, 65, 69, 72},
                 {36, 52, 55, 60},
                 true,
                 true,
                 true,
                 "der Grundton c bleibt liegen"},
        FaultRow{"ShapeRightButTheCommonToneLeft",
                 3,
                 {36, 64, 67, 72},
                 {43, 50, 55, 59},
                 true,
                 true,
                 true,
                 "der Grundton g bleibt liegen"},
        FaultRow{"ThirdInTheBass",
                 0,
                 {40, 52, 55, 60},
                 {},
                 true,
                 false,
                 true,
                 "in den Bass gehört der Grundton c"},
        FaultRow{"RightHandAlone",
                 0,
                 {52, 55, 60},
                 {},
                 true,
                 false,
                 false,
                 "in den Bass gehört der Grundton c; rechte Hand eng: e, g, c'"},
        FaultRow{"NothingPlayed", 2, {}, {41, 53, 57, 60}, false, false, false, "nichts gespielt"},
        FaultRow{"BeyondTheCadence",
                 4,
                 {36, 52, 55, 60},
                 {},
                 false,
                 false,
                 false,
                 "die Kadenz hat keinen Akkord mehr"}),
    test::RowName());

} // namespace
} // namespace klanglupe

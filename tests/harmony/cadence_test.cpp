// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/cadence.h"

#include "tests/harmony/harmonytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Checks how a progression such as "T S D T" is read in a key and voiced as one bass note and
// three right-hand voices. Each progression goes through parseSteps and then voiceCadence. A sweep
// over every key turns the result into MIDI pitches, packs neighbouring chords into a Transition
// and holds it against the voice-leading rules, with an exhaustive search as the reference for the
// shortest movement. Tables then compare the voicings and the parsed steps with fixed text, which
// also covers what the parser says about steps it cannot read.
constexpr std::array AllLagen{Lage::Terz, Lage::Quint, Lage::Oktav};

// Only labels failure messages; any value other than Terz and Quint is written as Oktavlage.
std::string lageName(Lage lage) {
    return lage == Lage::Terz ? "Terzlage" : lage == Lage::Quint ? "Quintlage" : "Oktavlage";
}

// The distance upwards from low to high in semitones, octaves dropped, so a unison and an octave
// both give 0 and a twelfth gives 7 like a fifth.
int interval(int low, int high) {
    // The % of a negative number is not positive in C++, hence the added 12: from 60 to 55 the
    // difference is -5, which becomes 7 and not -5.
    return ((high - low) % 12 + 12) % 12;
}

// Whether the voice moves in parallel fifths or octaves with the bass.
bool parallelToTheBass(int bassFrom, int bassTo, int from, int to) {
    // Only the interval before and after counts, not the direction: bass 36 to 38 with a voice
    // going 55 to 57 is 7 both times and so parallel. If either the bass or the voice stays where
    // it is, nothing moves in parallel and the result is false.
    const int before = interval(bassFrom, from);
    return (before == 0 || before == 7) && before == interval(bassTo, to) && bassFrom != bassTo &&
           from != to;
}

// One chord change in MIDI pitches. Index v means the same voice in from and to, counted from the
// lowest, so the two arrays can be compared element by element.
struct Transition {
    std::array<int, RightHandVoices> from;
    std::array<int, RightHandVoices> to;
    int bassFrom;
    int bassTo;
};

// A tone counts as common when its pitch class occurs anywhere in the next chord, and then the
// voice that had it must keep the very same pitch; a leap to another octave of that tone fails.
// From 55 60 64 to 57 60 65 only the c is common and stays at 60, so the step passes.
bool holdsCommonTones(const Transition& step) {
    for (std::size_t v = 0; v < step.from.size(); ++v) {
        const bool common = std::any_of(step.to.begin(), step.to.end(), [&](int pitch) {
            return interval(pitch, step.from[v]) == 0;
        });
        if (common && step.to[v] != step.from[v]) {
            return false;
        }
    }
    return true;
}

// The strict comparisons rule out two voices on one pitch as well as crossed voices, and the outer
// voices may be at most 11 semitones apart.
bool isClose(const std::array<int, RightHandVoices>& pitches) {
    return pitches[0] < pitches[1] && pitches[1] < pitches[2] && pitches[2] - pitches[0] < 12;
}

// The semitones of all voices added up, whichever way they go: 55 60 64 to 57 60 65 gives 2 + 0 +
// 1 = 3.
int movement(const Transition& step) {
    int sum = 0;
    for (std::size_t v = 0; v < step.from.size(); ++v) {
        sum += std::abs(step.to[v] - step.from[v]);
    }
    return sum;
}

int parallels(const Transition& step) {
    int count = 0;
    for (std::size_t v = 0; v < step.from.size(); ++v) {
        count += parallelToTheBass(step.bassFrom, step.bassTo, step.from[v], step.to[v]) ? 1 : 0;
    }
    return count;
}

// The least movement of any close-position voicing of the next chord's tones (each voice on
// one of them within an octave of where it was) that holds the common tones and moves in no
// parallel fifths or octaves with the bass: every such voicing, tried.
int leastMovement(const Transition& step, const std::array<int, RightHandVoices>& tones) {
    // Larger than any candidate's sum, which is at most 3 * 11 = 33, so it comes back only when no
    // voicing meets the conditions.
    int least = 1000;
    // order[v] is the index of the tone that voice v takes. It has to start sorted, because
    // next_permutation stops after the last arrangement in sorted order and would otherwise skip
    // some of the six.
    std::array<int, RightHandVoices> order{0, 1, 2};
    do {
        // The counter is read as three base-3 digits, one option per voice: 5 gives voice 0 option
        // 2, voice 1 option 1 and voice 2 option 0.
        for (int octaves = 0; octaves < 27; ++octaves) {
            Transition candidate = step;
            int choice = octaves;
            bool possible = true;
            for (std::size_t v = 0; v < step.from.size(); ++v) {
                const int tone = tones[static_cast<std::size_t>(order[v])];
                // Only the tone's pitch class matters here. From 64 to an f (5) up is 1, so the
                // options are 65, 53 and 77; the last is 13 away and is dropped by the limit of
                // less than an octave.
                const int up = interval(step.from[v], tone);
                const int options[3] = {step.from[v] + up, step.from[v] + up - 12,
                                        step.from[v] + up + 12};
                candidate.to[v] = options[choice % 3];
                choice /= 3;
                possible = possible && std::abs(candidate.to[v] - step.from[v]) < 12;
            }
            // The candidate takes each of the three tones once, so holdsCommonTones sees the whole
            // next chord and not part of it.
            if (possible && isClose(candidate.to) && holdsCommonTones(candidate) &&
                parallels(candidate) == 0) {
                least = std::min(least, movement(candidate));
            }
        }
    } while (std::next_permutation(order.begin(), order.end()));
    return least;
}

// Keeps the order of rightHand, lowest voice first and the top voice at index 2, which isClose and
// the comparison voice by voice depend on.
std::array<int, RightHandVoices> pitchesOf(const CadenceChord& chord) {
    return {midiNote(chord.rightHand[0]), midiNote(chord.rightHand[1]),
            midiNote(chord.rightHand[2])};
}

// Every taught cadence in every key and Lage: the bass is the root in the great octave; the
// right hand plays the chord's tones in close position, the first chord with the Lage's tone on
// top; from chord to chord the common tones stay in their voices, no voice moves in parallel
// fifths or octaves with the bass, and the voices move no further than the least any such voicing
// needs, no voice further than a third.
TEST(CadenceVoiceLeading, FollowsTheRuleInEveryKeyCadenceAndLage) {
    int cadences = 0;
    for (const Key& key : everyKey()) {
        // The taught progressions are the same for each key, while the default one is asked for
        // key by key.
        std::vector<std::string_view> progressions(TaughtCadences.begin(), TaughtCadences.end());
        progressions.push_back(defaultSteps(key));
        for (const std::string_view steps : progressions) {
            const StepsParse parse = parseSteps(steps, key, NoteLanguage::German);
            ASSERT_TRUE(parse.problem.empty()) << parse.problem;
            for (const Lage lage : AllLagen) {
                const std::vector<CadenceChord> cadence = voiceCadence(parse.chords, lage);
                const std::string where = keyName(key, NoteLanguage::German) + " " +
                                          std::string(steps) + " " + lageName(lage);
                // An assertion and not an expectation, since voiceCadence gives an empty list for
                // a progression it cannot voice, and the final count should not hide that.
                ASSERT_EQ(cadence.size(), parse.chords.size()) << where;
                ++cadences;
                for (std::size_t i = 0; i < cadence.size(); ++i) {
                    const CadenceChord& chord = cadence[i];
                    const std::string at = where + ", chord " + std::to_string(i + 1);
                    EXPECT_EQ(chord.bass.note, chord.chord.root) << at;
                    EXPECT_EQ(chord.bass.octave, 2) << at;
                    EXPECT_EQ(chord.bass.staff, Staff::Bass) << at;
                    const std::array<int, RightHandVoices> pitches = pitchesOf(chord);
                    EXPECT_TRUE(isClose(pitches)) << at;
                    EXPECT_GT(pitches[0], midiNote(chord.bass)) << at;
                    // Collects spelled notes and not pitches, so a his written as c would be
                    // reported although it sounds the same.
                    std::array<SpelledNote, RightHandVoices> written{};
                    for (std::size_t v = 0; v < written.size(); ++v) {
                        written[v] = chord.rightHand[v].note;
                        EXPECT_EQ(chord.rightHand[v].staff, Staff::Treble) << at;
                    }
                    // Three voices cannot play all four tones of a seventh chord, so the expected
                    // tones come from rightHandTones: G7 in the rows below sounds as g h f',
                    // without its d.
                    std::array<SpelledNote, RightHandVoices> tones = rightHandTones(chord.chord);
                    for (const SpelledNote tone : tones) {
                        EXPECT_NE(std::find(written.begin(), written.end(), tone), written.end())
                            << at << " lacks " << noteName(tone, {});
                    }
                    if (i == 0) {
                        // The chord's notes are stacked from the root, so index 1 is the third and
                        // index 2 the fifth. For C-Dur in Terzlage the top note must be e'.
                        const SpelledNote top = lage == Lage::Terz    ? chord.chord.notes()[1]
                                                : lage == Lage::Quint ? chord.chord.notes()[2]
                                                                      : chord.chord.root;
                        EXPECT_EQ(chord.rightHand[2].note, top) << at;
                        EXPECT_EQ(chord.rightHand[2].octave, 4) << at;
                        // The first chord has no chord before it, and cadence[i - 1] would be out
                        // of range.
                        continue;
                    }
                    const Transition step{pitchesOf(cadence[i - 1]), pitches,
                                          midiNote(cadence[i - 1].bass), midiNote(chord.bass)};
                    EXPECT_TRUE(holdsCommonTones(step)) << at;
                    EXPECT_EQ(parallels(step), 0) << at;
                    std::array<int, RightHandVoices> tonePitches{};
                    for (std::size_t t = 0; t < tones.size(); ++t) {
                        tonePitches[t] = pitchClass(tones[t]);
                    }
                    // The step itself is among the voicings the search tries once it keeps the
                    // rules checked above, so equality means that no allowed voicing moves less.
                    EXPECT_EQ(movement(step), leastMovement(step, tonePitches)) << at;
                    for (std::size_t v = 0; v < pitches.size(); ++v) {
                        // Four semitones are a major third. The sum alone would not show one voice
                        // leaping while the others rest.
                        EXPECT_LE(std::abs(step.to[v] - step.from[v]), 4) << at;
                    }
                }
            }
        }
    }
    // Thirty keys, five progressions (the taught ones and the key's default) and three Lagen make
    // 450; the count fails if a loop runs over too little.
    EXPECT_EQ(cadences, 30 * 5 * 3);
}

// Writes the bass, a bar and the right hand from the bottom up, as in "C | g c' e'; ". The
// separator also follows the last chord, so the expected text in the rows ends with a blank.
std::string written(const std::vector<CadenceChord>& cadence) {
    std::string text;
    for (const CadenceChord& chord : cadence) {
        text += helmholtzName(chord.bass, NoteLanguage::German) + " |";
        for (const StaffPitch& pitch : chord.rightHand) {
            text += " " + helmholtzName(pitch, NoteLanguage::German);
        }
        text += "; ";
    }
    return text;
}

// PrintTo is found by argument-dependent lookup, so GoogleTest prints a row's name in place of its
// raw bytes.
struct CadenceRow {
    std::string name;
    friend void PrintTo(const CadenceRow& row, std::ostream* os) { *os << row.name; }
    std::string key;
    std::string steps;
    Lage lage;
    std::string cadence;
};

class CadenceTest : public ::testing::TestWithParam<CadenceRow> {};

TEST_P(CadenceTest, IsPlayedAsTheLessonPlaysIt) {
    const CadenceRow& row = GetParam();
    const Key key = keyNamed(row.key);
    const StepsParse parse = parseSteps(row.steps, key, NoteLanguage::German);
    ASSERT_TRUE(parse.problem.empty()) << parse.problem;
    EXPECT_EQ(written(voiceCadence(parse.chords, row.lage)), row.cadence);
}

// In TSpDTFromTheTonic the shorter way up from g c' e' to a d' f' costs 2 + 2 + 1 = 5, but over
// the bass C to D it makes a parallel fifth (g to a) and octave (c' to d'). The expected f a d'
// goes down instead and costs 2 + 3 + 2 = 7.
const std::vector<CadenceRow> cadenceRows{
    {"OktavlageEsDur", "Es-Dur", "T S D T", Lage::Oktav,
     "Es | g b es'; As | as c' es'; B | f b d'; Es | g b es'; "},
    {"TerzlageWithD7", "C-Dur", "T S D7 T", Lage::Terz,
     "C | g c' e'; F | a c' f'; G | g h f'; C | g c' e'; "},
    {"OktavlageD7KeepsTheSeventhsTone", "C-Dur", "T S D7 T", Lage::Oktav,
     "C | e g c'; F | f a c'; G | f g h; C | e g c'; "},
    {"IIVIAgainstTheBass", "C-Dur", "II V I", Lage::Quint,
     "D | d' f' a'; G | d' g' h'; C | e' g' c''; "},
    {"TSpDTFromTheTonic", "C-Dur", "T Sp D T", Lage::Terz,
     "C | g c' e'; D | f a d'; G | g h d'; C | g c' e'; "},
    {"IVIIVV", "G-Dur", "I VI IV V", Lage::Quint,
     "G | g h d'; E | g h e'; C | g c' e'; D | fis a d'; "},
    {"MinorHarmonicDominant", "c-Moll", "t s D t", Lage::Quint,
     "C | c' es' g'; F | c' f' as'; G | h d' g'; C | c' es' g'; "},
    {"SevenSharps", "Cis-Dur", "T S D T", Lage::Terz,
     "Cis | gis cis' eis'; Fis | ais cis' fis'; Gis | gis his dis'; Cis | gis cis' eis'; "},
};

INSTANTIATE_TEST_SUITE_P(Cadences, CadenceTest, ::testing::ValuesIn(cadenceRows), test::RowName{});

struct StepsRow {
    std::string name;
    friend void PrintTo(const StepsRow& row, std::ostream* os) { *os << row.name; }
    std::string key;
    std::string steps;
    std::string chordsOrProblem; // the chords' symbols and Funktionen, or the problem
};

class StepsTest : public ::testing::TestWithParam<StepsRow> {};

TEST_P(StepsTest, ReadsFunktionenOrStufenOrNamesTheWrongStep) {
    const StepsRow& row = GetParam();
    const StepsParse parse = parseSteps(row.steps, keyNamed(row.key), NoteLanguage::German);
    std::string chords;
    for (const KeyChord& chord : parse.chords) {
        chords += (chords.empty() ? "" : " ") + keyChordSymbol(chord, NoteLanguage::German) + "(" +
                  chord.function + ")";
    }
    // A problem takes precedence over any chords read, so a row for a wrong step has to match the
    // whole message.
    EXPECT_EQ(parse.problem.empty() ? chords : parse.problem, row.chordsOrProblem);
}

// Blanks, commas, hyphens and printed dashes all separate steps. Stufen are read in either case,
// but for Funktionen the case carries the mode: "T" is refused in c-Moll, where the tonic is "t".
// V in minor gives the major dominant, E in a-Moll, while the minor one has to be asked for as
// "d".
const std::vector<StepsRow> stepsRows{
    {"Funktionen", "C-Dur", "T S D7 T", "C(T) F(S) G7(D7) C(T)"},
    {"Stufen", "Es-Dur", "II V I", "Fm(Sp) B(D) Es(T)"},
    {"StufenInEitherCaseWithSevenths", "C-Dur", "ii-V7-I", "Dm(Sp) G7(D7) C(T)"},
    {"PrintedDashes", "C-Dur", "T\u2013Sp\u2013D\u2013T", "C(T) Dm(Sp) G(D) C(T)"},
    {"EitherNameOfDpTg", "C-Dur", "Dp, Tg", "Em(Dp/Tg) Em(Dp/Tg)"},
    {"Doppeldominante", "C-Dur", "T DD D T", "C(T) D(DD) G(D) C(T)"},
    {"MinorFunktionen", "c-Moll", "t s d D7 t", "Cm(t) Fm(s) Gm(d) G7(D7) Cm(t)"},
    {"MinorStufeVIsTheMajorDominant", "a-Moll", "I IV V I", "Am(t) Dm(s) E(D) Am(t)"},
    {"MinorParallels", "a-Moll", "tP sP dP", "C(tP) F(sP/tG) G(dP)"},
    {"UnknownStep", "C-Dur", "T X D", "'X' ist keine Stufe und keine Funktion von C-Dur"},
    {"MajorFunctionInMinor", "c-Moll", "T S D T",
     "'T' ist keine Stufe und keine Funktion von "
     "c-Moll"},
    {"NoSuchStufe", "C-Dur", "I VIII", "'VIII' ist keine Stufe und keine Funktion von C-Dur"},
    {"NoSteps", "C-Dur", " , ", "keine Schritte angegeben"},
};

INSTANTIATE_TEST_SUITE_P(Cadences, StepsTest, ::testing::ValuesIn(stepsRows), test::RowName{});

// The steps themselves parse without a problem; it is voiceCadence that answers with an empty
// list, for a seventh chord at the start as for no chords at all. A caller has to check for that
// before it takes the first chord.
TEST(CadenceVoiceLeading, NeedsATriadFirst) {
    const StepsParse parse = parseSteps("D7 T", keyNamed("C-Dur"), NoteLanguage::German);
    ASSERT_TRUE(parse.problem.empty());
    EXPECT_TRUE(voiceCadence(parse.chords, Lage::Terz).empty());
    EXPECT_TRUE(voiceCadence({}, Lage::Terz).empty());
}

// The ending "lage" may be left out, but it is no name by itself, and an unknown or empty name
// gives nullopt.
TEST(Lagen, ReadTheirNamesInEitherCase) {
    EXPECT_EQ(parseLage("terz"), Lage::Terz);
    EXPECT_EQ(parseLage("Quintlage"), Lage::Quint);
    EXPECT_EQ(parseLage("OKTAV"), Lage::Oktav);
    EXPECT_EQ(parseLage("sext"), std::nullopt);
    EXPECT_EQ(parseLage("lage"), std::nullopt);
    EXPECT_EQ(parseLage(""), std::nullopt);
}

} // namespace
} // namespace klanglupe

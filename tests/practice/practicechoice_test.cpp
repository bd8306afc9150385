// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/practicechoice.h"

#include "chord/everychordselection.h"
#include "practice/choicestorage.h"
#include "tests/chord/testsupport.h"
#include "tests/practice/practicesupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <set>
#include <tuple>
#include <vector>

namespace klanglupe {

// Found by GoogleTest through the type's namespace.
void PrintTo(ChoiceProblem problem, std::ostream* os) {
    *os << "ChoiceProblem " << static_cast<int>(problem);
}

namespace {

// Despite the parameter names, first stands for inversion 0, the root position, and fourth for
// inversion 3, which only seventh chords have. Triads stay on by default, so sevenths decides
// whether the last switch can yield a chord.
PracticeChoice onlyInversions(bool first, bool second, bool third, bool fourth, bool sevenths) {
    PracticeChoice choice;
    choice.inversions = {first, second, third, fourth};
    choice.sevenths = sevenths;
    return choice;
}

struct ProblemCase {
    const char* name;
    PracticeChoice choice;
    ChoiceProblem expected;
};

void PrintTo(const ProblemCase& row, std::ostream* os) {
    *os << row.name;
}

// The rows start from the default choice, which has major, minor and triads on and both seventh
// kinds off; that is why clearing triads alone leaves no kind. Inversion 3 alone is a problem for
// triads but not once sevenths are on. When several things are wrong the chords are reported
// before the round length, as the last row shows with no kind and a length of -1.
const ProblemCase ProblemCases[] = {
    {"DefaultChoice", PracticeChoice{}, ChoiceProblem::None},
    {"OnlyMoll", changed([](PracticeChoice& c) { c.major = false; }), ChoiceProblem::None},
    {"NeitherDurNorMoll", changed([](PracticeChoice& c) {
         c.major = false;
         c.minor = false;
     }),
     ChoiceProblem::NoQualityChosen},
    {"NoKind", changed([](PracticeChoice& c) { c.triads = false; }), ChoiceProblem::NoKindChosen},
    {"OnlyMaj7", changed([](PracticeChoice& c) {
         c.triads = false;
         c.majorSevenths = true;
     }),
     ChoiceProblem::None},
    {"NoInversion", onlyInversions(false, false, false, false, true),
     ChoiceProblem::NoInversionChosen},
    {"ThirdInversionOfTriadsOnly", onlyInversions(false, false, false, true, false),
     ChoiceProblem::ThirdInversionOnly},
    {"ThirdInversionOfSeventhsOnly", onlyInversions(false, false, false, true, true),
     ChoiceProblem::None},
    {"SecondInversionOnly", onlyInversions(false, false, true, false, false), ChoiceProblem::None},
    {"RoundOfSeven", changed([](PracticeChoice& c) { c.roundLength = 7; }),
     ChoiceProblem::RoundLengthNotOffered},
    {"RoundOfNone", changed([](PracticeChoice& c) { c.roundLength = 0; }),
     ChoiceProblem::RoundLengthNotOffered},
    {"NoChordBeforeBadLength", changed([](PracticeChoice& c) {
         c.triads = false;
         c.roundLength = -1;
     }),
     ChoiceProblem::NoKindChosen},
};

class Choice : public ::testing::TestWithParam<ProblemCase> {};

TEST_P(Choice, ReportsItsFirstProblem) {
    EXPECT_EQ(checkChoice(GetParam().choice), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Problems, Choice, ::testing::ValuesIn(ProblemCases), RowName{});

// Every combination of the choice's switches: 2 root sets, 4 qualities, 8 kinds, 16 inversions.
std::vector<PracticeChoice> everyChoice() {
    std::vector<PracticeChoice> choices;
    // Ten switches give 2 * 4 * 8 * 16 = 1024 choices. Each bit drives one switch, so no
    // combination is left out or repeated. The round length keeps its default, which the
    // comparison with checkChoice further down relies on.
    for (unsigned bits = 0; bits < (1u << 10); ++bits) {
        const auto on = [bits](unsigned bit) { return ((bits >> bit) & 1u) != 0; };
        PracticeChoice choice;
        choice.roots = on(0) ? RootSet::WhiteKeys : RootSet::All;
        choice.major = on(1);
        choice.minor = on(2);
        choice.triads = on(3);
        choice.sevenths = on(4);
        choice.majorSevenths = on(5);
        choice.inversions = {on(6), on(7), on(8), on(9)};
        choices.push_back(choice);
    }
    return choices;
}

// The number of chords a choice allows, counted the other way round: roots times qualities
// times the inversions each chosen kind has.
std::size_t expectedCount(const PracticeChoice& c) {
    // An octave has twelve roots, seven of them on white keys.
    const std::size_t roots = c.roots == RootSet::All ? 12 : 7;
    const std::size_t qualities = std::size_t{c.major} + std::size_t{c.minor};
    std::size_t triadInversions = 0;
    std::size_t seventhInversions = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The condition groups as (i < 3 && inversions[i]), so the switch for inversion 3 adds
        // nothing to the triads and one to the sevenths.
        triadInversions += i < 3 && c.inversions[i] ? 1u : 0u;
        seventhInversions += c.inversions[i] ? 1u : 0u;
    }
    const std::size_t perQuality = (c.triads ? triadInversions : 0) +
                                   (c.sevenths ? seventhInversions : 0) +
                                   (c.majorSevenths ? seventhInversions : 0);
    // With white keys, both qualities, triads and sevenths, and all inversions on, this gives 7 *
    // 2 * (3 + 4) = 98. A zero in any factor means that no chord is allowed.
    return roots * qualities * perQuality;
}

TEST(AllowedChords, AreCountedAndDistinctForEveryChoice) {
    for (const PracticeChoice& choice : everyChoice()) {
        const std::vector<ChordSelection> allowed = allowedChords(choice);
        // The trace adds the serialized choice to a failure; without it, one failing choice among
        // 1024 could not be told from the others.
        SCOPED_TRACE(serializeChoice(choice));
        EXPECT_EQ(allowed.size(), expectedCount(choice));
        // Tuples bring their own ordering, which the set needs. A chord listed twice would
        // collapse into one entry, so a set smaller than the list reveals duplicates that the
        // count alone could hide behind a missing chord.
        const std::set<std::tuple<int, bool, bool, bool, int>> distinct = [&] {
            std::set<std::tuple<int, bool, bool, bool, int>> keys;
            for (const ChordSelection& s : allowed) {
                keys.insert({s.root, s.minor, s.seventh, s.majorSeventh, s.inversion});
            }
            return keys;
        }();
        EXPECT_EQ(distinct.size(), allowed.size());
        // The window disables "start" exactly when no chord could be asked.
        const ChoiceProblem problem = checkChoice(choice);
        // This holds in both directions: a choice with a problem allows nothing, and one without a
        // problem allows at least one chord. It would not hold for a bad round length, which is a
        // problem although chords remain.
        EXPECT_EQ(allowed.empty(), problem != ChoiceProblem::None);
    }
}

TEST(AllowedChords, OfWhiteKeysHaveOnlyTheirRoots) {
    PracticeChoice choice;
    choice.roots = RootSet::WhiteKeys;
    choice.sevenths = true;
    std::set<RootIndex> roots;
    for (const ChordSelection& chord : allowedChords(choice)) {
        roots.insert(chord.root);
    }
    // Roots count semitones from c as 1, so the black keys 2, 4, 7, 9 and 11 must be absent.
    // Comparing the whole set also catches a white key that is never used.
    EXPECT_EQ(roots, (std::set<RootIndex>{1, 3, 5, 6, 8, 10, 12}));
}

struct NotAChordCase {
    const char* name;
    ChordSelection selection;
};

void PrintTo(const NotAChordCase& row, std::ostream* os) {
    *os << row.name;
}

// Each row spoils an otherwise valid selection in one respect: the root or inversion is out of
// range, the inversion does not exist for a triad, or the major seventh flag is set without the
// seventh flag it depends on.
const NotAChordCase NotAChord[] = {
    {"NoRoot", {NoRoot, false, false, false, 0}},
    {"RootAboveH", {13, false, false, false, 0}},
    {"NoInversion", {1, false, true, false, NoInversion}},
    {"FourthInversion", {1, false, true, false, 4}},
    {"ThirdInversionOfTriad", {1, false, false, false, 3}},
    {"TriadWithMaj7Flag", {1, false, false, true, 0}},
};

class SelectionOutsideTheChords : public ::testing::TestWithParam<NotAChordCase> {};

TEST_P(SelectionOutsideTheChords, IsNeverAllowed) {
    PracticeChoice everything;
    everything.sevenths = true;
    everything.majorSevenths = true;
    everything.inversions = {true, true, true, true};
    // This has to hold first: only when the choice admits every valid chord does a refusal below
    // come from the selection itself and not from a switch left off. By the count above,
    // everything on means 12 * 2 * (3 + 4 + 4) = 264 chords.
    ASSERT_EQ(allowedChords(everything).size(), ValidChordSelectionCount);
    EXPECT_FALSE(allowsChord(everything, GetParam().selection));
}

INSTANTIATE_TEST_SUITE_P(Selections, SelectionOutsideTheChords, ::testing::ValuesIn(NotAChord),
                         RowName{});

} // namespace
} // namespace klanglupe

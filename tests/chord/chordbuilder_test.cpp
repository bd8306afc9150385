// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordbuilder.h"

#include "chord/everychordselection.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <functional>
#include <set>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {
namespace {

// Exercises buildChord from two sides: tables of hand-written rows, and properties that must hold
// for the whole selection space. Each table feeds one parameterised fixture, which turns a row
// into a selection, builds it and compares texts or keys. The EveryChord tests instead share one
// list, built on first use, in which the keys and expected semitone steps of each chord are
// already turned into the order of its notes text. The chords are built with the default spelling
// except where a test asks for ChordSpelling::Theory.
enum class Kind { Major, Seventh, MajorSeventh, Minor, MinorSeventh, MinorMajorSeventh };

// Neither root nor inversion is checked here. The braces fill ChordSelection by position, so the
// values must stay in the order root, minor, seventh, majorSeventh, inversion.
ChordSelection chord(RootIndex root, Kind kind, int inversion) {
    // Relies on the order of the enumerators: the minor kinds must stay together at the end,
    // beginning with Minor. A major kind appended after them would be built as a minor chord.
    const bool minor = kind >= Kind::Minor;
    const bool seventh = kind != Kind::Major && kind != Kind::Minor;
    // Comes on top of the seventh flag, not in its place: MinorMajorSeventh sets minor, seventh
    // and majorSeventh all to true.
    const bool majorSeventh = kind == Kind::MajorSeventh || kind == Kind::MinorMajorSeventh;
    return {root, minor, seventh, majorSeventh, inversion};
}

// Keys root, third, fifth and seventh; the seventh is 0 for a triad.
using Keys = std::array<KeyIndex, 4>;

// The slots follow the chord tones, not the pitch, so inverted chords do not rise from left to
// right. C major in first inversion is {13, 5, 8, 0}: its bass is the third on key 5, with the
// root above on 13.
Keys keysOf(const ChordResult& result) {
    return {result.rootKey, result.thirdKey, result.fifthKey, result.seventhKey};
}

// One row for the suite on root C, which is why it has no root of its own.
struct TextCase {
    const char* name;
    Kind kind;
    int inversion;
    const char* notesText;
    const char* nameText;
    Keys keys;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// TextCase. Without it a row would be printed as a dump of its bytes.
void PrintTo(const TextCase& row, std::ostream* os) {
    *os << row.name;
}

// Every chord on "C".
const TextCase ChordsOnC[] = {
    {"RootPositionMajor", Kind::Major, 0, "\rc,e,g", "Grundakkord\rC", {1, 5, 8, 0}},
    {"RootPositionSeventh", Kind::Seventh, 0, "\rc,e,g,ais", "Grundakkord\rC7", {1, 5, 8, 11}},
    {"RootPositionMaj7", Kind::MajorSeventh, 0, "\rc,e,g,h", "Grundakkord\rCMaj7", {1, 5, 8, 12}},
    {"RootPositionMinor", Kind::Minor, 0, "\rc,dis,g", "Grundakkord\rCm", {1, 4, 8, 0}},
    {"RootPositionM7", Kind::MinorSeventh, 0, "\rc,dis,g,ais", "Grundakkord\rCm7", {1, 4, 8, 11}},
    {"RootPositionMMaj7",
     Kind::MinorMajorSeventh,
     0,
     "\rc,dis,g,h",
     "Grundakkord\rCmMaj7",
     {1, 4, 8, 12}},
    {"FirstMajor", Kind::Major, 1, "\re,g,c", "1.Umkehrung\rC", {13, 5, 8, 0}},
    {"FirstSeventh", Kind::Seventh, 1, "\re,g,ais,c", "1.Umkehrung\rC7", {13, 5, 8, 11}},
    {"FirstMaj7", Kind::MajorSeventh, 1, "\re,g,h,c", "1.Umkehrung\rCMaj7", {13, 5, 8, 12}},
    {"FirstMinor", Kind::Minor, 1, "\rdis,g,c", "1.Umkehrung\rCm", {13, 4, 8, 0}},
    {"FirstM7", Kind::MinorSeventh, 1, "\rdis,g,ais,c", "1.Umkehrung\rCm7", {13, 4, 8, 11}},
    {"FirstMMaj7",
     Kind::MinorMajorSeventh,
     1,
     "\rdis,g,h,c",
     "1.Umkehrung\rCmMaj7",
     {13, 4, 8, 12}},
    {"SecondMajor", Kind::Major, 2, "\rg,c,e", "2.Umkehrung\rC", {13, 17, 8, 0}},
    {"SecondSeventh", Kind::Seventh, 2, "\rg,ais,c,e", "2.Umkehrung\rC7", {13, 17, 8, 11}},
    {"SecondMaj7", Kind::MajorSeventh, 2, "\rg,h,c,e", "2.Umkehrung\rCMaj7", {13, 17, 8, 12}},
    {"SecondMinor", Kind::Minor, 2, "\rg,c,dis", "2.Umkehrung\rCm", {13, 16, 8, 0}},
    {"SecondM7", Kind::MinorSeventh, 2, "\rg,ais,c,dis", "2.Umkehrung\rCm7", {13, 16, 8, 11}},
    {"SecondMMaj7",
     Kind::MinorMajorSeventh,
     2,
     "\rg,h,c,dis",
     "2.Umkehrung\rCmMaj7",
     {13, 16, 8, 12}},
    {"ThirdSeventh", Kind::Seventh, 3, "\rais,c,e,g", "3.Umkehrung\rC7", {13, 17, 20, 11}},
    {"ThirdMaj7", Kind::MajorSeventh, 3, "\rh,c,e,g", "3.Umkehrung\rCMaj7", {13, 17, 20, 12}},
    {"ThirdM7", Kind::MinorSeventh, 3, "\rais,c,dis,g", "3.Umkehrung\rCm7", {13, 16, 20, 11}},
    {"ThirdMMaj7",
     Kind::MinorMajorSeventh,
     3,
     "\rh,c,dis,g",
     "3.Umkehrung\rCmMaj7",
     {13, 16, 20, 12}},
};

class ChordOnC : public ::testing::TestWithParam<TextCase> {};

TEST_P(ChordOnC, HasItsTextsAndKeys) {
    const TextCase& c = GetParam();
    const auto result = buildChord(chord(1, c.kind, c.inversion), table());
    // Must be fatal: the lines below dereference the optional.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(visible(result->notesText), visible(c.notesText));
    EXPECT_EQ(visible(result->nameText), visible(c.nameText));
    EXPECT_EQ(keysOf(*result), c.keys);
    // Keys count from 1, so 0 is free to mean "no seventh", and the flag can be derived from the
    // row.
    EXPECT_EQ(result->hasSeventh, c.keys[3] != 0);
}

// The last argument generates the name suffix of each test; GoogleTest needs those suffixes to be
// unique within the suite.
INSTANTIATE_TEST_SUITE_P(Table, ChordOnC, ::testing::ValuesIn(ChordsOnC), RowName{});

// Unlike TextCase, a row names its root and expects only keys, because the rules under test move
// tones by an octave.
struct KeysCase {
    const char* name;
    RootIndex root;
    Kind kind;
    int inversion;
    Keys keys;
};

void PrintTo(const KeysCase& row, std::ostream* os) {
    *os << row.name;
}

// The selections on either side of the third-inversion rule and the wrap rule.
const KeysCase Thresholds[] = {
    {"ThirdOnEKeepsFifthOnLastKey", 5, Kind::Seventh, 3, {17, 21, 24, 15}},
    {"ThirdOnFLowersTheSeventh", 6, Kind::Seventh, 3, {6, 10, 13, 4}},
    {"ThirdMaj7OnFLowersTheSeventh", 6, Kind::MajorSeventh, 3, {6, 10, 13, 5}},
    {"SecondSeventhOnGThirdOnLastKey", 8, Kind::Seventh, 2, {20, 24, 15, 18}},
    {"SecondMajorOnGisWraps", 9, Kind::Major, 2, {9, 13, 4, 0}},
    {"SecondMinorOnGisDoesNotWrap", 9, Kind::Minor, 2, {21, 24, 16, 0}},
    {"SecondM7OnGisDoesNotWrap", 9, Kind::MinorSeventh, 2, {21, 24, 16, 19}},
    {"SecondMMaj7OnAWraps", 10, Kind::MinorMajorSeventh, 2, {10, 13, 5, 9}},
    {"FirstMajorOnHRootOnLastKey", 12, Kind::Major, 1, {24, 16, 19, 0}},
    {"SecondMaj7OnHWraps", 12, Kind::MajorSeventh, 2, {12, 16, 7, 11}},
    {"ThirdM7OnHLowersTheSeventh", 12, Kind::MinorSeventh, 3, {12, 15, 19, 10}},
};

// The rows pair up around the last key, 24. A third-inversion seventh chord on E has its fifth at
// 5 + 7 + 12 = 24 and stays; on F it would be 25, so the chord sits an octave lower, with its
// seventh at 6 + 10 - 12 = 4. In second inversion the third decides: Gis major would need 9 + 4 +
// 12 = 25 and wraps, while Gis minor reaches just 24 and does not.
class OctaveRuleThreshold : public ::testing::TestWithParam<KeysCase> {};

TEST_P(OctaveRuleThreshold, PutsTheChordOnItsKeys) {
    const KeysCase& c = GetParam();
    const auto result = buildChord(chord(c.root, c.kind, c.inversion), table());
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(keysOf(*result), c.keys);
}

INSTANTIATE_TEST_SUITE_P(Table, OctaveRuleThreshold, ::testing::ValuesIn(Thresholds), RowName{});

// One built chord of the window's 264, with its tones in the order the notes text lists them.
struct Built {
    ChordSelection selection;
    ChordResult result;
    std::vector<KeyIndex> keysInTextOrder;
    std::vector<int> stepsInTextOrder; // semitones above the root
};

// Derives the expected order of tones from the selection alone, without reading the notes text, so
// the tests can hold the text against it.
std::vector<Built> buildEveryChord() {
    std::vector<Built> built;
    for (const ChordSelection& selection : everyChordSelection()) {
        const auto result = buildChord(selection, table());
        EXPECT_TRUE(result.has_value()) << ::testing::PrintToString(selection);
        // The check above cannot be an ASSERT, which GoogleTest allows only in functions returning
        // void. A selection that fails is therefore reported and left out, and the count of 264
        // then fails as well.
        if (!result) {
            continue;
        }
        // A triad leaves out the seventh's placeholder 0, so keys.size() is the number of tones
        // that sound, and the rotation below can use it as its modulus.
        const std::vector<KeyIndex> keys =
            selection.seventh
                ? std::vector<KeyIndex>{result->rootKey, result->thirdKey, result->fifthKey,
                                        result->seventhKey}
                : std::vector<KeyIndex>{result->rootKey, result->thirdKey, result->fifthKey};
        const int seventhStep = selection.majorSeventh ? 11 : 10;
        // Has four entries even for a triad; the last is then not reached, because tone stays
        // below keys.size().
        const std::vector<int> steps{0, selection.minor ? 3 : 4, 7, seventhStep};
        Built chord{selection, *result, {}, {}};
        for (std::size_t i = 0; i < keys.size(); ++i) {
            // An inversion rotates the tones: C7 in first inversion has the keys {13, 5, 8, 11},
            // and starting at index 1 gives 5, 8, 11, 13, with the root last.
            const std::size_t tone =
                (i + static_cast<std::size_t>(selection.inversion)) % keys.size();
            chord.keysInTextOrder.push_back(keys[tone]);
            chord.stepsInTextOrder.push_back(steps[tone]);
        }
        built.push_back(std::move(chord));
    }
    return built;
}

// The parts are views into text, so its characters must outlive them. Neighbouring separators give
// an empty part, and an empty text gives one empty part.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos;
         end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // What follows the last separator, or the whole text if there is none: "c,e,g" yields "c" and
    // "e" in the loop and "g" here.
    parts.push_back(text.substr(start));
    return parts;
}

class EveryChord : public ::testing::Test {
protected:
    // Built once per process, by whichever test asks first, so a failure inside buildEveryChord()
    // is reported under that test. Const, since the tests share it.
    static const std::vector<Built>& chords() {
        static const std::vector<Built> built = buildEveryChord();
        return built;
    }
};

TEST_F(EveryChord, CoversTheWindowsSelections) {
    // 12 roots times 2 triad kinds times 3 inversions make 72; 12 roots times 4 seventh kinds
    // times 4 inversions make 192; together 264.
    EXPECT_EQ(chords().size(), 264U);
    std::set<std::string> distinct;
    for (const Built& chord : chords()) {
        // A set drops duplicates, so two selections with the same pair of texts would leave fewer
        // than 264 entries.
        distinct.insert(chord.result.notesText + "|" + chord.result.nameText);
    }
    EXPECT_EQ(distinct.size(), 264U);
}

TEST_F(EveryChord, KeysLieOnTheKeyboardAndRiseInTextOrder) {
    for (const Built& chord : chords()) {
        SCOPED_TRACE(::testing::PrintToString(chord.result));
        const std::vector<KeyIndex>& keys = chord.keysInTextOrder;
        for (const KeyIndex key : keys) {
            EXPECT_GE(key, 1);
            EXPECT_LE(key, 24);
        }
        // Looks for a neighbouring pair whose left key is greater than or equal to the right one.
        // Finding none means the keys rise strictly, so a key marked twice fails too.
        EXPECT_TRUE(std::ranges::adjacent_find(keys, std::greater_equal<>{}) == keys.end());
        // The bass note is the lowest key and the chord spans less than an octave.
        EXPECT_EQ(keys.front(), *std::ranges::min_element(keys));
        // The limit is reached by a major seventh in root position: on C, 12 - 1 = 11.
        EXPECT_LE(*std::ranges::max_element(keys) - keys.front(), 11);
    }
}

TEST_F(EveryChord, KeysLieTheToneStepsAboveTheRoot) {
    for (const Built& chord : chords()) {
        SCOPED_TRACE(::testing::PrintToString(chord.result));
        for (std::size_t i = 0; i < chord.keysInTextOrder.size(); ++i) {
            const int interval = chord.keysInTextOrder[i] - chord.selection.root;
            // A tone may lie below the root's number, and % keeps the sign in C++, hence the two
            // octaves added first. For F7 in third inversion the seventh is on key 4: 4 - 6 = -2,
            // and 22 % 12 = 10.
            EXPECT_EQ((interval + 24) % 12, chord.stepsInTextOrder[i]);
        }
        EXPECT_EQ(chord.result.hasSeventh, chord.selection.seventh);
    }
}

TEST_F(EveryChord, NotesTextNamesTheMarkedKeysWithSharps) {
    const std::set<std::string_view> sharpNames{"c",   "cis", "d",   "dis", "e",   "f",
                                                "fis", "g",   "gis", "a",   "ais", "h"};
    for (const Built& chord : chords()) {
        const std::string& notes = chord.result.notesText;
        SCOPED_TRACE(visible(notes));
        // Fatal, because front() and back() on an empty string are undefined.
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front(), '\r');
        EXPECT_EQ(std::ranges::count(notes, '\r'), 1);
        EXPECT_EQ(notes.find(' '), std::string::npos);
        EXPECT_NE(notes.back(), ',');
        const auto names = split(std::string_view(notes).substr(1), ',');
        // Fatal, because the loop indexes both lists by the same i.
        ASSERT_EQ(names.size(), chord.keysInTextOrder.size());
        for (std::size_t i = 0; i < names.size(); ++i) {
            EXPECT_TRUE(sharpNames.contains(names[i])) << names[i];
            EXPECT_EQ(names[i], keyText(table(), NoteNameRow, chord.keysInTextOrder[i]));
        }
    }
}

TEST_F(EveryChord, NameTextIsTheLabelThenTheUnprimedRootName) {
    for (const Built& chord : chords()) {
        const std::string& name = chord.result.nameText;
        SCOPED_TRACE(visible(name));
        EXPECT_EQ(std::ranges::count(name, '\r'), 1);
        EXPECT_EQ(name.find(' '), std::string::npos);
        EXPECT_EQ(name.find('\''), std::string::npos);
        // Without a carriage return find() gives npos, and adding 1 wraps to 0: the whole text is
        // then compared, and substr() does not throw.
        const std::string_view chordName = std::string_view(name).substr(name.find('\r') + 1);
        // Compares only the beginning, because a suffix such as m7 or Maj7 may follow the root.
        EXPECT_TRUE(chordName.starts_with(keyText(table(), KeyNameRow, chord.selection.root)));
    }
}

// The accepting half of isBuildable(); RejectedSelection covers the refusing half.
TEST_F(EveryChord, IsBuildable) {
    for (const Built& chord : chords()) {
        EXPECT_TRUE(isBuildable(chord.selection)) << ::testing::PrintToString(chord.selection);
    }
}

TEST_F(EveryChord, BuildingAgainGivesTheSameResult) {
    // Rebuild in reverse order so that every chord follows different builds than the first time.
    for (auto chord = chords().rbegin(); chord != chords().rend(); ++chord) {
        // Compares an optional with a plain result: an empty optional is unequal to any value, so
        // a rebuild that fails is caught without a check of its own.
        EXPECT_EQ(buildChord(chord->selection, table()), chord->result);
    }
}

TEST(BuildChord, IgnoresTheMajorSeventhChoiceOfATriad) {
    for (const ChordSelection& selection : everyChordSelection()) {
        if (selection.seventh) {
            continue;
        }
        ChordSelection withChoice = selection;
        // Only the flag changes while seventh stays false, so texts and keys must come out the
        // same.
        withChoice.majorSeventh = true;
        EXPECT_EQ(buildChord(withChoice, table()), buildChord(selection, table()))
            << ::testing::PrintToString(selection);
    }
}

struct RejectedCase {
    const char* name;
    ChordSelection selection;
};

void PrintTo(const RejectedCase& row, std::ostream* os) {
    *os << row.name;
}

// The fields are root, minor, seventh, majorSeventh, inversion. INT_MAX and INT_MIN would overflow
// or index far outside a table if arithmetic came before the range check. A triad has three tones
// and so no third inversion; setting majorSeventh without seventh does not give it a fourth.
const RejectedCase Rejected[] = {
    {"NoRoot", {NoRoot, false, false, false, 0}},
    {"RootAboveH", {13, false, false, false, 0}},
    {"NegativeRoot", {-1, true, true, true, 1}},
    {"HugeRoot", {INT_MAX, false, true, false, 2}},
    {"NoInversion", {1, false, false, false, NoInversion}},
    {"InversionFour", {12, false, true, true, 4}},
    {"HugeInversion", {5, false, true, false, INT_MIN}},
    {"ThirdInversionOfATriad", {1, false, false, true, 3}},
    {"ThirdInversionOfAMinorTriadOnH", {12, true, false, false, 3}},
};

class RejectedSelection : public ::testing::TestWithParam<RejectedCase> {};

// Both spellings and isBuildable() must agree on a refusal, so that asking first and simply
// building give the same answer.
TEST_P(RejectedSelection, BuildsNothing) {
    EXPECT_FALSE(buildChord(GetParam().selection, table()).has_value());
    EXPECT_FALSE(buildChord(GetParam().selection, table(), ChordSpelling::Theory).has_value());
    EXPECT_FALSE(isBuildable(GetParam().selection));
}

INSTANTIATE_TEST_SUITE_P(Table, RejectedSelection, ::testing::ValuesIn(Rejected), RowName{});

// Holds no expected keys: they are taken from a second build with the default spelling.
struct TheoryCase {
    const char* name;
    ChordSelection selection;
    const char* notesText;
    const char* nameText;
};

void PrintTo(const TheoryCase& row, std::ostream* os) {
    *os << row.name;
}

// Spelled as theory spells the chord, in the fields' own format: a black-key root by the fewest
// accidentals, the sharp on a tie; the inversion labels and the suffixes as ever.
const TheoryCase TheorySpellings[] = {
    {"DisMajorIsEs", chord(4, Kind::Major, 0), "\res,g,b", "Grundakkord\rEs"},
    {"GMinorHasB", chord(8, Kind::Minor, 0), "\rg,b,d", "Grundakkord\rGm"},
    {"C7HasB", chord(1, Kind::Seventh, 0), "\rc,e,g,b", "Grundakkord\rC7"},
    {"CisMajorIsDes", chord(2, Kind::Major, 1), "\rf,as,des", "1.Umkehrung\rDes"},
    {"CisMinorStays", chord(2, Kind::Minor, 2), "\rgis,cis,e", "2.Umkehrung\rCism"},
    {"FisMajorOnATie", chord(7, Kind::Major, 0), "\rfis,ais,cis", "Grundakkord\rFis"},
    {"AisMaj7IsB", chord(11, Kind::MajorSeventh, 3), "\ra,b,d,f", "3.Umkehrung\rBMaj7"},
    {"HmMaj7", chord(12, Kind::MinorMajorSeventh, 0), "\rh,d,fis,ais", "Grundakkord\rHmMaj7"},
};

class TheorySpelling : public ::testing::TestWithParam<TheoryCase> {};

TEST_P(TheorySpelling, RespellsTheTextsAndKeepsTheKeys) {
    const TheoryCase& row = GetParam();
    const std::optional<ChordResult> theory =
        buildChord(row.selection, table(), ChordSpelling::Theory);
    const std::optional<ChordResult> keyNames = buildChord(row.selection, table());
    ASSERT_TRUE(theory && keyNames);
    EXPECT_EQ(visible(theory->notesText), visible(row.notesText));
    EXPECT_EQ(visible(theory->nameText), visible(row.nameText));
    // Spelling changes names, not positions: Dis major reads dis,g,ais or es,g,b, yet stays on
    // keys 4, 8 and 11.
    EXPECT_EQ(keysOf(*theory), keysOf(*keyNames));
}

INSTANTIATE_TEST_SUITE_P(Table, TheorySpelling, ::testing::ValuesIn(TheorySpellings), RowName{});

// On a white root with no accidentals in the chord the two spellings agree.
TEST(TheorySpelling, OfCMajorIsTheKeyNames) {
    EXPECT_EQ(buildChord(chord(1, Kind::Major, 1), table(), ChordSpelling::Theory),
              buildChord(chord(1, Kind::Major, 1), table()));
}

} // namespace
} // namespace klanglupe

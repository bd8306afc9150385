// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/choicestorage.h"

#include "tests/chord/testsupport.h"
#include "tests/practice/practicesupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace klanglupe {
namespace {

// Checks the stored text of a PracticeChoice in both directions: what serializeChoice writes, and
// what readChoice and parseChoice make of sound and of damaged text. DefaultText is the fixed
// point: the exact-text tests compare with it, and replaced() swaps one piece of it to build
// expected or broken texts. Sound choices go through the writer and both readers in one table,
// broken texts through the readers alone in another. That second table is filled from DefaultText
// during static initialization, which runs in order of definition, so DefaultText has to stay
// above it.
const std::string DefaultText = "roots=all;major=1;minor=1;triads=1;sevenths=0;majorSevenths=0;"
                                "inversions=1110;length=10;mode=see";

TEST(StoredChoice, OfTheDefaultChoiceIsThisText) {
    // Settings written by earlier versions are read back, so the format stays as it is.
    EXPECT_EQ(serializeChoice(PracticeChoice{}), DefaultText);
}

const ChoiceCase Choices[] = {
    {"Default", PracticeChoice{}},
    {"WhiteKeysMollMaj7ThirdInversionHear", changed([](PracticeChoice& c) {
         c.roots = RootSet::WhiteKeys;
         c.major = false;
         c.triads = false;
         c.majorSevenths = true;
         c.inversions = {false, false, false, true};
         c.roundLength = 5;
         c.mode = PracticeMode::Hear;
     })},
    {"EverythingBoth", changed([](PracticeChoice& c) {
         c.sevenths = true;
         c.majorSevenths = true;
         c.inversions = {true, true, true, true};
         c.roundLength = 20;
         c.mode = PracticeMode::Both;
     })},
    {"SeventhsPlayed", changed([](PracticeChoice& c) {
         c.sevenths = true;
         c.mode = PracticeMode::Play;
     })},
    {"PlayedFromNotes", changed([](PracticeChoice& c) {
         c.mode = PracticeMode::Play;
         // Needs Play beside it: with See the writer leaves the notes out, so the flag would be
         // lost and the row would not read back equal.
         c.playFromNotes = true;
     })},
    {"ReadFromTheStaff", changed([](PracticeChoice& c) {
         c.sevenths = true;
         c.mode = PracticeMode::Read;
     })},
    {"HeardAfterTheRootTogether", changed([](PracticeChoice& c) {
         c.mode = PracticeMode::Hear;
         c.reference = HearingReference::Root;
         c.chordTogether = true;
     })},
    {"HeardAfterMiddleCBroken", changed([](PracticeChoice& c) {
         c.mode = PracticeMode::Both;
         c.reference = HearingReference::MiddleC;
     })},
    {"FurtherKindAndTogether", changed([](PracticeChoice& c) {
         // A further kind and a hearing field in one choice make the text carry both optional
         // groups: further with inversion4, then reference with together.
         c.furtherKinds[0] = true;
         c.chordTogether = true;
     })},
    // Stored as the learner left it, so that the window can show why "start" is disabled.
    {"NothingChosen", changed([](PracticeChoice& c) {
         c.major = false;
         c.minor = false;
         c.triads = false;
         c.inversions = {false, false, false, false};
     })},
};

class StoredChoiceRoundTrip : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(StoredChoiceRoundTrip, ReadsBackTheSameChoice) {
    const std::string text = serializeChoice(GetParam().choice);
    // readChoice tells failure apart from a value, while parseChoice answers failure with the
    // default choice. In the Default row parseChoice would pass even if the text were refused, so
    // this line is the one that proves the text was understood.
    EXPECT_EQ(readChoice(text), GetParam().choice) << text;
    EXPECT_EQ(parseChoice(text), GetParam().choice) << text;
    EXPECT_EQ(text.find_first_of("|\n\r"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Choices, StoredChoiceRoundTrip, ::testing::ValuesIn(Choices), RowName{});

// The hearing's fields follow the further kinds', only where they differ from the default.
TEST(StoredChoice, OfAHeardChoiceWithAReferenceIsThisText) {
    PracticeChoice choice;
    // One field differs, yet four are appended: together comes along with its partner, and the
    // further pair has to stand before them even with nothing chosen, as 13 zeros and
    // inversion4=0. The mode is still See, so a reference is stored without a hearing mode too.
    choice.reference = HearingReference::MiddleC;
    EXPECT_EQ(serializeChoice(choice),
              DefaultText + ";further=0000000000000;inversion4=0;reference=c;together=0");
}

TEST(StoredChoice, OfAnUnofferedLengthOrModeIsReadAsTheDefaults) {
    PracticeChoice choice;
    choice.roots = RootSet::WhiteKeys;
    // The readers refuse length=7 outright, as the row LengthSeven shows, so it is the writer that
    // has to put 10 and see in place of these two values. If it wrote them as they are, the whole
    // text would be refused and the white keys lost with it.
    choice.roundLength = 7;
    choice.mode = static_cast<PracticeMode>(9);
    PracticeChoice expected;
    expected.roots = RootSet::WhiteKeys;
    EXPECT_EQ(readChoice(serializeChoice(choice)), expected);
}

// The text is a std::string, not a C string, because one row holds a zero byte that would
// otherwise end it early.
struct BadTextCase {
    const char* name;
    std::string text;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the row type's
// namespace; without it a failure would show the row's raw bytes.
void PrintTo(const BadTextCase& row, std::ostream* os) {
    *os << row.name;
}

// DefaultText with one piece replaced.
std::string replaced(const std::string& piece, const std::string& by) {
    // The piece must occur in DefaultText: find would otherwise give npos and replace would throw,
    // for the table rows already during static initialization. The first match is the one
    // replaced, so "major=1" hits the quality field and leaves majorSevenths alone.
    std::string text = DefaultText;
    return text.replace(text.find(piece), piece.size(), by);
}

TEST(StoredChoice, NamesTheWaysOfAskingFromTheStaff) {
    PracticeChoice choice;
    choice.mode = PracticeMode::Read;
    EXPECT_EQ(serializeChoice(choice), replaced("mode=see", "mode=read"));
    choice.mode = PracticeMode::Play;
    choice.playFromNotes = true;
    EXPECT_EQ(serializeChoice(choice), replaced("mode=see", "mode=play-notes"));
    // The notes mean something only with Spielen: elsewhere the text stays as it always was.
    choice.mode = PracticeMode::See;
    EXPECT_EQ(serializeChoice(choice), DefaultText);
}
// The further pair with nothing chosen, which is valid solely as the lead-in to hearing fields
// that differ from their defaults.
const std::string NoFurther = ";further=0000000000000;inversion4=0";

// The rows hold the readers to exactly what the writer produces. HearingAtItsDefault is well
// formed but refused, since the writer omits those fields at their defaults. "length=010" is
// refused although its value would be 10, and the huge length does not fit in 64 bits.
// EmbeddedZero passes the count 9 so that the zero byte is kept; without it the string would end
// after "mode=see" and be valid.
const BadTextCase BadTexts[] = {
    {"HearingAtItsDefault", DefaultText + NoFurther + ";reference=none;together=0"},
    {"ReferenceUnknown", DefaultText + NoFurther + ";reference=a;together=0"},
    {"TogetherAWord", DefaultText + NoFurther + ";reference=c;together=yes"},
    {"HearingWithoutTheFurtherFields", DefaultText + ";reference=c;together=0"},
    {"HearingFieldsSwapped", DefaultText + NoFurther + ";together=1;reference=c"},
    {"Empty", ""},
    {"Garbage", "\x01\xff%|;;=="},
    {"OnlyASeparator", ";"},
    {"FieldMissing", replaced("triads=1;", "")},
    {"FieldsSwapped", replaced("major=1;minor=1", "minor=1;major=1")},
    {"UnknownField", replaced("mode=see", "mode=see;colour=red")},
    {"TrailingSeparator", DefaultText + ";"},
    {"NoEquals", replaced("major=1", "major1")},
    {"SpaceInName", replaced("major=1", " major=1")},
    {"BitTwo", replaced("major=1", "major=2")},
    {"BitEmpty", replaced("minor=1", "minor=")},
    {"BitWord", replaced("triads=1", "triads=true")},
    {"ThreeInversions", replaced("inversions=1110", "inversions=111")},
    {"FiveInversions", replaced("inversions=1110", "inversions=11101")},
    {"InversionLetter", replaced("inversions=1110", "inversions=11x0")},
    {"RootsBlack", replaced("roots=all", "roots=black")},
    {"LengthSeven", replaced("length=10", "length=7")},
    {"LengthLeadingZero", replaced("length=10", "length=010")},
    {"LengthHuge", replaced("length=10", "length=99999999999999999999")},
    {"ModeUnknown", replaced("mode=see", "mode=smell")},
    {"ModeUpperCase", replaced("mode=see", "mode=SEE")},
    {"NotesBesideAnotherMode", replaced("mode=see", "mode=see-notes")},
    {"NotesAlone", replaced("mode=see", "mode=notes")},
    {"SecondEquals", replaced("mode=see", "mode=see=hear")},
    {"EmbeddedZero", replaced("mode=see", std::string("mode=see\0", 9))},
    {"TwoLines", DefaultText + "\n" + DefaultText},
};

class BadStoredChoice : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(BadStoredChoice, GivesTheDefaultChoice) {
    // Both readers are asked because the default choice alone could also come from a text that was
    // read successfully.
    EXPECT_FALSE(readChoice(GetParam().text));
    EXPECT_EQ(parseChoice(GetParam().text), PracticeChoice{});
}

INSTANTIATE_TEST_SUITE_P(Texts, BadStoredChoice, ::testing::ValuesIn(BadTexts), RowName{});

} // namespace
} // namespace klanglupe

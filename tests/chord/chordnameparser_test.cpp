// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordnameparser.h"

#include "chord/chordnames.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::chordOf;

// The field typed is read under the rules of language, while expected is a chord and has no
// language of its own. The same typed text can therefore stand for different chords in two rows.
struct ReadRow {
    std::string name;
    std::string typed;
    NoteLanguage language;
    DictionaryChord expected;
};

void PrintTo(const ReadRow& row, std::ostream* os) {
    *os << row.name;
}

constexpr auto German = NoteLanguage::German;
constexpr auto English = NoteLanguage::English;

// chordOf takes the root in German spelling even in the English rows, so English Bb7 expects B and
// English B expects H. Its third argument is the inversion, the place of the bass among the chord
// tones: es, g, b, des puts Des at 3, and g, h, d, f, a puts A at 4. The rows around As and Es
// guard the split between root and kind: Asus4 is A with sus4, not As with a rest of us4, while
// Assus4 really starts with As.
const std::vector<ReadRow> ReadRows{
    {"MinorSymbol", "Fm", German, chordOf("F", "m")},
    {"KindInWords", "C vermindert", German, chordOf("C", "dim")},
    {"SeventhInWords", "Es-Dur mit kleiner Septime", German, chordOf("Es", "7")},
    {"EnglishSharpRootInGerman", "F#m", German, chordOf("Fis", "m")},
    {"EnglishFlatRootInGerman", "Bb7", German, chordOf("B", "7")},
    {"EnglishFlatSignRootInGerman", "E\u266Dmaj7/G", German, chordOf("Es", "maj7", 1)},
    {"FlatRootSeventh", "Es7", German, chordOf("Es", "7")},
    {"SharpRootHalfDiminished", "Fism7b5", German, chordOf("Fis", "m7b5")},
    {"MinorInWords", "Fis-moll", German, chordOf("Fis", "m")},
    {"MinorInWordsCapital", "Fis-Moll", German, chordOf("Fis", "m")},
    {"MajorInWords", "Es-Dur", German, chordOf("Es", "")},
    {"MajorInWordsWithBlank", "Es Dur", German, chordOf("Es", "")},
    {"LowerCaseRoot", "fis-moll", German, chordOf("Fis", "m")},
    {"DiminishedSeventhSign", "B\u00B07", German, chordOf("B", "dim7")},
    {"DiminishedSign", "H\u00B0", German, chordOf("H", "dim")},
    {"HalfDiminishedSign", "C\u00F8", German, chordOf("C", "m7b5")},
    {"HalfDiminishedWithFlatSign", "Cm7\u266D5", German, chordOf("C", "m7b5")},
    {"Sus4OnH", "Hsus4", German, chordOf("H", "sus4")},
    {"SlashThird", "C/E", German, chordOf("C", "", 1)},
    {"SlashFifthWithBlanks", " C / G ", German, chordOf("C", "", 2)},
    {"SlashFlatBass", "Es7/Des", German, chordOf("Es", "7", 3)},
    {"SlashNinth", "Cadd9/D", German, chordOf("C", "add9", 3)},
    {"ASus4IsNotAs", "Asus4", German, chordOf("A", "sus4")},
    {"AsSus4", "Assus4", German, chordOf("As", "sus4")},
    {"ESus2IsNotEs", "Esus2", German, chordOf("E", "sus2")},
    {"AsAlone", "As", German, chordOf("As", "")},
    {"AugmentedPlus", "C+", German, chordOf("C", "aug")},
    {"UmlautWord", "C-übermäßig", German, chordOf("C", "aug")},
    {"MajorSeventhCapitalM", "CMaj7", German, chordOf("C", "maj7")},
    {"MajorSeventhTriangle", "C\u03947", German, chordOf("C", "maj7")},
    {"MinorMajorSeventh", "AmMaj7", German, chordOf("A", "mMaj7")},
    {"NinthChordFifthTone", "G9/A", German, chordOf("G", "9", 4)},
    {"RareRoot", "Ces", German, chordOf("Ces", "")},
    {"DoubleFlatRoot", "Heses", German, chordOf("Heses", "")},
    {"EnglishBIsH", "B", English, chordOf("H", "")},
    {"EnglishBFlat", "Bb7", English, chordOf("B", "7")},
    {"EnglishBFlatSign", "B\u266Dm", English, chordOf("B", "m")},
    {"EnglishSharp", "C#m7", English, chordOf("Cis", "m7")},
    {"EnglishSharpSign", "F\u266Fdim7", English, chordOf("Fis", "dim7")},
    {"EnglishSlash", "Eb/G", English, chordOf("Es", "", 1)},
    {"EnglishMinorWord", "Aminor", English, chordOf("A", "m")},
    {"EnglishFlatRootAdd9", "Dbadd9", English, chordOf("Des", "add9")},
};

class ReadChordName : public ::testing::TestWithParam<ReadRow> {};

// The text is parsed in the row's own language, which decides whether B is the German B or the
// English name of H.
TEST_P(ReadChordName, GivesTheChord) {
    const ParsedChordName parsed = parseChordName(GetParam().typed, GetParam().language);
    // The message is evaluated only when the assertion fails. That matters because std::get for
    // the error would throw if the parser had returned a chord.
    ASSERT_TRUE(std::holds_alternative<DictionaryChord>(parsed))
        << describe(std::get<ChordNameError>(parsed), GetParam().language);
    EXPECT_EQ(std::get<DictionaryChord>(parsed), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Names, ReadChordName, ::testing::ValuesIn(ReadRows), RowName());

// The field text is the piece that was not understood, and position is its offset in the typed
// string with leading blanks counted. For " Fis13" the blank takes offset 0 and the root 1 to 3,
// so the kind 13 is reported at 4.
struct ErrorRow {
    std::string name;
    std::string typed;
    NoteLanguage language;
    ChordNamePart part;
    std::string text;
    std::size_t position;
    std::string message;
};

void PrintTo(const ErrorRow& row, std::ostream* os) {
    *os << row.name;
}

// A slash starts the bass only when no number follows: Csus2/4 fails as a kind, C/E/G as the bass
// E/G. A root takes at most two endings, so Fisisis leaves "is" at offset 5. An unknown root is
// quoted with its ending, as in Qis, and as a whole character even if that needs several bytes.
// The bass must match a chord tone by spelling, not by key, so F is refused under Cis, whose third
// is written eis.
const std::vector<ErrorRow> ErrorRows{
    {"Empty", "", German, ChordNamePart::Nothing, "", 0, "kein Akkordname angegeben"},
    {"OnlyBlanks", "  ", English, ChordNamePart::Nothing, "", 0, "no chord name given"},
    {"NoRoot", "Xm7", German, ChordNamePart::Root, "X", 0,
     "Grundton 'X' nicht verstanden (ein Akkordname beginnt mit dem Grundton: C, Cis, Des, D ... "
     "B, H)"},
    {"NoRootWithSharpEnding", " Qis7", German, ChordNamePart::Root, "Qis", 1,
     "Grundton 'Qis' nicht verstanden (ein Akkordname beginnt mit dem Grundton: C, Cis, Des, D "
     "... B, H)"},
    {"NoRootOfSeveralBytes", "\u00DCm", German, ChordNamePart::Root, "\u00DC", 0,
     "Grundton '\u00DC' nicht verstanden (ein Akkordname beginnt mit dem Grundton: C, Cis, Des, "
     "D ... B, H)"},
    {"GermanHInEnglish", "Hm", English, ChordNamePart::Root, "H", 0,
     "root 'H' not understood (a chord name starts with its root: C, C#, Db, D ... Bb, B)"},
    {"SlashFirst", "/E", German, ChordNamePart::Root, "", 0,
     "Grundton '' nicht verstanden (ein Akkordname beginnt mit dem Grundton: C, Cis, Des, D ... "
     "B, H)"},
    {"NumberAfterSlashBelongsToTheKind", "Csus2/4", German, ChordNamePart::Kind, "sus2/4", 1,
     "Akkordart 'sus2/4' nach dem Grundton 'C' nicht verstanden (zum Beispiel m, 7, m7, maj7, "
     "dim, aug, sus4, m7b5, dim7, 9)"},
    {"UnknownKind", "Cxyz", German, ChordNamePart::Kind, "xyz", 1,
     "Akkordart 'xyz' nach dem Grundton 'C' nicht verstanden (zum Beispiel m, 7, m7, maj7, dim, "
     "aug, sus4, m7b5, dim7, 9)"},
    {"UnknownKindAfterLongRoot", " Fis13", German, ChordNamePart::Kind, "13", 4,
     "Akkordart '13' nach dem Grundton 'Fis' nicht verstanden (zum Beispiel m, 7, m7, maj7, dim, "
     "aug, sus4, m7b5, dim7, 9)"},
    {"KindsAreCaseSensitive", "CMOLL", German, ChordNamePart::Kind, "MOLL", 1,
     "Akkordart 'MOLL' nach dem Grundton 'C' nicht verstanden (zum Beispiel m, 7, m7, maj7, dim, "
     "aug, sus4, m7b5, dim7, 9)"},
    {"TripleSharpRoot", "Fisisis", German, ChordNamePart::Kind, "is", 5,
     "Akkordart 'is' nach dem Grundton 'Fisis' nicht verstanden (zum Beispiel m, 7, m7, maj7, "
     "dim, aug, sus4, m7b5, dim7, 9)"},
    {"EnglishUnknownKind", "Ebq", English, ChordNamePart::Kind, "q", 2,
     "chord kind 'q' not understood after the root 'Eb' (for example m, 7, m7, maj7, dim, aug, "
     "sus4, m7b5, dim7, 9)"},
    {"EmptyBass", "C/", German, ChordNamePart::Bass, "", 2, "Basston '' nach '/' nicht verstanden"},
    {"UnknownBass", "C/Q", German, ChordNamePart::Bass, "Q", 2,
     "Basston 'Q' nach '/' nicht verstanden"},
    {"SecondSlash", "C/E/G", German, ChordNamePart::Bass, "E/G", 2,
     "Basston 'E/G' nach '/' nicht verstanden"},
    {"BassNotInChord", "C/D", German, ChordNamePart::BassNotInChord, "D", 2,
     "Basston 'D' ist kein Ton von C (c, e, g)"},
    {"EnharmonicBassIsNotTheChordTone", "Cis/F", German, ChordNamePart::BassNotInChord, "F", 4,
     "Basston 'F' ist kein Ton von Cis (cis, eis, gis)"},
    {"EnglishBassNotInChord", "Bb/B", English, ChordNamePart::BassNotInChord, "B", 3,
     "bass note 'B' is not a tone of Bb (Bb, D, F)"},
    {"GermanBIsNotH", "G/B", German, ChordNamePart::BassNotInChord, "B", 2,
     "Basston 'B' ist kein Ton von G (g, h, d)"},
};

class ChordNameNotUnderstood : public ::testing::TestWithParam<ErrorRow> {};

// The three fields and the message are checked separately, so a failing row shows at once whether
// the parser chose the wrong part or only the wording differs.
TEST_P(ChordNameNotUnderstood, SaysWhichPart) {
    const ErrorRow& row = GetParam();
    const ParsedChordName parsed = parseChordName(row.typed, row.language);
    // The test must stop here when a chord was returned, because std::get on the next line would
    // throw std::bad_variant_access.
    ASSERT_TRUE(std::holds_alternative<ChordNameError>(parsed));
    const auto& error = std::get<ChordNameError>(parsed);
    EXPECT_EQ(error.part, row.part);
    EXPECT_EQ(error.text, row.text);
    EXPECT_EQ(error.position, row.position);
    EXPECT_EQ(describe(error, row.language), row.message);
}

// The prefix Names is used twice in this file. That works because the suite names differ, giving
// Names/ReadChordName and Names/ChordNameNotUnderstood.
INSTANTIATE_TEST_SUITE_P(Names, ChordNameNotUnderstood, ::testing::ValuesIn(ErrorRows), RowName());

// What the dictionary writes, it reads back: every root, kind and inversion in both languages.
TEST(ReadChordName, ReadsEveryNameItWrites) {
    // Writing and reading use the same language within each pass. A name may not survive in the
    // other one: the German symbol B read as English would be the chord on H.
    for (const DictionaryChord& chord : everyDictionaryChord()) {
        for (const NoteLanguage language : {German, English}) {
            const std::string name = chordSymbol(chord, language);
            const ParsedChordName parsed = parseChordName(name, language);
            // A name that cannot be read ends the whole test, so only the first such name is
            // reported, whereas a name read as the wrong chord lets the loop go on.
            ASSERT_TRUE(std::holds_alternative<DictionaryChord>(parsed)) << name;
            EXPECT_EQ(std::get<DictionaryChord>(parsed), chord) << name;
        }
    }
}

// Every chord's name in words, as the dictionary's titles write it, reads back as the chord.
TEST(ReadChordName, ReadsEveryNameInWords) {
    for (const DictionaryChord& chord : everyDictionaryChord()) {
        for (const NoteLanguage language : {German, English}) {
            // Only root positions are read back from words. In a chord title the inversion follows
            // the words after a comma, as in "Es-Dur, 1. Umkehrung", so the words alone would not
            // tell which tone is the bass.
            if (chord.inversion != 0) {
                continue;
            }
            // German words write a minor root in lower case, as in cis-Moll, so this round trip
            // also depends on the parser accepting lower-case roots.
            const std::string words = chordWords(chord, language);
            const ParsedChordName parsed = parseChordName(words, language);
            ASSERT_TRUE(std::holds_alternative<DictionaryChord>(parsed)) << words;
            EXPECT_EQ(std::get<DictionaryChord>(parsed), chord) << words;
        }
    }
}

// The hint quotes the name as typed but without outer blanks, then gives the whole chord in
// German. The kind is kept and only the note names change, so F#m leads to Fism.
TEST(GermanSpellingHint, NamesTheGermanSpellingOfAnEnglishRoot) {
    EXPECT_EQ(germanSpellingHint("F#m"), "F#m: meinst du Fism?");
    EXPECT_EQ(germanSpellingHint(" Bb "), "Bb: meinst du B?");
    // The rest of the name must survive the translation: the flat sign becomes the ending of Es,
    // while the seventh and the bass G stay.
    EXPECT_EQ(germanSpellingHint("E\u266D7/G"), "E\u266D7/G: meinst du Es7/G?");
    EXPECT_EQ(germanSpellingHint("Fism"), std::nullopt); // German already
    EXPECT_EQ(germanSpellingHint("B"), std::nullopt);    // German B, the English B flat
    // A root that neither language knows gives no hint at all, so a caller has to handle the empty
    // result.
    EXPECT_EQ(germanSpellingHint("Xm"), std::nullopt);
}

} // namespace
} // namespace klanglupe

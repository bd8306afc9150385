// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/keylines.h"

#include "notation/musicxmlwriter.h"

#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Checks the printed texts for a key, its scale, signature, chords and secondary dominants, then
// the voiced cadences in that key, both as lines and as a score. One table of cadence rows serves
// two tests: each row is compared with what cadenceLines returns, and the rows that fail are run
// again through cadenceMusicXml, which must give the same message. The scores that succeed have a
// table of their own, written as notes on two staves and turned into MusicXML for the comparison.
TEST(KeyLines, PrintTheScaleTheSignatureTheDegreesAndTheBorrowedChords) {
    const ChordLines lines = keyLines("Es-Dur", false, NoteLanguage::German);
    EXPECT_TRUE(lines.found);
    EXPECT_EQ(lines.text, "Es-Dur: es, f, g, as, b, c, d\n"
                          "Vorzeichen: b, es, as (3 \u266D)\n"
                          "I T Es: es, g, b\n"
                          "II Sp Fm: f, as, c\n"
                          "III Dp/Tg Gm: g, b, d\n"
                          "IV S As: as, c, es\n"
                          "V D B: b, d, f\n"
                          "VI Tp Cm: c, es, g\n"
                          "VII D\u03387 Ddim: d, f, as\n"
                          "\n"
                          "Zwischendominanten:\n"
                          "(D) zur Sp C: c, e, g\n"
                          "(D) zur Dp D: d, fis, a\n"
                          "(D) zur S Es: es, g, b\n"
                          "DD F: f, a, c\n"
                          "(D) zur Tp G: g, h, d\n");
}

TEST(KeyLines, PrintABlockPerMinorFormWithItsChords) {
    const ChordLines lines = keyLines("c-moll", true, NoteLanguage::German);
    EXPECT_TRUE(lines.found);
    // Each fragment is searched for on its own, so their order is not checked. A leading newline
    // pins a fragment to the start of a line, and two of them demand the blank line between the
    // minor forms.
    for (const char* line :
         {"c-Moll (natürlich): c, d, es, f, g, as, b\nVorzeichen: b, es, as (3 \u266D)\nI7 t Cm7: "
          "c, es, g, b\n",
          "\n\nc-Moll (harmonisch): c, d, es, f, g, as, h\nI7 t CmMaj7: c, es, g, h\n",
          "\nV7 D7 G7: g, h, d, f\n", "\nIII7 \u2013 Esmaj7#5: es, g, h, d\n",
          "\n\nc-Moll (melodisch): c, d, es, f, g, a, h\n", "\nDD7 D7: d, fis, a, c\n"}) {
        // The fragment is streamed into the message because a failure inside the loop would not
        // otherwise say which one is missing.
        EXPECT_NE(lines.text.find(line), std::string::npos) << line;
    }
}

TEST(KeyLines, WriteEnglishNamesAndNumerals) {
    const ChordLines lines = keyLines("F# minor", false, NoteLanguage::English);
    EXPECT_TRUE(lines.found);
    // The harmonic form raises the seventh degree, so E becomes E# and keeps its letter. The chord
    // on it must then read E#, G#, B and not start on F.
    for (const char* line :
         {"F# minor (natural): F#, G#, A, B, C#, D, E\nKey signature: F#, C#, G# (3 \u266F)\n",
          "\nii° s6 G#dim: G#, B, D\n", "\nF# minor (harmonic): F#, G#, A, B, C#, D, E#\n",
          "\nvii° D\u03387 E#dim: E#, G#, B\n", "\nSecondary dominants:\nV/III E: E, G#, B\n"}) {
        EXPECT_NE(lines.text.find(line), std::string::npos) << line;
    }
    // The first 49 characters are exactly the two expected lines, 29 for the scale and 20 for the
    // signature, newlines included. A changed expectation needs a new count.
    EXPECT_EQ(keyLines("C major", false, NoteLanguage::English).text.substr(0, 49),
              "C major: C, D, E, F, G, A, B\nKey signature: none\n");
    EXPECT_NE(keyLines("C-Dur", false, NoteLanguage::German).text.find("Vorzeichen: keine\n"),
              std::string::npos);
}

// One cadence request and its outcome. An empty optional stands for an argument left out, and when
// found is false, text holds the error message instead of the chord lines.
struct CadenceLinesRow {
    std::string name;
    // GoogleTest finds this friend by argument-dependent lookup and prints the row's name in
    // failure messages instead of its raw bytes.
    friend void PrintTo(const CadenceLinesRow& row, std::ostream* os) { *os << row.name; }
    std::string key;
    std::optional<std::string> steps;
    std::optional<std::string> lage;
    NoteLanguage language;
    bool found;
    std::string text;
};

// The result points into the argument's string, so that string must outlive it; the rows passed
// here live as long as the program. An empty optional stays empty and does not turn into an empty
// string.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
    return text ? std::optional<std::string_view>(*text) : std::nullopt;
}

class CadenceLinesTest : public ::testing::TestWithParam<CadenceLinesRow> {};

TEST_P(CadenceLinesTest, PrintOneLinePerChordOrWhatIsWrong) {
    const CadenceLinesRow& row = GetParam();
    const ChordLines lines = cadenceLines(row.key, view(row.steps), view(row.lage), row.language);
    EXPECT_EQ(lines.found, row.found);
    EXPECT_EQ(lines.text, row.text);
}

constexpr NoteLanguage German = NoteLanguage::German;

// The bass stands before the bar and the right hand after it, so the top note shows the Lage: es'
// over Es is the root, the default, while c' over A is the third asked for with terz. V7 is
// accepted as a second step but refused as the first.
const std::vector<CadenceLinesRow> cadenceLinesRows{
    {"DefaultStepsAndLage", "Es-Dur", std::nullopt, std::nullopt, German, true,
     "T Es: Es | g b es'\nS As: As | as c' es'\nD B: B | f b d'\nT Es: Es | g b es'\n"},
    {"MinorDefault", "a-Moll", std::nullopt, "terz", German, true,
     "t Am: A | e a c'\ns Dm: D | f a d'\nD E: E | e gis h\nt Am: A | e a c'\n"},
    {"English", "Eb major", "ii V7 I", "terz", NoteLanguage::English, true,
     "Sp Fm: F | c' f' ab'\nD7 Bb7: Bb | bb d' ab'\nT Eb: Eb | bb eb' g'\n"},
    {"MinorStufeIIIIsNatural", "c-Moll", "t III", "oktav", German, true,
     "t Cm: C | es g c'\ntP Es: Es | es g b\n"},
    {"WrongKey", "H-moll-Dur", std::nullopt, std::nullopt, German, false,
     "'H-moll' ist kein Notenname\n"},
    {"WrongStep", "C-Dur", "T S Q T", std::nullopt, German, false,
     "'Q' ist keine Stufe und keine Funktion von C-Dur\n"},
    {"WrongLage", "C-Dur", std::nullopt, "sext", German, false,
     "'sext' ist keine Lage (terz, quint oder oktav)\n"},
    {"SeventhFirst", "C major", "V7 I", std::nullopt, NoteLanguage::English, false,
     "the first step must be a triad, whose Lage is its top note\n"},
};

INSTANTIATE_TEST_SUITE_P(KeyLines, CadenceLinesTest, ::testing::ValuesIn(cadenceLinesRows),
                         test::RowName{});

// The same progressions as scores: what cannot be voiced is said as cadenceLines says it.
TEST(CadenceMusicXml, SaysWhatIsWrongAsTheLinesDo) {
    for (const CadenceLinesRow& row : cadenceLinesRows) {
        // Rows that succeed are skipped, since their text is chord lines and a score could not
        // equal it.
        if (!row.found) {
            const ChordLines score =
                cadenceMusicXml(row.key, view(row.steps), view(row.lage), row.language);
            EXPECT_FALSE(score.found) << row.name;
            EXPECT_EQ(score.text, row.text) << row.name;
        }
    }
}

// Letters count from c as 0, so bass(5, 0) is A and bass(6, -1) is the German B. The octave is
// fixed at 2 because the bass notes in the rows below all lie in the great octave.
StaffPitch bass(int letter, int accidental) {
    return {{letter, accidental}, 2, Staff::Bass};
}

// Octave 3 is the small octave and 4 the one above it: treble(2, 0, 3) is e and treble(0, 0, 4) is
// c'.
StaffPitch treble(int letter, int accidental, int octave) {
    return {{letter, accidental}, octave, Staff::Treble};
}

struct CadenceScoreRow {
    std::string name;
    friend void PrintTo(const CadenceScoreRow& row, std::ostream* os) { *os << row.name; }
    std::string key;
    std::optional<std::string_view> steps;
    std::optional<std::string_view> lage;
    NoteLanguage language;
    Score score;
};

class CadenceScoreTest : public ::testing::TestWithParam<CadenceScoreRow> {};

TEST_P(CadenceScoreTest, IsOneMeasurePerChordInTheKeysSignature) {
    const CadenceScoreRow& row = GetParam();
    const ChordLines score = cadenceMusicXml(row.key, row.steps, row.lage, row.language);
    EXPECT_TRUE(score.found);
    // The expected score goes through the same writer, so this compares title, key and notes, not
    // the details of the XML.
    EXPECT_EQ(score.text, musicXmlOfScore(row.score));
}

const std::vector<CadenceScoreRow> cadenceScoreRows{
    // a-Moll in Terzlage: A | e a c', D | f a d', E | e gis h, A | e a c'.
    {"MinorWithItsMode",
     "a-Moll",
     std::nullopt,
     "terz",
     German,
     {"Kadenz t s D t in a-Moll",
      ScoreKey{0, true},
      {{bass(5, 0), treble(2, 0, 3), treble(5, 0, 3), treble(0, 0, 4)},
       {bass(1, 0), treble(3, 0, 3), treble(5, 0, 3), treble(1, 0, 4)},
       {bass(2, 0), treble(2, 0, 3), treble(4, 1, 3), treble(6, 0, 3)},
       {bass(5, 0), treble(2, 0, 3), treble(5, 0, 3), treble(0, 0, 4)}}}},
    // Sp Fm: F | c' f' as', D7 B7: B | b d' as', T Es: Es | b es' g'.
    {"EnglishInFlats",
     "Eb major",
     "ii V7 I",
     "terz",
     NoteLanguage::English,
     {"Cadence Sp D7 T in Eb major",
      ScoreKey{-3, false},
      {{bass(3, 0), treble(0, 0, 4), treble(3, 0, 4), treble(5, -1, 4)},
       {bass(6, -1), treble(6, -1, 3), treble(1, 0, 4), treble(5, -1, 4)},
       {bass(2, -1), treble(6, -1, 3), treble(2, -1, 4), treble(4, 0, 4)}}}},
    // Fis-Dur: six sharps, eis' in the dominant's right hand; the default Oktavlage.
    {"SharpsDefaultLage",
     "Fis-Dur",
     "T D T",
     std::nullopt,
     German,
     {"Kadenz T D T in Fis-Dur",
      ScoreKey{6, false},
      {{bass(3, 1), treble(5, 1, 3), treble(0, 1, 4), treble(3, 1, 4)},
       {bass(0, 1), treble(4, 1, 3), treble(0, 1, 4), treble(2, 1, 4)},
       {bass(3, 1), treble(5, 1, 3), treble(0, 1, 4), treble(3, 1, 4)}}}},
};

INSTANTIATE_TEST_SUITE_P(KeyLines, CadenceScoreTest, ::testing::ValuesIn(cadenceScoreRows),
                         test::RowName{});

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "notation/musicxmlwriter.h"

#include "notation/chordpitches.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::chordOf;

// The text between open and close in text from position on; empty when open is not there.
std::string between(const std::string& text, const std::string& open, const std::string& close,
                    std::size_t from = 0) {
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t end = text.find(close, start + open.size());
    return text.substr(start + open.size(), end - start - open.size());
}

// The notes of a written score as one line, in the order written: each note's staff, "+" when it
// joins the chord, then its step, alter and octave, and its accidental sign in brackets:
// "1:E-1/4[flat] 1+G0/4 2:R" (R a whole rest).
std::string notesOf(const std::string& xml) {
    std::string line;
    for (std::size_t at = xml.find("<note>"); at != std::string::npos;
         at = xml.find("<note>", at + 1)) {
        const std::string body = between(xml, "<note>", "</note>", at);
        line += line.empty() ? "" : " ";
        line += between(body, "<staff>", "</staff>");
        line += body.find("<chord/>") != std::string::npos ? "+" : ":";
        if (body.find("<rest") != std::string::npos) {
            line += "R";
            continue;
        }
        const std::string alter = between(body, "<alter>", "</alter>");
        line += between(body, "<step>", "</step>") + (alter.empty() ? "0" : alter) + "/" +
                between(body, "<octave>", "</octave>");
        if (const std::string sign = between(body, "<accidental>", "</accidental>");
            !sign.empty()) {
            line += "[" + sign + "]";
        }
    }
    return line;
}

StaffPitch pitch(int letter, int accidental, int octave, Staff staff = Staff::Treble) {
    return {{letter, accidental}, octave, staff};
}

struct WrittenRow {
    std::string name;
    std::vector<StaffPitch> pitches;
    std::string notes;
};

class WrittenNotes : public ::testing::TestWithParam<WrittenRow> {};

TEST_P(WrittenNotes, AreTheSpelledPitchesOnTheirStavesWithTheirSigns) {
    EXPECT_EQ(notesOf(musicXmlOfChord(GetParam().pitches)), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WrittenNotes,
    ::testing::Values(
        // Es7 in its second inversion: the flats on b', des'' and es''; no sign on g''.
        WrittenRow{"FlatsAndAPlainNote", closePositionPitches(chordOf("Es", "7", 2)),
                   "1:B-1/4[flat] 1+D-1/5[flat] 1+E-1/5[flat] 1+G0/5 2:R"},
        // His minor: his sounds as c' but is written below it, on the bass staff.
        WrittenRow{"DoubleSharpAndTheBassStaff", closePositionPitches(chordOf("His", "m")),
                   "1:D1/4[sharp] 1+F2/4[double-sharp] 2:B1/3[sharp]"},
        WrittenRow{"DoubleFlat", closePositionPitches(chordOf("B", "dim7")),
                   "1:B-1/4[flat] 1+D-1/5[flat] 1+F-1/5[flat] 1+A-2/5[flat-flat] 2:R"},
        WrittenRow{"TripleFlat", {pitch(6, -3, 4)}, "1:B-3/4[triple-flat] 2:R"},
        // es' and e' on one line: the natural tells the two noteheads apart.
        WrittenRow{"NaturalBesideItsFlat",
                   {pitch(2, -1, 4), pitch(2, 0, 4)},
                   "1:E-1/4[flat] 1+E0/4[natural] 2:R"},
        // The same letter an octave apart needs no natural.
        WrittenRow{
            "NoNaturalAnOctaveAway", {pitch(2, -1, 4), pitch(2, 0, 5)}, "1:E-1/4[flat] 1+E0/5 2:R"},
        WrittenRow{"BothStavesEachAChord",
                   {pitch(0, 0, 2, Staff::Bass), pitch(4, 0, 2, Staff::Bass), pitch(0, 0, 4),
                    pitch(2, 0, 4)},
                   "1:C0/4 1+E0/4 2:C0/2 2+G0/2"},
        WrittenRow{"OnlyTheBassStaff", {pitch(3, 1, 2, Staff::Bass)}, "1:R 2:F1/2[sharp]"},
        WrittenRow{"NoNoteTwoRests", {}, "1:R 2:R"},
        // Beyond triple accidentals the alter stays and no sign is written.
        WrittenRow{"NoSignBeyondTriple", {pitch(0, 4, 4)}, "1:C4/4 2:R"}),
    test::RowName{});

TEST(MusicXmlScore, IsOneMeasureOfOnePartOnTwoStavesWithBothClefs) {
    const std::string xml = musicXmlOfChord(closePositionPitches(chordOf("C", "")), "C");
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
    EXPECT_NE(xml.find("<score-partwise version=\"4.0\">"), std::string::npos);
    EXPECT_NE(xml.find("<staves>2</staves>"), std::string::npos);
    EXPECT_NE(xml.find("<clef number=\"1\">\n          <sign>G</sign>\n          <line>2</line>"),
              std::string::npos);
    EXPECT_NE(xml.find("<clef number=\"2\">\n          <sign>F</sign>\n          <line>4</line>"),
              std::string::npos);
    for (const char* once : {"<part id=", "<measure ", "<backup>", "<score-part "}) {
        const std::size_t first = xml.find(once);
        EXPECT_NE(first, std::string::npos) << once;
        EXPECT_EQ(xml.find(once, first + 1), std::string::npos) << once;
    }
    EXPECT_TRUE(xml.ends_with("</score-partwise>\n"));
}

// The notes of each measure as notesOf writes them, the measures separated by " | ".
std::string measuresOf(const std::string& xml) {
    std::string line;
    for (std::size_t at = xml.find("<measure "); at != std::string::npos;
         at = xml.find("<measure ", at + 1)) {
        line += (line.empty() ? "" : " | ") + notesOf(between(xml, "<measure ", "</measure>", at));
    }
    return line;
}

// Es-Dur's and D-Dur's signatures.
constexpr ScoreKey ThreeFlats{-3, false};
constexpr ScoreKey TwoSharps{2, false};

struct SignRow {
    std::string name;
    ScoreKey key;
    std::vector<StaffPitch> pitches;
    std::string notes;
};

class SignsInAKey : public ::testing::TestWithParam<SignRow> {};

TEST_P(SignsInAKey, AreWrittenWhereTheSignatureDoesNotGiveThem) {
    const Score score{"", GetParam().key, {GetParam().pitches}};
    EXPECT_EQ(notesOf(musicXmlOfScore(score)), GetParam().notes);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SignsInAKey,
    ::testing::Values(
        // Es-Dur's tonic: every flat is the signature's.
        SignRow{"FlatsOfTheSignature",
                ThreeFlats,
                {pitch(2, -1, 2, Staff::Bass), pitch(4, 0, 4), pitch(6, -1, 4), pitch(2, -1, 5)},
                "1:G0/4 1+B-1/4 1+E-1/5 2:E-1/2"},
        // c-Moll's dominant: h cancels the signature's b.
        SignRow{"NaturalCancelsAFlat",
                ThreeFlats,
                {pitch(4, 0, 2, Staff::Bass), pitch(4, 0, 3), pitch(6, 0, 3), pitch(3, 0, 4)},
                "1:G0/3 1+B0/3[natural] 1+F0/4 2:G0/2"},
        // A sharp where the signature has flats, and a flat the signature has not.
        SignRow{"SignsTheSignatureHasNot",
                ThreeFlats,
                {pitch(3, 1, 4), pitch(1, -1, 5)},
                "1:F1/4[sharp] 1+D-1/5[flat] 2:R"},
        // D-Dur: fis and cis as the signature gives them, c and f cancelled, gis and b signed.
        SignRow{"SharpsOfTheSignatureAndAgainstIt",
                TwoSharps,
                {pitch(3, 1, 4), pitch(0, 1, 5), pitch(0, 0, 6), pitch(3, 0, 5), pitch(4, 1, 5),
                 pitch(6, -1, 5)},
                "1:F1/4 1+C1/5 1+C0/6[natural] 1+F0/5[natural] 1+G1/5[sharp] 1+B-1/5[flat] 2:R"},
        SignRow{"DoubleSharpInASharpKey", TwoSharps, {pitch(3, 2, 4)}, "1:F2/4[double-sharp] 2:R"},
        // f' and fis' on one line: each shows its sign, the signature's sharp too.
        SignRow{"OneLineTwoAlters",
                TwoSharps,
                {pitch(3, 0, 4), pitch(3, 1, 4)},
                "1:F0/4[natural] 1+F1/4[sharp] 2:R"},
        // Cis-Dur and Ces-Dur: his and fes are in the signature, h and f are not.
        SignRow{"SevenSharps",
                {7, false},
                {pitch(6, 1, 4), pitch(6, 0, 5), pitch(2, 1, 5)},
                "1:B1/4 1+B0/5[natural] 1+E1/5 2:R"},
        SignRow{"SevenFlats",
                {-7, true},
                {pitch(3, -1, 4), pitch(3, 0, 5)},
                "1:F-1/4 1+F0/5[natural] 2:R"},
        // More than seven are written as seven.
        SignRow{"BeyondSevenAsSeven", {9, false}, {pitch(6, 1, 4)}, "1:B1/4 2:R"}),
    test::RowName{});

struct KeyRow {
    std::string name;
    std::optional<ScoreKey> key;
    std::string written; // the key element's content
};

class KeySignature : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeySignature, StandsInTheFirstMeasureWithItsMode) {
    const Score score{"", GetParam().key, {{pitch(0, 0, 4)}, {pitch(1, 0, 4)}}};
    const std::string xml = musicXmlOfScore(score);
    EXPECT_EQ(between(xml, "<key>", "</key>"), GetParam().written);
    EXPECT_EQ(xml.find("<key>"), xml.rfind("<key>")) << "only once";
    EXPECT_LT(xml.find("<key>"), xml.find("<measure number=\"2\">"));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeySignature,
    ::testing::Values(
        KeyRow{"Flats", ThreeFlats,
               "\n          <fifths>-3</fifths>\n          <mode>major</mode>\n        "},
        KeyRow{"SharpsInMinor", ScoreKey{3, true},
               "\n          <fifths>3</fifths>\n          <mode>minor</mode>\n        "},
        KeyRow{"CMajor", ScoreKey{0, false},
               "\n          <fifths>0</fifths>\n          <mode>major</mode>\n        "},
        KeyRow{"ClampedToSevenFlats", ScoreKey{-12, true},
               "\n          <fifths>-7</fifths>\n          <mode>minor</mode>\n        "},
        // A chord's score: no signature, no mode.
        KeyRow{"None", std::nullopt, "\n          <fifths>0</fifths>\n        "}),
    test::RowName{});

// One chord to a measure, numbered from 1: the attributes open the first, the final bar line
// closes the last; a score without chords is one measure of rests.
TEST(MusicXmlScore, WritesOneMeasurePerChordInTurn) {
    const Score score{"Kadenz",
                      ThreeFlats,
                      {{pitch(2, -1, 2, Staff::Bass), pitch(4, 0, 4)},
                       {pitch(5, -1, 2, Staff::Bass), pitch(5, -1, 4)},
                       {pitch(6, -1, 2, Staff::Bass), pitch(6, 0, 3), pitch(3, 0, 4)}}};
    const std::string xml = musicXmlOfScore(score);
    EXPECT_EQ(measuresOf(xml), "1:G0/4 2:E-1/2 | 1:A-1/4 2:A-1/2 | 1:B0/3[natural] 1+F0/4 2:B-1/2");
    for (const char* number : {"1", "2", "3"}) {
        EXPECT_NE(xml.find(std::string("<measure number=\"") + number + "\">"), std::string::npos);
    }
    EXPECT_EQ(xml.find("<measure number=\"4\">"), std::string::npos);
    EXPECT_EQ(xml.find("<attributes>"), xml.rfind("<attributes>"));
    EXPECT_GT(xml.find("<barline"), xml.find("<measure number=\"3\">"));
    EXPECT_EQ(xml.find("<barline"), xml.rfind("<barline"));
    EXPECT_NE(xml.find("<work-title>Kadenz</work-title>"), std::string::npos);

    EXPECT_EQ(measuresOf(musicXmlOfScore({"", ThreeFlats, {}})), "1:R 2:R");
}

// A chord's score is the one-measure score without a key signature.
TEST(MusicXmlScore, OfAChordIsItsOneMeasureWithoutASignature) {
    const std::vector<StaffPitch> chord = closePositionPitches(chordOf("Es", "7", 2));
    EXPECT_EQ(musicXmlOfChord(chord, "Es7/B"), musicXmlOfScore({"Es7/B", std::nullopt, {chord}}));
}

struct TitleRow {
    std::string name;
    std::string title;
    std::string written; // empty: no title element at all
};

class Title : public ::testing::TestWithParam<TitleRow> {};

TEST_P(Title, IsTheWorksTitleEscapedForXml) {
    const std::string xml = musicXmlOfChord({}, GetParam().title);
    if (GetParam().written.empty()) {
        EXPECT_EQ(xml.find("<work"), std::string::npos);
    } else {
        EXPECT_NE(xml.find("<work-title>" + GetParam().written + "</work-title>"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Title,
                         ::testing::Values(TitleRow{"Plain", "Fism7b5", "Fism7b5"},
                                           TitleRow{"Umlauts", "B°7 ü", "B°7 ü"},
                                           TitleRow{"Markup", "<a & 'b'>\"",
                                                    "&lt;a &amp; &apos;b&apos;&gt;&quot;"},
                                           TitleRow{"None", "", ""}),
                         test::RowName{});

} // namespace
} // namespace klanglupe

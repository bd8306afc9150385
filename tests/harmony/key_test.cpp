// SPDX-License-Identifier: GPL-3.0-or-later
#include "harmony/key.h"

#include "tests/harmony/harmonytestsupport.h"
#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::RowName;

// Checks keys from three sides: the spelling of their scales, their signatures, and the reading
// and writing of their names. Rows name a key as text, keyNamed turns it into a Key, and the
// results are compared as German note lists, so a wrong enharmonic spelling fails even where the
// pitch is right. Sweeps over everyKey then tie the parts together: the signature has to agree
// with the natural scale, and each written name has to read back as the same key. The parser's
// rows also fix the wording of its problems in both languages.
struct ScaleRow {
    std::string name;
    friend void PrintTo(const ScaleRow& row, std::ostream* os) { *os << row.name; }
    std::string key;
    ScaleForm form;
    std::string scale;
};

class ScaleTest : public ::testing::TestWithParam<ScaleRow> {};

TEST_P(ScaleTest, SpellsEachDegreeOnTheNextLetter) {
    const ScaleRow& row = GetParam();
    EXPECT_EQ(germanList(scaleOf(keyNamed(row.key), row.form)), row.scale);
}

// Harmonic minor raises the seventh degree and melodic minor the sixth as well: c-Moll goes from
// as, b to as, h and then to a, h. Raising works on the spelled note, so gis becomes gisis in
// ais-Moll, and in as-Moll fes and ges become f and g. A major key gives the same scale whatever
// the form.
const std::vector<ScaleRow> scaleRows{
    {"CMajor", "C-Dur", ScaleForm::Natural, "c, d, e, f, g, a, h"},
    {"EsMajor", "Es-Dur", ScaleForm::Natural, "es, f, g, as, b, c, d"},
    {"CisMajorSevenSharps", "Cis-Dur", ScaleForm::Natural, "cis, dis, eis, fis, gis, ais, his"},
    {"CesMajorSevenFlats", "Ces-Dur", ScaleForm::Natural, "ces, des, es, fes, ges, as, b"},
    {"MajorIgnoresTheForm", "D-Dur", ScaleForm::Harmonic, "d, e, fis, g, a, h, cis"},
    {"CMinorNatural", "c-Moll", ScaleForm::Natural, "c, d, es, f, g, as, b"},
    {"CMinorHarmonic", "c-Moll", ScaleForm::Harmonic, "c, d, es, f, g, as, h"},
    {"CMinorMelodic", "c-Moll", ScaleForm::Melodic, "c, d, es, f, g, a, h"},
    {"AisMinorHarmonicDoubleSharp", "ais-Moll", ScaleForm::Harmonic,
     "ais, his, cis, dis, eis, fis, gisis"},
    {"AisMinorMelodic", "ais-Moll", ScaleForm::Melodic, "ais, his, cis, dis, eis, fisis, gisis"},
    {"AsMinorNatural", "as-Moll", ScaleForm::Natural, "as, b, ces, des, es, fes, ges"},
    {"AsMinorMelodicRaisesToNaturals", "as-Moll", ScaleForm::Melodic, "as, b, ces, des, es, f, g"},
};

INSTANTIATE_TEST_SUITE_P(Keys, ScaleTest, ::testing::ValuesIn(scaleRows), RowName{});

// Here the order counts, as the accidentals are listed in the order a signature is written and not
// by pitch. The fifths are signed, with flats negative: c-Moll has b, es and as, so -3.
TEST(KeySignature, WritesTheAccidentalsInTheirOrder) {
    EXPECT_EQ(germanList(signatureOf(keyNamed("Fis-Dur")).accidentals),
              "fis, cis, gis, dis, ais, eis");
    EXPECT_EQ(germanList(signatureOf(keyNamed("Ces-Dur")).accidentals),
              "b, es, as, des, ges, ces, fes");
    EXPECT_EQ(signatureOf(keyNamed("c-Moll")).fifths, -3);
    EXPECT_TRUE(signatureOf(keyNamed("a-Moll")).accidentals.empty());
}

// The signature holds exactly the accidentals of the key's natural scale, in every key, and a
// minor key shares its relative major's.
TEST(KeySignature, IsTheNaturalScalesAccidentalsInEveryKey) {
    for (const Key& key : everyKey()) {
        const KeySignature signature = signatureOf(key);
        std::vector<SpelledNote> altered;
        // This has to be the natural form. The harmonic scale of c-Moll has h in place of b and
        // would leave two altered notes against a signature of three flats.
        for (const SpelledNote note : scaleOf(key)) {
            if (note.accidental != 0) {
                altered.push_back(note);
                // One signature never mixes sharps with flats, and a natural scale needs no double
                // accidentals, so a single sign fits all altered notes of a key.
                EXPECT_EQ(note.accidental, signature.fifths > 0 ? 1 : -1) << keyName(key, {});
            }
        }
        EXPECT_EQ(static_cast<int>(altered.size()), std::abs(signature.fifths))
            << keyName(key, NoteLanguage::German);
        // Looked up without regard to order, because the scale gives its notes by degree: Es-Dur
        // yields es, as, b, while its signature is written b, es, as.
        for (const SpelledNote note : signature.accidentals) {
            EXPECT_NE(std::find(altered.begin(), altered.end(), note), altered.end())
                << keyName(key, NoteLanguage::German) << " " << noteName(note, {});
        }
        if (key.mode == Mode::Minor) {
            // The third degree of the natural minor scale is the tonic of the relative major: es
            // for c-Moll, and both keys have -3 fifths.
            const Key relative{scaleOf(key)[2], Mode::Major};
            EXPECT_EQ(signatureOf(relative).fifths, signature.fifths)
                << keyName(key, NoteLanguage::German);
        }
    }
}

TEST(EveryKey, HasFifteenMajorAndFifteenMinorKeysEachOnce) {
    const std::vector<Key> keys = everyKey();
    ASSERT_EQ(keys.size(), 30u);
    // Sets drop duplicates, so a size equal to the number of keys put in shows that no name or
    // signature came twice.
    std::set<std::string> names;
    std::set<int> majorSignatures;
    std::set<int> minorSignatures;
    for (const Key& key : keys) {
        EXPECT_TRUE(hasPlainSignature(key));
        names.insert(keyName(key, NoteLanguage::German));
        (key.mode == Mode::Major ? majorSignatures : minorSignatures)
            .insert(signatureOf(key).fifths);
    }
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(majorSignatures.size(), 15u);
    EXPECT_EQ(minorSignatures.size(), 15u);
    EXPECT_TRUE(names.contains("Cis-Dur") && names.contains("Ces-Dur") &&
                names.contains("ais-Moll") && names.contains("as-Moll"));
    // Keys are built directly here because parseKey refuses these names. Letters count from c as
    // 0, so 4 with accidental 1 is gis and 1 with -1 is des; each key would need eight
    // accidentals.
    EXPECT_FALSE(hasPlainSignature(Key{{4, 1}, Mode::Major}));  // Gis-Dur
    EXPECT_FALSE(hasPlainSignature(Key{{1, -1}, Mode::Minor})); // des-Moll
}

// Every key's name reads back as the key, in both languages.
TEST(KeyName, ReadsBackInBothLanguages) {
    for (const Key& key : everyKey()) {
        for (const NoteLanguage language : {NoteLanguage::German, NoteLanguage::English}) {
            const std::string name = keyName(key, language);
            const KeyParse parse = parseKey(name, language);
            // Stops before the dereference below, which is undefined for an empty optional.
            ASSERT_TRUE(parse.key.has_value()) << name << ": " << parse.problem;
            EXPECT_EQ(*parse.key, key) << name;
        }
    }
    // Reading takes a mode or tonic in the other case, but the written name is uniform: German
    // sets a minor tonic in lower case and English keeps the capital. The German B is the English
    // Bb.
    EXPECT_EQ(keyName(keyNamed("es-moll"), NoteLanguage::German), "es-Moll");
    EXPECT_EQ(keyName(keyNamed("Fis-Moll"), NoteLanguage::English), "F# minor");
    EXPECT_EQ(keyName(keyNamed("B-Dur"), NoteLanguage::English), "Bb major");
}

// The expected key is in German even for English input, so a row also shows how the letter was
// understood: "B Major" read as English must come out as H-Dur, where German would take B for B
// flat.
struct ParseRow {
    std::string name;
    friend void PrintTo(const ParseRow& row, std::ostream* os) { *os << row.name; }
    std::string text;
    NoteLanguage language;
    std::string keyOrProblem; // the key's German name, or the problem
};

class ParseKeyTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseKeyTest, ReadsTheKeyOrSaysWhichPartIsWrong) {
    const ParseRow& row = GetParam();
    const KeyParse parse = parseKey(row.text, row.language);
    EXPECT_EQ(parse.key ? keyName(*parse.key, NoteLanguage::German) : parse.problem,
              row.keyOrProblem);
}

constexpr NoteLanguage German = NoteLanguage::German;
constexpr NoteLanguage English = NoteLanguage::English;

// The problem names the part that failed, the mode, the tonic or the whole text, in the language
// of the reading. A key beyond seven accidentals is refused with its count: D major has 2 sharps
// and raising the tonic adds 7, so D# major needs 9. Blanks around the text and between tonic and
// mode are accepted.
const std::vector<ParseRow> parseRows{
    {"Hyphen", "Es-Dur", German, "Es-Dur"},
    {"LowerCaseMode", "fis-moll", German, "fis-Moll"},
    {"Blank", " Fis Moll ", German, "fis-Moll"},
    {"GermanBIsBFlat", "B-Dur", German, "B-Dur"},
    {"GermanH", "h-Moll", German, "h-Moll"},
    {"EnglishMajor", "Eb major", English, "Es-Dur"},
    {"EnglishMinor", "F# minor", English, "fis-Moll"},
    {"EnglishBIsH", "B Major", English, "H-Dur"},
    {"NoMode", "Es", German, "'Es' ist keine Tonart (geschrieben wie Es-Dur oder fis-Moll)"},
    {"NoModeEnglish", "Eb", English, "'Eb' is no key (write it as Eb major or F# minor)"},
    {"WrongMode", "Es-Dorisch", German, "'Dorisch' ist weder Dur noch Moll"},
    {"GermanModeInEnglish", "Eb Dur", English, "'Dur' is neither major nor minor"},
    {"WrongTonic", "Xy-Dur", German, "'Xy' ist kein Notenname"},
    {"EnglishNameInGerman", "Eb-Dur", German, "'Eb' ist kein Notenname"},
    {"EightSharps", "Gis-Dur", German,
     "Gis-Dur bräuchte 8 Kreuze, Doppelvorzeichen in der Tonartvorzeichnung"},
    {"EightFlats", "Fes-Dur", German,
     "Fes-Dur bräuchte 8 Be, Doppelvorzeichen in der Tonartvorzeichnung"},
    {"EightFlatsMinor", "des-Moll", German,
     "des-Moll bräuchte 8 Be, Doppelvorzeichen in der Tonartvorzeichnung"},
    {"EightSharpsEnglish", "D# major", English,
     "D# major would need 9 sharps, double accidentals in its signature"},
    {"Empty", "", German, "'' ist keine Tonart (geschrieben wie Es-Dur oder fis-Moll)"},
};

INSTANTIATE_TEST_SUITE_P(Keys, ParseKeyTest, ::testing::ValuesIn(parseRows), RowName{});

} // namespace
} // namespace klanglupe

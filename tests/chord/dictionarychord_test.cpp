// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/dictionarychord.h"

#include "chord/chordnames.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {
namespace {

using test::chordOf;
using test::kindWithSymbol;

// Tests spelling and naming of dictionary chords in three ways: a table of hand-written spellings,
// a sweep over all roots, kinds and inversions, and a table of chords that must be refused. This
// helper pulls the heights out of a spelled chord, from the bass up, so that a row can compare
// them as one list. A last test guards the table of kinds itself, whose symbols must not clash.
std::vector<int> heightsOf(const SpelledChord& chord) {
    std::vector<int> heights;
    for (const ChordTone& tone : chord.tones()) {
        heights.push_back(tone.height);
    }
    return heights;
}

// Root and kind are texts in German spelling, because chordOf parses them. Inversion counts the
// chord's tones from the root, so 3 on a chord with an added ninth puts the ninth in the bass.
// Heights are semitones above c, written in the same order as the notes.
struct SpellingRow {
    std::string name;
    std::string root;
    std::string kind;
    int inversion;
    std::string notes;
    std::vector<int> heights;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the type. With it a failing row is reported by its name.
void PrintTo(const SpellingRow& row, std::ostream* os) {
    *os << row.name;
}

// Root positions stack upward and may pass 12: H with 9 ends on cis at 11 + 14 = 25. Inversions
// are close instead. The ninth chord on C has 0, 4, 7, 10, 14; with e in the bass, c moves up to
// 12 and d stays at 14, as both lie within the octave above 4. With des in the bass, Es7 starts at
// 1 rather than 13.
const std::vector<SpellingRow> SpellingRows{
    {"CMajor", "C", "", 0, "c, e, g", {0, 4, 7}},
    {"CisSeventhHasEis", "Cis", "7", 0, "cis, eis, gis, h", {1, 5, 8, 11}},
    {"EsMinorHasGesAndB", "Es", "m", 0, "es, ges, b", {3, 6, 10}},
    {"EsDiminishedSeventhHasHesesDeses", "Es", "dim7", 0, "es, ges, heses, deses", {3, 6, 9, 12}},
    {"FMinorHasAs", "F", "m", 0, "f, as, c", {5, 8, 12}},
    {"GMinorHasB", "G", "m", 0, "g, b, d", {7, 10, 14}},
    {"DesMajor", "Des", "", 0, "des, f, as", {1, 5, 8}},
    {"GisMinorHasDis", "Gis", "m", 0, "gis, h, dis", {8, 11, 15}},
    {"FisAugmentedHasCisis", "Fis", "aug", 0, "fis, ais, cisis", {6, 10, 14}},
    {"EisAugmentedHasHisis", "Eis", "aug", 0, "eis, gisis, hisis", {5, 9, 13}},
    {"FesDiminishedSeventhNeedsATripleFlat",
     "Fes",
     "dim7",
     0,
     "fes, ases, ceses, eseses",
     {4, 7, 10, 13}},
    {"HisMajorSoundsAsC", "His", "", 0, "his, disis, fisis", {0, 4, 7}},
    {"CesMajorSoundsAsH", "Ces", "", 0, "ces, es, ges", {11, 15, 18}},
    {"BHalfDiminished", "B", "m7b5", 0, "b, des, fes, as", {10, 13, 16, 20}},
    {"HSus4", "H", "sus4", 0, "h, e, fis", {11, 16, 18}},
    {"DSus2", "D", "sus2", 0, "d, e, a", {2, 4, 9}},
    {"ASixth", "A", "6", 0, "a, cis, e, fis", {9, 13, 16, 18}},
    {"EsMinorSixthHasC", "Es", "m6", 0, "es, ges, b, c", {3, 6, 10, 12}},
    {"AsMinorMajorSeventh", "As", "mMaj7", 0, "as, ces, es, g", {8, 11, 15, 19}},
    {"GSeventhSus4", "G", "7sus4", 0, "g, c, d, f", {7, 12, 14, 17}},
    {"CAdd9NinthAboveTheOctave", "C", "add9", 0, "c, e, g, d", {0, 4, 7, 14}},
    {"HNinthReachesTheHighestKey", "H", "9", 0, "h, dis, fis, a, cis", {11, 15, 18, 21, 25}},
    {"EsMinorNinth", "Es", "m9", 0, "es, ges, b, des, f", {3, 6, 10, 13, 17}},
    {"FMajorNinth", "F", "maj9", 0, "f, a, c, e, g", {5, 9, 12, 16, 19}},
    {"CFirstInversion", "C", "", 1, "e, g, c", {4, 7, 12}},
    {"CSecondInversion", "C", "", 2, "g, c, e", {7, 12, 16}},
    {"EsSeventhThirdInversion", "Es", "7", 3, "des, es, g, b", {1, 3, 7, 10}},
    {"CNinthFirstInversionIsClose", "C", "9", 1, "e, g, b, c, d", {4, 7, 10, 12, 14}},
    {"CAdd9NinthInTheBass", "C", "add9", 3, "d, e, g, c", {2, 4, 7, 12}},
    {"CNinthFourthInversion", "C", "9", 4, "d, e, g, b, c", {2, 4, 7, 10, 12}},
    {"HMaj7SecondInversion", "H", "maj7", 2, "fis, ais, h, dis", {6, 10, 11, 15}},
};

class Spelling : public ::testing::TestWithParam<SpellingRow> {};

// Names and heights are compared separately because neither covers the other: eis and f share a
// height, while a note name alone does not tell the octave.
TEST_P(Spelling, GivesTheTheoryNamesFromTheLowestUp) {
    const SpellingRow& row = GetParam();
    const SpelledChord chord = spellChord(chordOf(row.root, row.kind, row.inversion));
    EXPECT_EQ(noteList(chord, NoteLanguage::German), row.notes);
    EXPECT_EQ(heightsOf(chord), row.heights);
}

// GoogleTest puts the prefix before the suite name, giving Chords/Spelling, so the plain test
// below can use the name Spelling without joining this fixture.
INSTANTIATE_TEST_SUITE_P(Chords, Spelling, ::testing::ValuesIn(SpellingRows), RowName());

// Every root, kind and inversion: each tone on the letter its interval asks for and at the pitch
// of the interval, the chosen tone in the bass, the others rising within the octave above it.
TEST(Spelling, EveryChordKeepsLettersIntervalsAndBass) {
    for (const SpelledNote& rootNote : DictionaryRoots) {
        for (ChordKindIndex k = 0; k < ChordKindCount; ++k) {
            const ChordKind& kindEntry = ChordKinds[static_cast<std::size_t>(k)];
            // Root position is checked against the intervals of the kind first, then serves as the
            // reference for the bass of each inversion.
            const SpelledChord rootPosition = spellChord({rootNote, k, 0});
            // This must stop the test on a mismatch, since the loop below uses the count to index
            // both the intervals and the tones.
            ASSERT_EQ(rootPosition.count, kindEntry.toneCount());
            for (int i = 0; i < rootPosition.count; ++i) {
                const ChordInterval& interval = kindEntry.intervals[static_cast<std::size_t>(i)];
                const ChordTone& tone = rootPosition.tones()[static_cast<std::size_t>(i)];
                // Letters run from 0 for c to 6 for h and start over: a third above h is 6 + 2 =
                // 8, which leaves 1, the letter d.
                EXPECT_EQ(tone.note.letter, (rootNote.letter + interval.letterSteps) % 7);
                // Measured from the lowest tone, which is the root here, so the check holds
                // whatever height the root starts at.
                EXPECT_EQ(tone.height - rootPosition.tones()[0].height, interval.semitones);
                // Ties the height to the spelling: a tone written with the right letter but the
                // wrong accidental would fail here.
                EXPECT_EQ(tone.height % 12, pitchClass(tone.note));
                EXPECT_EQ(tone.role, interval.role);
            }
            // Starts at 1 because inversion 0 is the root position checked above; the last valid
            // inversion is one less than the number of tones.
            for (int inversion = 1; inversion < kindEntry.toneCount(); ++inversion) {
                const SpelledChord chord = spellChord({rootNote, k, inversion});
                const std::string name =
                    chordSymbol({rootNote, k, inversion}, NoteLanguage::German);
                ASSERT_EQ(chord.count, kindEntry.toneCount()) << name;
                // Only the note is compared, not the height, because the bass of an inversion may
                // lie an octave below the same tone in root position.
                EXPECT_EQ(chord.tones()[0].note,
                          rootPosition.tones()[static_cast<std::size_t>(inversion)].note)
                    << name;
                // The bass is skipped as the reference. Strictly rising heights rule out doubled
                // tones, and the limit of 12 is exclusive, so the whole chord spans at most 11
                // semitones.
                for (std::size_t i = 1; i < chord.tones().size(); ++i) {
                    EXPECT_GT(chord.tones()[i].height, chord.tones()[i - 1].height) << name;
                    EXPECT_LT(chord.tones()[i].height, chord.tones()[0].height + 12) << name;
                    EXPECT_EQ(chord.tones()[i].height % 12, pitchClass(chord.tones()[i].note));
                }
            }
        }
    }
}

struct InvalidRow {
    std::string name;
    DictionaryChord chord;
};

void PrintTo(const InvalidRow& row, std::ostream* os) {
    *os << row.name;
}

// Each row breaks one value of a chord given as root letter and accidental, kind, and inversion. A
// triad has inversions 0 to 2 and a ninth chord 0 to 4, so 3 and 5 are the first ones past the
// end. Three sharps are refused on a root, although a spelled tone may carry three flats, as
// eseses does in the table above.
const std::vector<InvalidRow> InvalidRows{
    {"KindBelowTable", {{0, 0}, -1, 0}},
    {"KindAboveTable", {{0, 0}, ChordKindCount, 0}},
    {"TriadHasNoThirdInversion", {{0, 0}, 0, 3}},
    {"NegativeInversion", {{0, 0}, 0, -1}},
    {"NinthHasNoFifthInversion", {{0, 0}, kindWithSymbol("9"), 5}},
    {"LetterOutOfRange", {{7, 0}, 0, 0}},
    {"TripleSharpRoot", {{0, 3}, 0, 0}},
};

class InvalidChord : public ::testing::TestWithParam<InvalidRow> {};

// An invalid chord must give an empty result from all three functions, so a caller can detect it
// by a count of 0 or an empty text.
TEST_P(InvalidChord, IsSpelledAsNothingAndNamedAsNothing) {
    EXPECT_EQ(spellChord(GetParam().chord).count, 0);
    EXPECT_EQ(chordSymbol(GetParam().chord, NoteLanguage::German), "");
    EXPECT_EQ(chordTitle(GetParam().chord, NoteLanguage::English), "");
}

INSTANTIATE_TEST_SUITE_P(Chords, InvalidChord, ::testing::ValuesIn(InvalidRows), RowName());

// Collects the accepted spellings of all kinds in one list and looks each up before adding it, so
// a clash shows up whichever kind comes first.
TEST(ChordKinds, HaveDistinctSymbolsAndEachAcceptedSymbolMeansOneKind) {
    std::vector<std::string_view> seen;
    for (const ChordKind& k : ChordKinds) {
        for (const std::string_view symbol : k.alternatives) {
            // Empty slots are no spelling; without this check a second one would be reported as a
            // duplicate.
            if (!symbol.empty()) {
                EXPECT_EQ(std::count(seen.begin(), seen.end(), symbol), 0) << symbol;
                seen.push_back(symbol);
            }
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), k.symbol), 0) << k.symbol;
        seen.push_back(k.symbol);
        // Where both languages share a symbol it is already in the list from the line above, and
        // checking it again would report the kind as clashing with itself.
        if (k.englishSymbol != k.symbol) {
            EXPECT_EQ(std::count(seen.begin(), seen.end(), k.englishSymbol), 0);
            seen.push_back(k.englishSymbol);
        }
    }
}

} // namespace
} // namespace klanglupe

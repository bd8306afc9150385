// SPDX-License-Identifier: GPL-3.0-or-later
#include "chord/chordidentification.h"

#include "chord/chordnames.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// MIDI numbers of the octave from middle c.
constexpr int c4 = 60, cis4 = 61, d4 = 62, dis4 = 63, e4 = 64, f4 = 65, fis4 = 66, g4 = 67,
              gis4 = 68, a4 = 69, ais4 = 70, h4 = 71, c5 = 72;

// The order of the chords is kept, so comparing the result with a row's expected symbols checks
// the ranking as well as the chords themselves. German names are used, so a symbol starting with B
// means the note on key 10 and H the one on key 11. An empty input gives an empty list, which is
// what the rows without a chord expect.
std::vector<std::string> symbolsOf(const std::vector<DictionaryChord>& chords) {
    std::vector<std::string> symbols;
    for (const DictionaryChord& chord : chords) {
        symbols.push_back(chordSymbol(chord, NoteLanguage::German));
    }
    return symbols;
}

struct HeldRow {
    std::string name;
    std::vector<int> notes;
    std::vector<std::string> expected; // most likely first
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of HeldRow. Without it a failing row would be printed as raw bytes.
void PrintTo(const HeldRow& row, std::ostream* os) {
    *os << row.name;
}

// The lowest note decides the slash and the order: 60, 64, 67, 69 and 57, 60, 64, 67 share their
// pitch classes, but the first starts on c and the second on a. A note outside 0 to 127 empties
// the whole answer. The two range rows would notice a note that is merely wrapped: 128 has
// remainder 8, which would turn c and e into Caug, and -1 would add an h below c, e, g.
const std::vector<HeldRow> HeldRows{
    {"CMajor", {c4, e4, g4}, {"C"}},
    {"CMajorSpreadAndDoubled", {c4 - 24, g4, e4 + 12, c5, c4 - 12}, {"C"}},
    {"CMajorThirdInTheBass", {e4 - 12, c4, g4}, {"C/E"}},
    // The bass decides: over c the sixth chord, over a the minor seventh.
    {"SixthOverItsRootBeforeMinorSeventh", {c4, e4, g4, a4}, {"C6", "Am7/C"}},
    {"MinorSeventhOverItsRootBeforeSixth", {a4 - 12, c4, e4, g4}, {"Am7", "C6/A"}},
    {"MinorSixthAndHalfDiminished", {c4, dis4, g4, a4}, {"Cm6", "Am7b5/C"}},
    {"HalfDiminishedOverItsRoot", {a4 - 12, c4, dis4, g4}, {"Am7b5", "Cm6/A"}},
    {"Sus2BeforeSus4Inversion", {c4, d4, g4}, {"Csus2", "Gsus4/C"}},
    {"Sus4OverItsRoot", {g4 - 12, c4, d4}, {"Gsus4", "Csus2/G"}},
    // Symmetric chords: every root, the root in the bass first, then by inversion.
    {"DiminishedSeventhOnC", {c4, dis4, fis4, a4}, {"Cdim7", "Adim7/C", "Fisdim7/C", "Disdim7/C"}},
    {"AugmentedOnC", {c4, e4, gis4}, {"Caug", "Asaug/C", "Eaug/His"}},
    // A black-key root is spelled with the fewest accidentals.
    {"DesMajorNotCisMajor", {cis4, f4, gis4}, {"Des"}},
    {"CisMinorNotDesMinor", {cis4, e4, gis4}, {"Cism"}},
    {"EsMajor", {dis4, g4, ais4}, {"Es"}},
    {"GisMinor", {gis4, h4, dis4 + 12}, {"Gism"}},
    {"BMinor", {ais4, cis4 + 12, f4 + 12}, {"Bm"}},
    {"AsSeventh", {gis4, c5, dis4 + 12, fis4 + 12}, {"As7"}},
    {"FisMajorTieTakesTheSharp", {fis4, ais4, cis4 + 12}, {"Fis"}},
    {"EsMinorSixthOverEs", {dis4, fis4, ais4, c5}, {"Esm6", "Cm7b5/Es"}},
    {"Dominant7", {g4 - 12, h4 - 12, d4, f4}, {"G7"}},
    {"Seventh3rdInversion", {f4 - 12, g4 - 12, h4 - 12, d4}, {"G7/F"}},
    {"MajorSeventh", {c4, e4, g4, h4}, {"Cmaj7"}},
    {"MinorMajorSeventh", {c4, dis4, g4, h4}, {"CmMaj7"}},
    {"SeventhSus4", {g4 - 12, c4, d4, f4}, {"G7sus4"}},
    {"Add9", {c4, e4, g4, d4 + 12}, {"Cadd9"}},
    {"Add9NinthInTheBass", {d4 - 12, c4, e4, g4}, {"Cadd9/D"}},
    {"Ninth", {c4, e4, g4, ais4, d4 + 12}, {"C9"}},
    {"MinorNinth", {c4, dis4, g4, ais4, d4 + 12}, {"Cm9"}},
    {"MajorNinth", {c4, e4, g4, h4, d4 + 12}, {"Cmaj9"}},
    {"MajorNinthThirdInBass", {e4 - 12, c4, g4, h4, d4 + 12}, {"Cmaj9/E"}},
    {"LowestNotes", {0, 4, 7}, {"C"}},
    {"HighestNotes", {120, 124, 127}, {"C"}},
    {"Nothing", {}, {}},
    {"OneNote", {c4}, {}},
    {"Fifth", {c4, g4}, {}},
    {"Cluster", {c4, cis4, d4}, {}},
    {"ExtraTone", {c4, e4, g4, fis4}, {}},
    {"EveryPitchClass", {60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71}, {}},
    {"NoteAboveRange", {c4, e4, 128}, {}},
    {"NoteBelowRange", {-1, c4, e4, g4}, {}},
};

// Only TEST_P tests use this fixture. The plain TEST cases below share the suite name but derive
// from ::testing::Test, so GetParam() is not available there.
class HeldNotes : public ::testing::TestWithParam<HeldRow> {};

// The whole lists are compared, so one chord too many fails a row just as a missing chord or a
// swapped order does.
TEST_P(HeldNotes, GiveEveryChordTheyFormMostLikelyFirst) {
    EXPECT_EQ(symbolsOf(identifyChords(GetParam().notes)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Chords, HeldNotes, ::testing::ValuesIn(HeldRows), RowName());

// Every chord of the dictionary, played from its spelling in any key, is found: the same kind on
// the same pitch class with the same tone in the bass, in every inversion.
TEST(HeldNotes, FindEveryChordOfTheDictionary) {
    const std::vector<DictionaryChord> chords = everyDictionaryChord();
    // The products are kinds by tones, as a chord has one inversion for each of its tones: 18 + 40
    // + 15 = 73, times 21 roots makes 1533 chords. The check also keeps the loop below from
    // passing on an empty list.
    EXPECT_EQ(chords.size(), 21U * (6 * 3 + 10 * 4 + 3 * 5));
    for (const DictionaryChord& chord : chords) {
        std::vector<int> notes;
        const SpelledChord spelled = spellChord(chord);
        for (const ChordTone& tone : spelled.tones()) {
            // 48 is a multiple of 12, so adding it moves the tones to a playable octave without
            // changing their pitch classes.
            notes.push_back(48 + tone.height);
        }
        const std::vector<DictionaryChord> found = identifyChords(notes);
        // Roots are compared by pitch class because the notes carry no spelling: a chord entered
        // on Cis may come back on Des. Kind and inversion must still match exactly, and the chord
        // may stand anywhere in the list.
        const bool present = std::any_of(found.begin(), found.end(), [&](const auto& f) {
            return f.kind == chord.kind && f.inversion == chord.inversion &&
                   pitchClass(f.root) == pitchClass(chord.root);
        });
        EXPECT_TRUE(present) << chordSymbol(chord, NoteLanguage::German);
        EXPECT_LE(found.size(), static_cast<std::size_t>(MaxIdentifiedChords));
    }
}

// Every kind on every key in root position: a white key keeps its letter (E augmented, never
// Fes); a black key takes the spelling with no more accidentals than the other one.
TEST(HeldNotes, SpellBlackKeyRootsWithTheFewestAccidentals) {
    for (ChordKindIndex kind = 0; kind < ChordKindCount; ++kind) {
        for (int root = 0; root < 12; ++root) {
            std::vector<int> notes;
            for (const ChordInterval& tone : ChordKinds[static_cast<std::size_t>(kind)].tones()) {
                // Here root is a pitch class from 0 to 11, and the tones are stacked above it, so
                // the root is the bass and inversion 0 is the one to look for.
                notes.push_back(48 + root + tone.semitones);
            }
            const std::vector<DictionaryChord> found = identifyChords(notes);
            // The same notes can form several chords, such as C6 and Am7/C, so the kind picks the
            // entry. For symmetric chords, inversion 0 leaves only the root that lies in the bass.
            const auto chord = std::find_if(found.begin(), found.end(), [kind](const auto& f) {
                return f.kind == kind && f.inversion == 0;
            });
            // This has to be an ASSERT, since the iterator is dereferenced in the lines that
            // follow.
            ASSERT_NE(chord, found.end()) << kind << " on " << root;
            EXPECT_EQ(pitchClass(chord->root), root);
            const bool black = root == 1 || root == 3 || root == 6 || root == 8 || root == 10;
            if (!black) {
                EXPECT_EQ(chord->root.accidental, 0) << chordSymbol(*chord, NoteLanguage::German);
                continue;
            }
            // The other name of a black key is the neighbouring letter with the opposite
            // accidental: Cis becomes Des, and Des becomes Cis. No black key lies between h and c,
            // so the step to the next letter needs no wrap at the octave.
            const SpelledNote other = chord->root.accidental > 0
                                          ? SpelledNote{chord->root.letter + 1, -1}
                                          : SpelledNote{chord->root.letter - 1, 1};
            // Equality is allowed because both spellings can cost the same: fis, ais, cis and ges,
            // b, des have three accidentals each. Which one wins such a tie is fixed by the row
            // FisMajorTieTakesTheSharp.
            EXPECT_LE(accidentalCount(spellChord(*chord)),
                      accidentalCount(spellChord({other, kind, 0})))
                << chordSymbol(*chord, NoteLanguage::German);
        }
    }
}

} // namespace
} // namespace klanglupe

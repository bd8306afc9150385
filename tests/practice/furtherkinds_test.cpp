// SPDX-License-Identifier: GPL-3.0-or-later
#include "practice/furtherkinds.h"

#include "practice/carddeck.h"
#include "practice/choicestorage.h"
#include "practice/choicesummary.h"
#include "practice/playedcheck.h"
#include "practice/practicechord.h"
#include "practice/practicestatistics.h"
#include "practice/questiondraw.h"
#include "tests/chord/dictionarytestsupport.h"
#include "tests/chord/testsupport.h"
#include "tests/practice/practicesupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// Some further kinds, found in the dictionary's table by their symbols.
const ChordKindIndex DiminishedKind = test::kindWithSymbol("dim");
// These are indices into the dictionary's table, not positions in PracticeChoice::furtherKinds,
// which the choice tests further down use: "9" is position 10 there.
const ChordKindIndex AugmentedKind = test::kindWithSymbol("aug");
const ChordKindIndex Sus4Kind = test::kindWithSymbol("sus4");
const ChordKindIndex Sus2Kind = test::kindWithSymbol("sus2");
const ChordKindIndex MinorSixthKind = test::kindWithSymbol("m6");
const ChordKindIndex HalfDiminishedKind = test::kindWithSymbol("m7b5");
const ChordKindIndex DiminishedSeventhKind = test::kindWithSymbol("dim7");
const ChordKindIndex NinthKind = test::kindWithSymbol("9");
const ChordKindIndex MajorNinthKind = test::kindWithSymbol("maj9");

// Builds a card of a further kind. The three flags stay clear because the kind alone says what the
// chord is; a further kind with a flag set counts as no card.
constexpr ChordSelection further(RootIndex root, int kind, int inversion) {
    return {root, false, false, false, inversion, kind};
}

struct SpellingCase {
    const char* name;
    ChordSelection card;
    std::string question;
    std::string notes; // from the bass up
    // In the order of the notes, so not necessarily rising. Key 1 is the picture's lowest c and
    // key 24 its top: the ninth chord on h, key 12, runs 12, 16, 19, 22 and then 26, which is past
    // the top and becomes 14.
    std::vector<KeyIndex> keys;
};

void PrintTo(const SpellingCase& row, std::ostream* os) {
    *os << row.name;
}

// Black-key roots take the spelling with the fewer accidentals, the sharp on a tie; a ninth
// above the picture's two octaves is marked an octave lower.
const SpellingCase Spellings[] = {
    {"FisDim7FirstInversion",
     further(7, DiminishedSeventhKind, 1),
     "Fis verminderter Septakkord, 1. Umkehrung",
     "a, c, es, fis",
     {10, 13, 16, 19}},
    {"EsMinorSixthNotDis",
     further(4, MinorSixthKind, 0),
     "es-Moll mit Sexte, Grundakkord",
     "es, ges, b, c",
     {4, 7, 11, 13}},
    {"CisDiminishedNotDes",
     further(2, DiminishedKind, 2),
     "Cis vermindert, 2. Umkehrung",
     "g, cis, e",
     {8, 14, 17}},
    {"BAugmentedNotAis",
     further(11, AugmentedKind, 0),
     "B übermäßig, Grundakkord",
     "b, d, fis",
     {11, 15, 19}},
    {"FisSus2OnATie",
     further(7, Sus2Kind, 0),
     "Fis mit Sekunde statt Terz, Grundakkord",
     "fis, gis, cis",
     {7, 9, 14}},
    {"GSus4SecondInversion",
     further(8, Sus4Kind, 2),
     "G mit Quarte statt Terz, 2. Umkehrung",
     "d, g, c",
     {3, 8, 13}},
    {"C9FourthInversion",
     further(1, NinthKind, 4),
     "C-Dur mit kleiner Septime und None, 4. Umkehrung",
     "d, e, g, b, c",
     {3, 5, 8, 11, 13}},
    {"H9RootPositionAboveThePicture",
     further(12, NinthKind, 0),
     "H-Dur mit kleiner Septime und None, Grundakkord",
     "h, dis, fis, a, cis",
     {12, 16, 19, 22, 14}},
    {"AsMaj9ThirdInversion",
     further(9, MajorNinthKind, 3),
     "As-Dur mit großer Septime und None, 3. Umkehrung",
     "g, as, b, c, es",
     {8, 9, 11, 13, 16}},
};

class FurtherSpelling : public testing::TestWithParam<SpellingCase> {};

TEST_P(FurtherSpelling, NamesTheChordAndItsTonesAsTheDictionary) {
    const SpellingCase& row = GetParam();
    EXPECT_EQ(practiceChordName(row.card), row.question);
    EXPECT_EQ(practiceNoteList(row.card), row.notes);
    std::vector<KeyIndex> keys;
    // The keys are gathered in the order practiceTones gives them and compared in that order, so
    // the tones must run from the bass up just as the note list does.
    for (const PracticeTone& tone : practiceTones(row.card)) {
        keys.push_back(tone.key);
    }
    EXPECT_EQ(keys, row.keys);
}

INSTANTIATE_TEST_SUITE_P(Cards, FurtherSpelling, testing::ValuesIn(Spellings), RowName{});

TEST(FurtherSpelling, OfASelectionThatIsNoCardIsEmpty) {
    // Each entry breaks one rule. Inversions run from 0 to the number of tones less one, so a
    // ninth chord stops at 4 and a triad at 2. Roots run from 1 to 12, and the kinds 0, 19 and -2
    // are no further kinds.
    const ChordSelection noCards[] = {
        further(1, NinthKind, 5),
        further(1, DiminishedKind, 3),
        further(0, Sus2Kind, 0),
        further(13, Sus2Kind, 0),
        further(1, 0, 0),
        further(1, 19, 0),
        further(1, -2, 0),
        further(1, Sus2Kind, -1),
        {1, true, false, false, 0, Sus2Kind}, // a further card has its flags clear
    };
    // An invalid card must give an empty answer from every function asked here, without a failure.
    // For the check of played keys this means that no tone is expected, so the keys 1, 5 and 8 all
    // come back as wrong.
    for (const ChordSelection& card : noCards) {
        EXPECT_EQ(practiceChordName(card), "") << testing::PrintToString(card);
        EXPECT_TRUE(practiceTones(card).empty()) << testing::PrintToString(card);
        EXPECT_FALSE(cardIndex(card)) << testing::PrintToString(card);
        EXPECT_EQ(checkPlayedKeys(card, std::vector<KeyIndex>{1, 5, 8}).wrong,
                  (std::vector<int>{1, 5, 8}));
    }
}

struct FurtherPlayedCase {
    const char* name;
    ChordSelection question;
    std::vector<int> keys;  // on the picture
    // At most one of the two lists is filled in a row. With both empty the row goes through the
    // MIDI check as a play of nothing.
    std::vector<int> notes; // or MIDI notes, when no keys
    // Stands on its own beside the lists below, because a play with nothing wrong and nothing
    // missing is still not right when another tone is in the bass.
    bool right;
    std::vector<int> wrong;
    std::vector<ToneRole> missing;
    // The role of the lowest tone played, or empty when nothing was played.
    std::optional<ToneRole> bass;
};

void PrintTo(const FurtherPlayedCase& row, std::ostream* os) {
    *os << row.name;
}

using enum ToneRole;

// Tones are compared by pitch class, and the lowest one decides the inversion. C9 spread as 3, 13,
// 17, 20, 23 is d, c, e, g, b: complete, with the ninth lowest, so right. The keys 1, 3, 5, 8, 11
// are the same five tones over c and fail by the bass alone. MIDI 45, 60, 63, 66, 69 is a, c, es,
// fis, a: doubling the a does no harm, and a is the third that the first inversion wants lowest.
const FurtherPlayedCase FurtherPlayed[] = {
    {"C9FourthInversionClose",
     further(1, NinthKind, 4),
     {3, 5, 8, 11, 13},
     {},
     true,
     {},
     {},
     Ninth},
    {"C9FourthInversionSpreadOverTwoOctaves",
     further(1, NinthKind, 4),
     {3, 13, 17, 20, 23},
     {},
     true,
     {},
     {},
     Ninth},
    {"C9RootInTheBass", further(1, NinthKind, 4), {1, 3, 5, 8, 11}, {}, false, {}, {}, Root},
    {"C9WithoutItsThird", further(1, NinthKind, 4), {3, 8, 11, 13}, {}, false, {}, {Third}, Ninth},
    {"Sus4WithAThirdTooMany", further(1, Sus4Kind, 0), {1, 5, 6, 8}, {}, false, {5}, {}, Root},
    {"FisDim7OnMidiDoubledAndSpread",
     further(7, DiminishedSeventhKind, 1),
     {},
     {45, 60, 63, 66, 69},
     true,
     {},
     {},
     Third},
    {"FisDim7EnharmonicKeysAreTheSame",
     further(7, DiminishedSeventhKind, 0),
     {},
     {42, 57, 60, 63},
     true,
     {},
     {},
     Root},
    {"H9OnMidiAboveTheMiddle",
     further(12, NinthKind, 0),
     {},
     {59, 63, 66, 69, 73},
     true,
     {},
     {},
     Root},
    {"HalfDiminishedSeventhInTheBassMissingTheFifth",
     further(3, HalfDiminishedKind, 3),
     {},
     {60, 62, 65},
     false,
     {},
     {Fifth},
     Seventh},
    {"NothingPlayed",
     further(1, Sus2Kind, 0),
     {},
     {},
     false,
     {},
     {Root, Second, Fifth},
     std::nullopt},
};

class FurtherJudging : public testing::TestWithParam<FurtherPlayedCase> {};

TEST_P(FurtherJudging, WeighsPitchClassesAndTheBass) {
    const FurtherPlayedCase& row = GetParam();
    // The empty key list chooses the MIDI check, so a row for the picture needs at least one key.
    const PlayedMistakes mistakes = row.keys.empty() ? checkPlayedNotes(row.question, row.notes)
                                                     : checkPlayedKeys(row.question, row.keys);
    EXPECT_EQ(mistakes.right(), row.right);
    EXPECT_EQ(mistakes.wrong, row.wrong);
    EXPECT_EQ(mistakes.missing, row.missing);
    EXPECT_EQ(mistakes.bass, row.bass);
    // Each missing role must come with one key to show for it; which key that is stays unchecked
    // here.
    EXPECT_EQ(mistakes.missingKeys.size(), row.missing.size());
}

INSTANTIATE_TEST_SUITE_P(Plays, FurtherJudging, testing::ValuesIn(FurtherPlayed), RowName{});

TEST(FurtherCards, EachHasItsOwnPlaceAfterTheMainWindowsCards) {
    // A set, so two cards sharing one place would leave it smaller than FurtherCardCount.
    std::set<std::size_t> places;
    for (const ChordSelection& card : everyFurtherCard()) {
        const std::optional<std::size_t> place = cardIndex(card);
        // Has to be an ASSERT: the lines below dereference the place, which is undefined for an
        // empty optional.
        ASSERT_TRUE(place) << testing::PrintToString(card);
        EXPECT_GE(*place, ValidChordSelectionCount);
        places.insert(*place);
        // The same place counted from the first further card, so the two index functions must
        // differ by exactly the number of the main window's cards.
        EXPECT_EQ(furtherCardIndex(card), *place - ValidChordSelectionCount);
        EXPECT_FALSE(practiceChordName(card).empty());
    }
    EXPECT_EQ(places.size(), FurtherCardCount);
    // Twelve roots times the 51 inversions that the further kinds have together, one for each
    // chord tone, which makes 612 cards.
    EXPECT_EQ(FurtherCardCount, 12U * 51U);
}

TEST(FurtherCards, StoredAndReadBackBesideTheOldOnes) {
    CardDeck deck;
    // A card of the main window goes in first, so that the old line form and the new one are seen
    // in the same text.
    deck.record({8, false, true, false, 2}, true);
    deck.record(further(1, NinthKind, 4), false);
    deck.record(further(7, DiminishedSeventhKind, 1), true);
    const std::string text = serializeDeck(deck);
    // After the word "card" come root, kind and inversion: the G seventh chord in second inversion
    // begins "8 7 2". A further kind is written as a word such as dominant-ninth, not as its
    // symbol or its table index, so a reordered table would not change the meaning of stored
    // decks.
    EXPECT_EQ(text, "questions 3\n"
                    "card 8 7 2 1 5 1 1\n"
                    "card 1 dominant-ninth 4 0 4 1 0\n"
                    "card 7 diminished-seventh 1 1 7 1 1\n");
    EXPECT_EQ(parseDeck(text), deck);
}

TEST(FurtherCards, LinesNoCardCouldWriteAreDropped) {
    const std::string lines[] = {
        "card 1 diminished 3 0 4 1 0",     // a triad has no third inversion
        "card 1 major-ninth 5 0 4 1 0",    // nor a ninth chord a fifth
        "card 1 9 0 0 4 1 0",              // the symbol is no stored word
        "card 1 Dominant-ninth 0 0 4 1 0", // the words are lower case
        "card 13 sixth 0 0 4 1 0",
        "card 1 dur 4 0 4 1 0", // the main window's kinds stop at the third inversion
    };
    for (const std::string& line : lines) {
        // Compared with a deck that has the questions line alone: the bad line must leave no
        // trace, and must not take the rest of the deck down with it.
        EXPECT_EQ(parseDeck("questions 4\n" + line + "\n"), parseDeck("questions 4\n")) << line;
    }
    // The counterpart to the rows above: the same line form with inversion 4 is read, so the
    // major-ninth row fails for its inversion 5 and nothing else. It also shows that the questions
    // line and the final line break may be absent.
    EXPECT_TRUE(parseDeck("card 1 major-ninth 4 0 4 1 0").state(further(1, MajorNinthKind, 4)));
}

TEST(FurtherStatistics, CountEachFurtherKindAndTheFourthInversion) {
    CardDeck deck;
    deck.record(further(1, NinthKind, 4), true);
    deck.record(further(2, NinthKind, 0), false);
    deck.record(further(1, Sus2Kind, 1), true);
    deck.record({1, false, false, false, 0}, true);
    const PracticeStatistics statistics = statisticsOf(deck);
    // A tally holds the right answers first, then all answers. The two ninth chords on different
    // roots, one right and one wrong, add up to 1 of 2.
    EXPECT_EQ(statistics.byFurtherKind[10], (Tally{1, 2})); // "9"
    EXPECT_EQ(statistics.byFurtherKind[2], (Tally{1, 1}));  // "sus2"
    // The plain C major card is the one counted here; a further card must not slip into the main
    // kinds, although its flags are clear like those of Dur.
    EXPECT_EQ(statistics.byKind[0], (Tally{1, 1}));         // Dur
    EXPECT_EQ(statistics.byInversion[4], (Tally{1, 1}));
    // Roots are numbered from 1 but counted from index 0. Three of the four cards stand on root 1
    // and all were right, hence 3 of 3; the wrong one stands on root 2 and shows in the total
    // alone.
    EXPECT_EQ(statistics.byRoot[0], (Tally{3, 3}));
    EXPECT_EQ(statistics.total, (Tally{3, 4}));
}

// Takes positions in furtherKinds and sets Play, the mode in which further kinds are asked. All
// else stays at the default, so the triads, Dur, Moll and the first three inversions remain chosen
// unless a test clears them.
PracticeChoice playing(std::initializer_list<std::size_t> kinds) {
    PracticeChoice choice;
    choice.mode = PracticeMode::Play;
    for (const std::size_t kind : kinds) {
        choice.furtherKinds[kind] = true;
    }
    return choice;
}

TEST(FurtherChoice, AddsTheCardsOfEachChosenKindInTheirInversions) {
    PracticeChoice choice = playing({10}); // "9"
    choice.triads = false;
    choice.inversions = {false, false, false, false, true};
    const std::vector<ChordSelection> allowed = allowedChords(choice);
    // One kind in one inversion on twelve roots.
    ASSERT_EQ(allowed.size(), 12U);
    EXPECT_EQ(allowed.front(), further(1, NinthKind, 4));
    EXPECT_EQ(checkChoice(choice), ChoiceProblem::None);

    // Dur and Moll are the main kinds' quality; the further kinds bring their own.
    choice.major = false;
    choice.minor = false;
    EXPECT_EQ(checkChoice(choice), ChoiceProblem::None);
    // Bringing the triads back makes the missing quality matter again. The ninth chords could
    // still be asked, yet the list of allowed chords is empty: one problem blocks the whole
    // choice, not just the kinds it concerns.
    choice.triads = true;
    EXPECT_EQ(checkChoice(choice), ChoiceProblem::NoQualityChosen);
    EXPECT_TRUE(allowedChords(choice).empty());
}

TEST(FurtherChoice, AnInversionNoChosenKindHasIsAProblem) {
    PracticeChoice choice = playing({0, 1}); // the triads vermindert, übermäßig
    choice.triads = false;
    // Both kinds have three tones and so stop at the second inversion. Neither the third nor the
    // fourth gives them a card.
    choice.inversions = {false, false, false, true, false};
    EXPECT_EQ(checkChoice(choice), ChoiceProblem::InversionsNotInKinds);
    choice.inversions = {false, false, false, false, true};
    EXPECT_EQ(checkChoice(choice), ChoiceProblem::InversionsNotInKinds);
    EXPECT_TRUE(allowedChords(choice).empty());
    // A choice without a single card gives an empty round instead of drawing from an empty list.
    EXPECT_TRUE(drawQuestions(choice, 7).empty());
}

TEST(FurtherChoice, IsNotAskedWhereTheAnswerIsGivenByName) {
    // Noten lesen too: it may be played, but it must also be nameable on the controls.
    for (const PracticeMode mode :
         {PracticeMode::See, PracticeMode::Hear, PracticeMode::Both, PracticeMode::Read}) {
        // Kinds are set but must act as if they were not: the allowed chords and the questions
        // drawn from one seed equal those of a choice without them.
        PracticeChoice choice = playing({0, 12});
        choice.mode = mode;
        PracticeChoice plain;
        plain.mode = mode;
        EXPECT_EQ(allowedChords(choice), allowedChords(plain));
        EXPECT_EQ(drawQuestions(choice, 99), drawQuestions(plain, 99));
        choice.triads = false;
        // Without the triads no kind is left to ask, and the further kinds that are still set do
        // not count in these modes.
        EXPECT_EQ(checkChoice(choice), ChoiceProblem::NoKindChosen);
    }
}

TEST(FurtherChoice, DrawsTheSameRoundFromTheSameSeed) {
    PracticeChoice choice = playing({0, 7, 12});
    choice.inversions = {true, true, true, true, true};
    choice.roundLength = 20;
    const std::vector<ChordSelection> round = drawQuestions(choice, 2026);
    EXPECT_EQ(drawQuestions(choice, 2026), round);
    // Without a further kind in the round, the check below would hold for main triads alone and
    // say nothing about the further cards.
    EXPECT_TRUE(std::any_of(round.begin(), round.end(), asksFurtherKind));
    EXPECT_TRUE(std::all_of(round.begin(), round.end(), [&choice](const ChordSelection& chord) {
        return allowsChord(choice, chord);
    }));
}

// The lambdas are called on the spot, because a row needs a finished choice and playing() sets no
// inversion.
const ChoiceCase FurtherChoices[] = {
    {"OneFurtherKind", playing({3})},
    {"AllFurtherKindsAndTheFourthInversion",
     [] {
         PracticeChoice choice = playing({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
         choice.inversions = {true, false, true, false, true};
         return choice;
     }()},
    {"TheFourthInversionAlone",
     [] {
         PracticeChoice choice = playing({});
         // No further kind is chosen, but the fourth inversion alone must still bring out the
         // further pair, as it has no place in the four digits of "inversions".
         choice.inversions[4] = true;
         return choice;
     }()},
    {"KeptWhileSeeing",
     [] {
         PracticeChoice choice = playing({12});
         // See asks no further kind, but the choice is kept in the store, so it is there again
         // when the mode goes back to Play.
         choice.mode = PracticeMode::See;
         return choice;
     }()},
};

class StoredFurtherChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(StoredFurtherChoice, ReadsBackTheSameChoice) {
    const std::string text = serializeChoice(GetParam().choice);
    EXPECT_EQ(readChoice(text), GetParam().choice) << text;
    // Guards the rows themselves: each must really write the optional fields, or the round trip
    // would pass on the old form alone.
    EXPECT_NE(text.find(";further="), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Choices, StoredFurtherChoice, testing::ValuesIn(FurtherChoices),
                         RowName{});

TEST(StoredFurtherChoice, IsTheOldTextWithTwoFieldsMore) {
    // The first and the last of the 13 kinds, so the digits begin and end with 1, which fixes
    // their order and their number.
    PracticeChoice choice = playing({0, 12});
    choice.inversions[4] = true;
    // The fourth inversion does not become a fifth digit of "inversions". That field keeps four
    // digits, and the two new ones follow the mode, so the front part reads as it did before.
    EXPECT_EQ(serializeChoice(choice),
              "roots=all;major=1;minor=1;triads=1;sevenths=0;majorSevenths=0;inversions=1110;"
              "length=10;mode=play;further=1000000000001;inversion4=1");
}

TEST(StoredFurtherChoice, OtherTextIsNoChoice) {
    // Has the form the writer gives a default choice with Play, so a row is refused for what is
    // appended to it.
    const std::string old = "roots=all;major=1;minor=1;triads=1;sevenths=0;majorSevenths=0;"
                            "inversions=1110;length=10;mode=play";
    const std::string bad[] = {
        old + ";further=1000000000001",                  // without its partner
        old + ";further=1000000000002;inversion4=0",     // no bit
        old + ";further=1000000000001;inversion4=",      // empty
        old + ";further=0000000000000;inversion4=0",     // never written for nothing chosen
        old + ";inversion4=1;further=1000000000001",     // out of order
        old + ";further=1000000000001;inversion4=1;x=1", // a field more
        old + ";",
    };
    for (const std::string& text : bad) {
        EXPECT_FALSE(readChoice(text)) << text;
        // Nothing of the readable front part is kept: the expected choice has the mode See,
        // although each text says play.
        EXPECT_EQ(parseChoice(text), PracticeChoice{}) << text;
    }
}

// Texts written when there were fewer or more further kinds than now: the kinds known here
// are read, a missing one unchosen, one unknown here ignored.
struct OtherKindCountCase {
    const char* name;
    // One digit for each kind, from the left; it may be shorter or longer than the 13 known here.
    std::string further;
    std::vector<std::size_t> chosen; // in FurtherKinds order
    // Has a default, so that rows without the fourth inversion can leave it out.
    bool fourthInversion = false;
};

void PrintTo(const OtherKindCountCase& row, std::ostream* os) {
    *os << row.name;
}

// Twelve digits reach positions 0 to 11 and leave the kind at 12 unchosen. Fourteen reach position
// 13, which is ignored: "10000000000011" gives 0 and 12. The last row ends up with no kind at all
// and is still accepted, because a writer with 14 kinds could have produced it; 13 zeros with
// inversion4=0 are refused, since no kind is chosen in them.
const OtherKindCountCase OtherKindCounts[] = {
    {"AKindShort", "100000000001", {0, 11}},
    {"OnlyTheFirstKind", "1", {0}},
    {"NoKindButTheFourthInversion", "", {}, true},
    {"AKindMore", "10000000000011", {0, 12}},
    {"ManyKindsMore", "0100000000000" + std::string(40, '1'), {1}},
    {"OnlyAnUnknownKindChosen", "00000000000001", {}},
};

class StoredChoiceOfOtherKindCount : public testing::TestWithParam<OtherKindCountCase> {};

TEST_P(StoredChoiceOfOtherKindCount, KeepsTheKindsKnownHere) {
    const OtherKindCountCase& row = GetParam();
    const std::string text = "roots=all;major=1;minor=1;triads=1;sevenths=0;majorSevenths=0;"
                             "inversions=1110;length=10;mode=play;further=" +
                             row.further + ";inversion4=" + (row.fourthInversion ? "1" : "0");
    // Starts from Play with no further kind, to match the fixed part of the text; the row then
    // adds what should have been recognized.
    PracticeChoice expected = playing({});
    for (const std::size_t kind : row.chosen) {
        expected.furtherKinds[kind] = true;
    }
    expected.inversions[4] = row.fourthInversion;
    EXPECT_EQ(readChoice(text), expected) << text;
}

INSTANTIATE_TEST_SUITE_P(Texts, StoredChoiceOfOtherKindCount, testing::ValuesIn(OtherKindCounts),
                         RowName{});

TEST(FurtherSummary, NamesTheFurtherKindsOnlyWhereTheyAreAsked) {
    // Named in the order of their positions, after the main kind: vermindert, sus2, 9. The fourth
    // inversion is named because "9" has five tones.
    PracticeChoice choice = playing({0, 2, 10});
    choice.inversions[4] = true;
    EXPECT_EQ(choiceSummary(choice),
              "Alle Töne; Dur, Moll; Dreiklänge, vermindert, sus2, 9; Grundakkord, 1.Umkehrung, "
              "2.Umkehrung, 4.Umkehrung; 10 Fragen; Spielen");
    choice.mode = PracticeMode::See;
    // Under See the three kinds go unnamed, and the fourth inversion goes with them because no
    // triad has it, so the default summary is left.
    EXPECT_EQ(choiceSummary(choice), choiceSummary(PracticeChoice{}));
}

} // namespace
} // namespace klanglupe

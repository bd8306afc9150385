// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicewindow.h"

#include "practice/choicesummary.h"
#include "practice/reviewschedule.h"
#include "practice/scorehistory.h"
#include "tests/support/rowname.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/practicewindow/practiceboard.h"
#include "practice/verdicttext.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using practiceboard::GivenUpVerdictColour;
using practiceboard::RightVerdictColour;
using practiceboard::WrongVerdictColour;
using test::click;
using test::clickAnswer;
using test::fieldText;
using test::itemsOf;
using test::PracticeWindowTest;
using test::rootOneUp;
using test::roundOf;

// Steps within the inversions the chord really has, four with a seventh and three without, so the
// result stays a chord the answer controls can hold. A triad in inversion 2 goes to (2 + 1) % 3 =
// 0, while a seventh chord in inversion 2 goes on to 3.
ChordSelection nextInversion(ChordSelection chord) {
    chord.inversion = (chord.inversion + 1) % (chord.seventh ? 4 : 3);
    return chord;
}

// The list line of a missed question: the chord in words, its inversion by name.
std::string listed(const ChordSelection& chord) {
    static const KeyTable table = loadKeyTable();
    return chordInWords(chord);
}

// A settled question shown in full: its name and notes in the fields, its keys marked in the
// roles' colours.
void expectShownInFull(const PracticeWindow& window, const ChordSelection& asked,
                       const KeyTable& table) {
    PracticeQuestionPage& page = window.questionPage();
    EXPECT_EQ(page.nameField().text().toStdString(), practiceFieldTexts(asked).name);
    EXPECT_EQ(page.notesField().text().toStdString(), practiceFieldTexts(asked).notes);
    // keyboardMismatch also compares the square round each unmarked key with the bare picture, so
    // a mark left over from elsewhere fails here. After a wrong answer the learner's keys are
    // ringed as well. Those rings have to lie outside the squares for this comparison to hold.
    const ChordResult chord = buildChord(asked, table).value_or(ChordResult{});
    EXPECT_EQ(test::keyboardMismatch(page.keyboard(), table, test::marksOf(chord)), "");
}

// What the test does with a question, as a step of its plan. The session reports its own result as
// QuestionOutcome.
enum class Outcome { Right, Wrong, GiveUp };

// A seeded round of five, every question answered by clicks: right, wrong and given up, each
// question's marks checked before and after, then the score, the missed list, the history and
// "Noch einmal" with just the missed questions.
TEST_F(PracticeWindowTest, WholeRoundByClicks) {
    open(11, roundOf(5));
    start();
    // Two right answers and three missed questions. The literals further down, "2 von 5", "von 3"
    // and the stored score of 2 out of 5, follow from this list and have to change with it.
    const std::vector<Outcome> plan{Outcome::Right, Outcome::Wrong, Outcome::GiveUp, Outcome::Right,
                                    Outcome::Wrong};
    std::vector<ChordSelection> missed;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        // Taken before any click: the answer to give, the expected verdict, the missed list and
        // the chord shown afterwards are all worked out from this one value.
        const ChordSelection asked = question();
        const ChordResult chord = chordOf(asked);
        EXPECT_EQ(window->questionPage().counterLabel().text().toStdString(),
                  "Frage " + std::to_string(i + 1) + " von 5");
        EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table,
                                         test::neutralMarksOf(chord)),
                  "")
            << "one colour while the question is open";
        EXPECT_EQ(fieldText(window->questionPage().nameField()), "");
        EXPECT_EQ(fieldText(window->questionPage().notesField()), "");
        EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "");
        EXPECT_FALSE(window->questionPage().checkButton().isEnabled()) << "nothing chosen yet";
        EXPECT_FALSE(window->questionPage().nextButton().isEnabled());

        // Each case fills in the text and ground colour it expects, so that the checks common to
        // all three outcomes can stand once below the switch.
        std::string verdict;
        Rgb colour;
        switch (plan[i]) {
        case Outcome::Right:
            clickAnswer(window->questionPage().answer(), asked);
            click(window->questionPage().checkButton());
            verdict = "Richtig!";
            colour = RightVerdictColour;
            break;
        case Outcome::Wrong:
            // The root moves up by one and wraps from 12 to 1, and the rest of the chord stays
            // right. The first verdict line therefore names "Grundton" alone, and the second sets
            // the given chord beside the asked one.
            clickAnswer(window->questionPage().answer(), rootOneUp(asked));
            click(window->questionPage().checkButton());
            verdict = "Falsch: Grundton\n" + answerBesideQuestion(rootOneUp(asked), asked);
            colour = WrongVerdictColour;
            missed.push_back(asked);
            break;
        case Outcome::GiveUp:
            click(window->questionPage().giveUpButton());
            verdict = "Aufgegeben";
            colour = GivenUpVerdictColour;
            missed.push_back(asked);
            break;
        }
        EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), verdict);
        EXPECT_EQ(test::verdictColour(window->questionPage().verdictLabel()), colour);
        expectShownInFull(*window, asked, table);
        EXPECT_FALSE(window->questionPage().checkButton().isEnabled());
        EXPECT_FALSE(window->questionPage().giveUpButton().isEnabled());
        // "Weiter" follows a question of any outcome. After the fifth it leads to the end page
        // instead of another question.
        click(window->questionPage().nextButton());
    }

    ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_EQ(window->endPage().scoreLabel().text().toStdString(), "2 von 5 richtig");
    std::vector<std::string> missedNames;
    for (const ChordSelection& chord : missed) {
        missedNames.push_back(listed(chord));
    }
    // The list keeps the order in which the questions were asked and mixes wrong and given-up
    // ones, here questions 2, 3 and 5.
    EXPECT_EQ(itemsOf(window->endPage().missedList()), missedNames);
    // The date and time come from the fixed clock that open() sets. The list shows them in German
    // form, while the stored entry compared below keeps them as 2026-12-20T18:05.
    const std::string entry = "20.12.2026, 18:05 – 2 von 5 richtig – " + choiceSummary(roundOf(5));
    EXPECT_EQ(itemsOf(window->endPage().historyList()), std::vector<std::string>{entry});
    EXPECT_EQ(parseHistory(settings->practiceHistory()),
              (std::vector<ScoreEntry>{{"2026-12-20T18:05", roundOf(5), 2, 5}}));

    ASSERT_TRUE(window->endPage().againButton().isEnabled());
    click(window->endPage().againButton());
    ASSERT_EQ(window->page(), PracticeWindow::Page::Question);
    // The repeat round asks the missed chords in their old order, so missed[i] can be compared by
    // position. All three are answered rightly, which leaves nothing to repeat at its end.
    for (std::size_t i = 0; i < missed.size(); ++i) {
        EXPECT_EQ(window->questionPage().counterLabel().text().toStdString(),
                  "Frage " + std::to_string(i + 1) + " von 3");
        EXPECT_EQ(question(), missed[i]);
        clickAnswer(window->questionPage().answer(), question());
        click(window->questionPage().checkButton());
        click(window->questionPage().nextButton());
    }
    // The test clock stands still, so both rounds carry the same time and their history lines
    // differ in score and summary. The repeat is listed under the original choice of five, with a
    // note on the three questions it asked.
    ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_EQ(window->endPage().scoreLabel().text().toStdString(), "3 von 3 richtig");
    EXPECT_EQ(itemsOf(window->endPage().missedList()), std::vector<std::string>{});
    EXPECT_FALSE(window->endPage().againButton().isEnabled()) << "nothing was missed";
    // The newest round first.
    EXPECT_EQ(itemsOf(window->endPage().historyList()),
              (std::vector<std::string>{
                  "20.12.2026, 18:05 – 3 von 3 richtig – " +
                      choiceSummary(roundOf(5), "Wiederholung von 3 verpassten Fragen"),
                  entry}));
}

// Each kind of wrong answer is named in the verdict, and what was asked is shown, not the
// answer.
struct WrongRow {
    std::string name;
    // Limits what can be asked to chords for which the row's change is a real mistake. Adding
    // "Sept", for example, needs a round of triads alone.
    PracticeChoice choice;
    // Turns the asked chord into the wrong answer. The question depends on the seed, so the
    // function has to give an answer that can be clicked for whatever chord the choice allows.
    std::function<ChordSelection(ChordSelection)> answerFor;
    // The first line of the verdict alone. A row whose wrong parts depend on the question leaves
    // it empty, and the test works it out from the inversion asked.
    std::string verdict;
    // GoogleTest finds this by its signature and prints the row's name in messages instead of the
    // raw bytes of the struct.
    friend void PrintTo(const WrongRow& row, std::ostream* os) { *os << row.name; }
};

// The three kinds of chord are set here, and the rest of the choice keeps its defaults.
PracticeChoice kinds(bool triads, bool sevenths, bool majorSevenths) {
    PracticeChoice choice;
    choice.triads = triads;
    choice.sevenths = sevenths;
    choice.majorSevenths = majorSevenths;
    return choice;
}

const std::vector<WrongRow> wrongRows{
    {"RootOneUp", kinds(true, true, true), rootOneUp, "Falsch: Grundton"},
    {"MollSwapped", kinds(true, true, true),
     [](ChordSelection c) {
         c.minor = !c.minor;
         return c;
     },
     "Falsch: Moll"},
    {"NextInversion", kinds(true, true, true), nextInversion, "Falsch: Umkehrung"},
    {"SeptAddedToATriad", kinds(true, false, false),
     [](ChordSelection c) {
         // majorSeventh stays false, so the answer is the triad with "7". The triad's inversion
         // remains valid, as a seventh chord has the same three and one more.
         c.seventh = true;
         return c;
     },
     "Falsch: Sept"},
    {"SeptMissing", kinds(false, true, false),
     [](ChordSelection c) {
         c.seventh = false;
         // "3.Umkehrung" is disabled without "Sept", so an answer that kept inversion 3 could not
         // be clicked. It falls back to the root position, which makes the inversion wrong too.
         c.inversion = c.inversion == 3 ? 0 : c.inversion;
         return c;
     },
     // Without "Sept" the third inversion cannot be chosen, so it may be wrong as well.
     ""},
    {"SevenAndMaj7Swapped", kinds(false, true, true),
     [](ChordSelection c) {
         // This makes a difference only where a seventh is present, which is why the row asks 7
         // and maj7 chords and no triads.
         c.majorSeventh = !c.majorSeventh;
         return c;
     },
     "Falsch: 7/maj7"},
    {"RootMollAndInversion", kinds(true, false, false),
     [](ChordSelection c) {
         // Changes three parts at once and leaves the seventh alone. C major in root position, {1,
         // false, false, false, 0}, becomes {2, true, false, false, 1}: the root goes up one, Dur
         // turns to Moll, and the inversion goes from 0 to 1. The verdict lists the wrong parts in
         // that same order.
         return nextInversion(rootOneUp({c.root, !c.minor, false, false, c.inversion}));
     },
     "Falsch: Grundton, Moll, Umkehrung"},
};

class WrongAnswerTest : public test::PracticeWindowTest,
                        public ::testing::WithParamInterface<WrongRow> {};

TEST_P(WrongAnswerTest, NamesTheWrongPartsAndShowsTheQuestion) {
    // Several seeds put each row's change to more than one draw. open() builds a new window in
    // place of the last, so nothing taken from a window may be kept into the next pass.
    for (const std::uint64_t seed : {1U, 2U, 3U}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        open(seed, GetParam().choice);
        start();
        const ChordSelection asked = question();
        const ChordSelection answer = GetParam().answerFor(asked);
        clickAnswer(window->questionPage().answer(), answer);
        // Makes sure the clicks really produced the intended answer. Without this stop, a control
        // that refused a click would show up later as a puzzling verdict.
        ASSERT_EQ(window->questionPage().answer().selection(), answer);
        click(window->questionPage().checkButton());
        std::string verdict = GetParam().verdict;
        // With a third inversion asked, the answer had to give up both the seventh and the
        // inversion, so two parts are wrong. With the other inversions "Sept" is the one mistake.
        if (verdict.empty()) {
            verdict = asked.inversion == 3 ? "Falsch: Sept, Umkehrung" : "Falsch: Sept";
        }
        EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(),
                  verdict + "\n" + answerBesideQuestion(answer, asked));
        // The accessible name must carry both lines, so that a screen reader gets the comparison
        // of the two chords as well as the list of wrong parts.
        EXPECT_EQ(window->questionPage().verdictLabel().accessibleName(),
                  window->questionPage().verdictLabel().text());
        EXPECT_EQ(test::verdictColour(window->questionPage().verdictLabel()), WrongVerdictColour);
        EXPECT_EQ(window->session().round().asked().front().outcome, QuestionOutcome::Wrong);
        expectShownInFull(*window, asked, table);
        // keysOf lists the whole answered chord, so keys it shares with the asked chord are
        // expected to be ringed too. Both lists are ascending and can be compared directly.
        EXPECT_EQ(test::ringedKeys(window->questionPage().keyboard()),
                  test::keysOf(chordOf(answer)))
            << "the learner's answer ringed beside the right one";
        EXPECT_FALSE(window->questionPage().answer().isEnabled())
            << "the answer stays as it was checked";
    }
}

// GoogleTest builds the test names from the names given to the rows, so a new row needs a unique
// one made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Practice, WrongAnswerTest, ::testing::ValuesIn(wrongRows),
                         test::RowName{});

// The answer controls keep the rules of the main window's: "3.Umkehrung", "7" and "maj7" only
// with "Sept"; "Prüfen" only once a root and an inversion are chosen.
TEST_F(PracticeWindowTest, AnswerControlsKeepTheirRules) {
    open(5, roundOf(5));
    start();
    PracticeAnswer& answer = window->questionPage().answer();
    EXPECT_FALSE(answer.inversionButton(3).isEnabled());
    EXPECT_FALSE(answer.minorSeventhOption().isEnabled());
    click(answer.noteButton(7));
    EXPECT_FALSE(window->questionPage().checkButton().isEnabled()) << "no inversion yet";
    // "Sept" opens the controls that depend on it, so it has to be clicked before "maj7" and
    // "3.Umkehrung". In the other order those clicks would land on disabled buttons.
    click(answer.seventhBox());
    EXPECT_TRUE(answer.inversionButton(3).isEnabled());
    click(answer.majorSeventhOption());
    click(answer.inversionButton(3));
    EXPECT_TRUE(window->questionPage().checkButton().isEnabled());
    EXPECT_EQ(answer.selection(), (ChordSelection{7, false, true, true, 3}));
    click(answer.noteButton(2)); // exclusive: one root at a time
    click(answer.seventhBox());  // the third inversion goes with "Sept"
    // Switching "Sept" off drops both the maj7 choice and the third inversion. No other inversion
    // takes its place, so the answer is incomplete and "Prüfen" is disabled again.
    EXPECT_EQ(answer.selection(), (ChordSelection{2, false, false, false, NoInversion}));
    EXPECT_FALSE(window->questionPage().checkButton().isEnabled());
    click(answer.inversionButton(1));
    click(answer.inversionButton(2));
    EXPECT_EQ(answer.selection(), (ChordSelection{2, false, false, false, 2}));
    EXPECT_TRUE(window->questionPage().checkButton().isEnabled());
}

// Tab until the control of that accessible name has the focus; false when Tab goes round
// without reaching it.
bool tabTo(const std::string& name) {
    for (int i = 0; i < 40 && test::focusName() != name; ++i) {
        test::typeKey(Qt::Key_Tab);
    }
    return test::focusName() == name;
}

// Answers the open question with keys alone: the arrows move along the notes and the
// inversions and choose, Tab goes from group to group, Space presses. The inversions stand
// above "Sept", which the third one needs: Shift+Tab goes back to them.
void typeAnswer(const ChordSelection& chord) {
    // The arrow count below starts from C, so a focus elsewhere would choose a wrong note.
    // Stopping here names the cause. The ASSERT macros return from the function, which is why it
    // is void.
    ASSERT_EQ(test::focusName(), "C") << "a question starts on the first note";
    // Roots count from 1 at C, so root 4 takes three presses.
    for (int i = 1; i < chord.root; ++i) {
        test::typeKey(Qt::Key_Right);
    }
    // For C no arrow has been pressed, so it is this Space that chooses the note.
    test::typeKey(Qt::Key_Space);
    ASSERT_TRUE(tabTo("Moll"));
    // Space toggles the box, so this counts on "Moll" being off when a question begins. The same
    // goes for "Sept" below.
    if (chord.minor) {
        test::typeKey(Qt::Key_Space);
    }
    ASSERT_TRUE(tabTo("Sept"));
    if (chord.seventh) {
        test::typeKey(Qt::Key_Space);
        ASSERT_TRUE(tabTo("7"));
        // For a plain 7 no key is pressed here: "7" has to be the choice already once "Sept" is
        // on.
        if (chord.majorSeventh) {
            test::typeKey(Qt::Key_Down);
        }
    }
    const std::vector<std::string> inversions{"Grundakkord", "1.Umkehrung", "2.Umkehrung",
                                              "3.Umkehrung"};
    // Goes by the focused control's name, since Shift+Tab may enter the group at any of its
    // buttons. The positions in the list above equal the inversion numbers.
    const auto onInversion = [&inversions] {
        return std::find(inversions.begin(), inversions.end(), test::focusName()) !=
               inversions.end();
    };
    for (int i = 0; i < 4 && !onInversion(); ++i) {
        test::typeKey(Qt::Key_Backtab, Qt::ShiftModifier);
    }
    const auto at = std::find(inversions.begin(), inversions.end(), test::focusName());
    ASSERT_NE(at, inversions.end()) << "Tab went to " << test::focusName();
    // Moves from the button the focus landed on to the wanted one, and at most one of the two
    // loops runs. From "Grundakkord" to inversion 2 takes two presses of Down. From "2.Umkehrung"
    // to inversion 0 takes two of Up.
    for (auto i = at - inversions.begin(); i < chord.inversion; ++i) {
        test::typeKey(Qt::Key_Down);
    }
    for (auto i = at - inversions.begin(); i > chord.inversion; --i) {
        test::typeKey(Qt::Key_Up);
    }
    test::typeKey(Qt::Key_Space);
    // Tab finds "Prüfen" once the answer is complete, as a disabled button takes no focus. A
    // missing root or inversion therefore stops the test here.
    ASSERT_TRUE(tabTo("Prüfen"));
    test::typeKey(Qt::Key_Space);
}

// A whole round with the keyboard alone, from the choice to the score.
TEST_F(PracticeWindowTest, KeyboardAlone) {
    PracticeChoice choice = kinds(true, true, true);
    choice.roundLength = 5;
    open(23, choice);
    ASSERT_TRUE(tabTo("Start"));
    test::typeKey(Qt::Key_Space);
    ASSERT_EQ(window->page(), PracticeWindow::Page::Question);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const ChordSelection asked = question();
        typeAnswer(asked);
        EXPECT_EQ(window->questionPage().answer().selection(), asked);
        EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "Richtig!");
        // The focus has to move to "Weiter" by itself, so that the next Space goes on. After that
        // it must be back on "C", which typeAnswer checks first.
        EXPECT_EQ(test::focusName(), "Weiter");
        test::typeKey(Qt::Key_Space);
    }
    ASSERT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_EQ(window->endPage().scoreLabel().text().toStdString(), "5 von 5 richtig");
    EXPECT_EQ(test::focusName(), "Neue Runde");
    test::typeKey(Qt::Key_Space);
    EXPECT_EQ(window->page(), PracticeWindow::Page::Question);
    EXPECT_EQ(window->questionPage().counterLabel().text().toStdString(), "Frage 1 von 5");
}

// "Start" and give-up by keys, and arrows that stop at either end of their group.
TEST_F(PracticeWindowTest, KeysGiveUpAndStopAtTheEnds) {
    open(4, roundOf(5));
    test::typeKey(Qt::Key_S, Qt::AltModifier); // "Start" by its mnemonic
    // A button's mnemonic clicks it once its pressed look has been shown.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return window->page() == PracticeWindow::Page::Question; }));
    test::typeKey(Qt::Key_Left);
    EXPECT_EQ(test::focusName(), "C");
    EXPECT_EQ(window->questionPage().answer().selection().root, NoRoot) << "nothing before C";
    // Eleven presses lead from C to H, and three more must change nothing. If the row wrapped
    // round, 14 presses would end on the third note.
    for (int i = 0; i < 14; ++i) {
        test::typeKey(Qt::Key_Right);
    }
    EXPECT_EQ(test::focusName(), "H");
    EXPECT_EQ(window->questionPage().answer().selection().root, 12);
    ASSERT_TRUE(tabTo("Grundakkord"));
    for (int i = 0; i < 4; ++i) {
        test::typeKey(Qt::Key_Down);
    }
    EXPECT_EQ(test::focusName(), "2.Umkehrung") << "the third inversion needs Sept";
    ASSERT_TRUE(tabTo("Aufgeben"));
    test::typeKey(Qt::Key_Space);
    EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "Aufgegeben");
    EXPECT_EQ(window->session().round().asked().front().outcome, QuestionOutcome::GivenUp);
    EXPECT_EQ(test::focusName(), "Weiter");
}

// The same seed asks the same round; the next round of a seeded series differs from it.
TEST_F(PracticeWindowTest, ASeedRepeatsTheRound) {
    // Every question given up: the same seed with the same answers and no cards kept asks the
    // same round, the one the schedule draws.
    auto questionsOf = [this](std::uint64_t seed) {
        // The window draws from the kept cards, and the answers of one run are stored there.
        // Without this reset the second run would start from the first run's cards and could ask
        // other questions. "sight" is the key this round's cards are kept under.
        settings->updatePracticeCards([](const std::string&) { return std::string(); }, "sight");
        open(seed, roundOf(10));
        start();
        std::vector<ChordSelection> asked;
        for (int i = 0; i < 10; ++i) {
            asked.push_back(question());
            // Giving up settles a question without choosing an answer, so both runs and the
            // schedule below go through the same outcomes. The tenth "Weiter" ends the round and
            // leaves the window on the end page.
            click(window->questionPage().giveUpButton());
            click(window->questionPage().nextButton());
        }
        return asked;
    };
    const auto first = questionsOf(99);
    EXPECT_EQ(questionsOf(99), first);
    // Builds the expected round without the window, from an empty deck, the same allowed chords
    // and the same seed. Each question is given up before going on, as in the window, because the
    // answers feed the schedule.
    ReviewSchedule schedule(CardDeck{}, allowedChords(roundOf(10)), 99);
    PracticeRound round = startReviewRound(schedule, 10);
    std::vector<ChordSelection> expected;
    while (!round.finished()) {
        expected.push_back(round.currentQuestion().value_or(ChordSelection{}));
        round.giveUp();
        goOnWithReview(round, schedule);
    }
    EXPECT_EQ(first, expected);
    // The deck was emptied before the second run, so the settings hold the cards of a single round
    // and can equal this schedule's deck.
    EXPECT_EQ(parseDeck(settings->practiceCards("sight")), schedule.deck()) << "the cards are kept";

    click(window->endPage().newRoundButton());
    EXPECT_EQ(window->session().round().size(), 10U);
    EXPECT_EQ(window->session().round().currentIndex(), 0U);
}

// Why "Start" cannot start: each problem the choice can have, made by clicks.
struct ProblemRow {
    std::string name;
    // A function, because the controls exist only once the test has opened its window. They are
    // clicked in the order given, starting from the default choice.
    std::function<std::vector<QWidget*>(PracticeChoicePanel&)> clicks;
    std::string reason; // empty: Start is enabled
    friend void PrintTo(const ProblemRow& row, std::ostream* os) { *os << row.name; }
};

const std::vector<ProblemRow> problemRows{
    {"DefaultStarts", [](PracticeChoicePanel&) { return std::vector<QWidget*>{}; }, ""},
    {"NeitherDurNorMoll",
     [](PracticeChoicePanel& p) {
         // Both boxes are ticked by default, so one click on each clears them.
         return std::vector<QWidget*>{&p.majorBox(), &p.minorBox()};
     },
     "Bitte Dur, Moll oder beides wählen."},
    {"NoKindOfChord", [](PracticeChoicePanel& p) { return std::vector<QWidget*>{&p.triadsBox()}; },
     "Bitte Dreiklänge, 7 oder maj7 wählen."},
    {"NoKindOfChordToPlay",
     [](PracticeChoicePanel& p) {
         // The same gap as in the row above, but in the mode for playing, where the message also
         // offers further chords.
         return std::vector<QWidget*>{&p.modeOption(PracticeMode::Play), &p.triadsBox()};
     },
     "Bitte Dreiklänge, 7, maj7 oder einen weiteren Akkord wählen."},
    {"NoInversion",
     [](PracticeChoicePanel& p) {
         return std::vector<QWidget*>{&p.inversionBox(0), &p.inversionBox(1), &p.inversionBox(2)};
     },
     "Bitte mindestens eine Umkehrung wählen."},
    {"OnlyTheThirdInversionOfTriads",
     [](PracticeChoicePanel& p) {
         // The third inversion is off by default and the other three are on, so these clicks leave
         // it alone, together with the default triads, which do not have it.
         return std::vector<QWidget*>{&p.inversionBox(3), &p.inversionBox(0), &p.inversionBox(1),
                                      &p.inversionBox(2)};
     },
     "Die 3.Umkehrung gibt es nur bei Septakkorden: bitte 7 oder maj7 oder eine weitere "
     "Umkehrung wählen."},
    {"ThirdInversionOfSevenths",
     [](PracticeChoicePanel& p) {
         // The clicks of the row above plus the sevenths. Triads stay ticked, but one kind of
         // chord that has a third inversion is enough to start.
         return std::vector<QWidget*>{&p.inversionBox(3), &p.inversionBox(0), &p.inversionBox(1),
                                      &p.inversionBox(2), &p.seventhsBox()};
     },
     ""},
    {"ProblemMendedAgain",
     [](PracticeChoicePanel& p) {
         // Removes the triads and brings them back, so the message must go away again and not just
         // appear.
         return std::vector<QWidget*>{&p.triadsBox(), &p.triadsBox()};
     },
     ""},
};

class ChoiceProblemTest : public test::PracticeWindowTest,
                          public ::testing::WithParamInterface<ProblemRow> {};

TEST_P(ChoiceProblemTest, StartIsOfferedOnlyForAChoiceThatCanStart) {
    open(1);
    PracticeChoicePanel& panel = window->choicePanel();
    for (QWidget* control : GetParam().clicks(panel)) {
        click(*control);
    }
    const bool starts = GetParam().reason.empty();
    EXPECT_EQ(panel.startButton().isEnabled(), starts);
    EXPECT_EQ(panel.problemLabel().isVisible(), !starts);
    EXPECT_EQ(panel.problemLabel().text().toStdString(), GetParam().reason);
    // Clicked even when disabled: a refused choice must leave the window on the choice page.
    click(panel.startButton());
    EXPECT_EQ(window->page(),
              starts ? PracticeWindow::Page::Question : PracticeWindow::Page::Choice);
}

INSTANTIATE_TEST_SUITE_P(Practice, ChoiceProblemTest, ::testing::ValuesIn(problemRows),
                         test::RowName{});

// The last choice comes back from the settings; it is written only when the user changes it.
TEST_F(PracticeWindowTest, TheChoiceIsRestoredAndSavedOnlyWhenChanged) {
    open(1);
    EXPECT_EQ(window->choicePanel().choice(), PracticeChoice{});
    EXPECT_EQ(settings->practiceChoice(), "") << "opening writes nothing";

    click(window->choicePanel().whiteRootsOption());
    click(window->choicePanel().seventhsBox());
    click(window->choicePanel().lengthOption(2));
    PracticeChoice changed;
    changed.roots = RootSet::WhiteKeys;
    changed.sevenths = true;
    changed.roundLength = 20;
    EXPECT_EQ(parseChoice(settings->practiceChoice()), changed);

    // The old window is gone before the new one opens, so the choice can come back through the
    // settings alone.
    window.reset();
    open(1);
    EXPECT_EQ(window->choicePanel().choice(), changed);
    start();
    EXPECT_EQ(window->session().round().size(), 20U);
    // The restored choice has to govern the questions too, not just the look of the panel.
    for (const AskedQuestion& asked : window->session().round().asked()) {
        EXPECT_TRUE(allowsChord(changed, asked.question));
    }
}

// "Hören" and "Beides" need a player that can sound; otherwise a line says why.
struct SoundRow {
    std::string name;
    // Without a player the window gets no way to fetch one, which is how sound switched off looks
    // to it.
    bool withPlayer;
    std::string playerReason;
    std::string shown; // the line; empty: the modes are offered
    friend void PrintTo(const SoundRow& row, std::ostream* os) { *os << row.name; }
};

const std::vector<SoundRow> soundRows{
    {"SoundOff", false, "", "Hören und Beides brauchen Ton: in den Einstellungen einschalten."},
    {"PlayerWithoutSound", true, "Die Klangschrift fehlt.", "Kein Ton: Die Klangschrift fehlt."},
    {"PlayerSounds", true, "", ""},
};

class SoundModesTest : public ::testing::WithParamInterface<SoundRow>,
                       public test::PracticeWindowTest {};

TEST_P(SoundModesTest, HearingModesNeedSound) {
    // Set before open(), since the window asks the player about its sound. The assignment keeps
    // the member in place, so the pointer handed to the window is to this player.
    player = test::RecordingPlayer(GetParam().playerReason);
    PracticeChoice hearing;
    hearing.mode = PracticeMode::Both;
    open(1, hearing, GetParam().withPlayer);
    PracticeChoicePanel& panel = window->choicePanel();
    const bool offered = GetParam().shown.empty();
    EXPECT_EQ(panel.modeOption(PracticeMode::Hear).isEnabled(), offered);
    EXPECT_EQ(panel.modeOption(PracticeMode::Both).isEnabled(), offered);
    EXPECT_TRUE(panel.modeOption(PracticeMode::See).isEnabled());
    EXPECT_EQ(panel.soundReasonLabel().isVisible(), !offered);
    EXPECT_EQ(panel.soundReasonLabel().text().toStdString(), GetParam().shown);
    // The stored choice asks for "Beides". Without sound the panel falls back to seeing, so a
    // round can still start.
    EXPECT_EQ(panel.choice().mode, offered ? PracticeMode::Both : PracticeMode::See);
    start();
    // Where sound is offered, the first question is played once as the round starts, with no click
    // on the button for hearing it again.
    EXPECT_EQ(player.played.size(), offered ? 1U : 0U);
    EXPECT_EQ(window->questionPage().hearAgainButton().isVisible(), offered);
    EXPECT_EQ(window->questionPage().arpeggioButton().isVisible(), offered);
    EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table,
                                     test::neutralMarksOf(chordOf(question()))),
              "")
        << "both modes show the chord";
}

INSTANTIATE_TEST_SUITE_P(Practice, SoundModesTest, ::testing::ValuesIn(soundRows), test::RowName{});

// A chord played on a MIDI keyboard answers the open question like "Prüfen", and only that.
TEST_F(PracticeWindowTest, APlayedChordAnswersTheOpenQuestionOnly) {
    open(8, roundOf(5));
    EXPECT_FALSE(window->answerWithPlayedChord({1, false, false, false, 0}))
        << "no question on the choice page";
    start();
    const ChordSelection asked = question();
    EXPECT_FALSE(window->answerWithPlayedChord({13, false, false, false, 0})) << "no such root";
    EXPECT_FALSE(window->answerWithPlayedChord({1, false, false, false, 3}))
        << "a triad has no third inversion";
    // The two refused chords must not count as wrong answers.
    EXPECT_EQ(window->session().round().currentOutcome(), QuestionOutcome::Open);

    EXPECT_TRUE(window->answerWithPlayedChord(asked));
    EXPECT_EQ(window->questionPage().answer().selection(), asked)
        << "the controls show what was played";
    EXPECT_EQ(window->questionPage().verdictLabel().text().toStdString(), "Richtig!");
    EXPECT_FALSE(window->answerWithPlayedChord(asked)) << "the question is settled";

    click(window->questionPage().nextButton());
    const ChordSelection wrong = nextInversion(question());
    // The result says that the chord was taken as an answer, not that it was right: a wrong but
    // possible chord gives true as well.
    EXPECT_TRUE(window->answerWithPlayedChord(wrong));
    EXPECT_EQ(window->questionPage().verdictLabel().text().section('\n', 0, 0).toStdString(),
              "Falsch: Umkehrung");
    EXPECT_EQ(window->session().round().rightCount(), 1);

    // Moves on to a fresh open question first, so that the hidden window is the one reason left
    // for refusing the chord.
    click(window->questionPage().nextButton());
    window->hide();
    EXPECT_FALSE(window->answerWithPlayedChord(question())) << "the window is closed";
}

TEST_F(PracticeWindowTest, EveryControlHasAnAccessibleNameAndTheTitleIsGerman) {
    open(1);
    EXPECT_EQ(window->windowTitle().toStdString(), "Üben – KLANGLUPE");
    // Run once here and again after start(), so that the controls of the question page are covered
    // as well as those of the choice page.
    for (const std::string& control : test::accessibleControls(*window)) {
        EXPECT_EQ(control.find("<no name>"), std::string::npos) << control;
    }
    start();
    for (const std::string& control : test::accessibleControls(*window)) {
        EXPECT_EQ(control.find("<no name>"), std::string::npos) << control;
    }
    EXPECT_EQ(window->questionPage().answer().noteButton(2).text().toStdString(), "Cis/Des");
    EXPECT_EQ(window->questionPage().answer().noteButton(11).text().toStdString(), "Ais/Bb");
}

} // namespace
} // namespace klanglupe

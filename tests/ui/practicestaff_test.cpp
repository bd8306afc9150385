// SPDX-License-Identifier: GPL-3.0-or-later
// The grand staff in the practice window: the chord asked and the learner's answer on the staff
// once a question is settled, in every way of asking; "Noten lesen", where the chord stands on
// the staff alone and is named or played; and Spielen with the chord to play written as notes.

#include "ui/practicewindow/practicewindow.h"

#include "notation/staffpitch.h"
#include "practice/practicechord.h"
#include "tests/support/rowname.h"
#include "tests/ui/practicetestsupport.h"
#include "ui/practicewindow/practicestaves.h"
#include "ui/staff/staffview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::PracticeWindowTest;

// Triads of the white keys, so that Es-Dur is never asked and can stand as a wrong answer.
PracticeChoice whiteTriads(PracticeMode mode) {
    PracticeChoice choice;
    choice.roots = RootSet::WhiteKeys;
    choice.roundLength = 5;
    choice.mode = mode;
    return choice;
}

const ChordSelection EsDur{4, false, false, false, 0};

std::string nameOf(const StaffView& staff) {
    return staff.accessibleName().toStdString();
}

std::string descriptionOf(const StaffView& staff) {
    return staff.accessibleDescription().toStdString();
}

// Empty when the staff writes the question as the practice spells it: its pitch classes, no
// other, from its inversion's bass up, the bass in c' to h', close enough to lie within an
// octave and a sixth (a seventh chord's third inversion spans most).
std::string staffMismatch(const StaffView& staff, const ChordSelection& question) {
    const std::vector<PracticeTone> tones = practiceTones(question);
    const std::vector<StaffPitch>& pitches = staff.pitches();
    if (tones.empty() || pitches.size() != tones.size()) {
        return "the staff has " + std::to_string(pitches.size()) + " notes";
    }
    std::vector<int> midi;
    std::set<int> written;
    std::set<int> asked;
    for (std::size_t i = 0; i < tones.size(); ++i) {
        midi.push_back(midiNote(pitches[i]));
        written.insert(midi.back() % 12);
        asked.insert(tones[i].pitchClass);
    }
    if (written != asked) {
        return "other pitch classes than " + practiceNoteList(question);
    }
    if (!std::is_sorted(midi.begin(), midi.end()) || midi.front() < 60 || midi.front() > 71 ||
        midi.front() % 12 != tones.front().pitchClass || midi.back() - midi.front() > 21) {
        return "not from the bass " + tones.front().name + " in close position";
    }
    return {};
}

// The strip beside the keyboard as a settled question leaves it: both staves with their labels,
// the buttons and the hint of the open question gone.
void expectVerdictStaves(PracticeQuestionPage& page, const ChordSelection& asked,
                         const std::string& answeredName) {
    PracticeStaves& staves = page.staves();
    EXPECT_TRUE(staves.asked().isVisible());
    EXPECT_EQ(staffMismatch(staves.asked(), asked), "");
    EXPECT_EQ(descriptionOf(staves.asked()), "Gefragt");
    EXPECT_EQ(staves.askedLabel().text().toStdString(), "Gefragt");
    EXPECT_EQ(staves.answered().isVisible(), !answeredName.empty());
    if (!answeredName.empty()) {
        EXPECT_EQ(nameOf(staves.answered()), answeredName);
        EXPECT_EQ(descriptionOf(staves.answered()), "Deine Antwort");
        EXPECT_EQ(staves.answeredLabel().text().toStdString(), "Deine Antwort");
    }
    EXPECT_FALSE(page.hearAgainButton().isVisible());
    EXPECT_FALSE(page.arpeggioButton().isVisible());
    EXPECT_FALSE(page.playHintLabel().isVisible());
}

// In Sehen, Beides and Spielen: nothing on the staff while the question is open; with the
// verdict the chord asked and the answer, named, ringed or given up; the next question clears
// them and gives the strip back to the buttons of the question.
struct VerdictRow {
    std::string name;
    PracticeMode mode;
};

class StavesWithTheVerdict : public PracticeWindowTest,
                             public ::testing::WithParamInterface<VerdictRow> {};

TEST_P(StavesWithTheVerdict, ShowTheChordAskedAndTheAnswer) {
    const PracticeMode mode = GetParam().mode;
    open(3, whiteTriads(mode), true);
    start();
    PracticeQuestionPage& page = window->questionPage();
    const bool hears = playsChord(mode);
    for (int given = 0; given < 2; ++given) {
        SCOPED_TRACE(given == 0 ? "answered" : "given up");
        const ChordSelection asked = question();
        EXPECT_FALSE(page.staves().asked().isVisible()) << "the staff gives nothing away";
        EXPECT_FALSE(page.staves().answered().isVisible());
        EXPECT_EQ(page.hearAgainButton().isVisible(), hears);
        if (given == 1) {
            click(page.giveUpButton());
            expectVerdictStaves(page, asked, "");
        } else if (mode == PracticeMode::Play) {
            // Es-Dur's keys on the picture, es g b: spelled as the chord they form.
            for (const KeyIndex key : {4, 8, 11}) {
                QTest::mouseClick(
                    window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    page.keyboard().mapTo(window.get(), page.keyboard().markCentre(key)));
            }
            click(page.checkButton());
            expectVerdictStaves(page, asked, "Notensystem: es, g, b");
        } else {
            test::clickAnswer(page.answer(), EsDur);
            click(page.checkButton());
            expectVerdictStaves(page, asked, "Notensystem: es', g', b'");
        }
        click(page.nextButton());
    }
    EXPECT_FALSE(page.staves().asked().isVisible());
    EXPECT_EQ(page.hearAgainButton().isVisible(), hears);
    EXPECT_EQ(page.playHintLabel().isVisible(), mode == PracticeMode::Play);
}

INSTANTIATE_TEST_SUITE_P(Practice, StavesWithTheVerdict,
                         ::testing::Values(VerdictRow{"Sehen", PracticeMode::See},
                                           VerdictRow{"Beides", PracticeMode::Both},
                                           VerdictRow{"Spielen", PracticeMode::Play}),
                         test::RowName{});

// Noten lesen: the chord on the staff alone, no name, no key marked, nothing played; the answer
// controls and the picture's keys both wait for the answer.
TEST_F(PracticeWindowTest, NotenLesenShowsTheChordOnTheStaffAlone) {
    open(5, whiteTriads(PracticeMode::Read), true);
    start();
    PracticeQuestionPage& page = window->questionPage();
    const ChordSelection asked = question();
    const StaffView& staff = page.staves().asked();
    EXPECT_TRUE(staff.isVisible());
    EXPECT_EQ(staffMismatch(staff, asked), "");
    EXPECT_EQ(nameOf(staff).rfind("Notensystem: ", 0), 0U) << nameOf(staff);
    EXPECT_EQ(descriptionOf(staff), "Welcher Akkord?");
    EXPECT_FALSE(page.staves().answered().isVisible());
    EXPECT_EQ(test::keyboardMismatch(page.keyboard(), table, {}), "") << "no key marked";
    EXPECT_EQ(test::fieldText(page.nameField()), "");
    EXPECT_EQ(test::fieldText(page.notesField()), "");
    EXPECT_FALSE(page.playQuestionLabel().isVisible()) << "no name";
    EXPECT_TRUE(page.answer().noteButton(1).isVisible());
    EXPECT_TRUE(page.keyboard().isPlayable());
    EXPECT_TRUE(player.played.empty()) << "read, not heard";
    EXPECT_EQ(page.answering(), PracticeQuestionPage::Answering::ByName);
}

// Noten lesen answered each way: named on the controls, played on the picture's keys, held on
// a MIDI keyboard. The last answer given is the one judged.
TEST_F(PracticeWindowTest, NotenLesenIsNamedOrPlayed) {
    open(5, whiteTriads(PracticeMode::Read));
    start();
    PracticeQuestionPage& page = window->questionPage();
    PracticeKeyboard& keyboard = page.keyboard();
    const auto clickKey = [&](KeyIndex key) {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          keyboard.mapTo(window.get(), keyboard.markCentre(key)));
    };
    const auto keysPlayed = [](const ChordSelection& chord) {
        std::vector<int> notes;
        for (const KeyIndex key : practiceKeys(chord)) {
            notes.push_back(47 + key + 12); // an octave above the picture's keys
        }
        return notes;
    };

    // Named: right.
    ChordSelection asked = question();
    test::clickAnswer(page.answer(), asked);
    click(page.checkButton());
    EXPECT_EQ(page.verdictLabel().text().toStdString(), "Richtig!");
    expectVerdictStaves(page, asked, nameOf(page.staves().asked()));
    EXPECT_EQ(page.notesField().text().toStdString(), practiceFieldTexts(asked).notes);
    click(page.nextButton());

    // Named, then played on the picture: the keys are the answer, the name is cleared.
    asked = question();
    test::clickAnswer(page.answer(), EsDur);
    for (const KeyIndex key : practiceKeys(asked)) {
        clickKey(key);
    }
    EXPECT_FALSE(page.answer().complete()) << "the keys replace the name";
    ASSERT_TRUE(page.checkButton().isEnabled());
    click(page.checkButton());
    EXPECT_EQ(page.verdictLabel().text().toStdString(), "Richtig!");
    EXPECT_EQ(test::ringedKeys(keyboard), practiceKeys(asked));
    click(page.nextButton());

    // Played, then named: the name is the answer, the keys are cleared.
    asked = question();
    clickKey(1);
    test::clickAnswer(page.answer(), EsDur);
    EXPECT_TRUE(keyboard.playedKeys().empty()) << "the name replaces the keys";
    click(page.checkButton());
    EXPECT_EQ(page.verdictLabel().text().left(7).toStdString(), "Falsch:");
    expectVerdictStaves(page, asked, "Notensystem: es', g', b'");
    click(page.nextButton());

    // Held on a MIDI keyboard, then Return on the keys, which take the focus: the notes held.
    asked = question();
    const std::vector<int> hand = keysPlayed(asked);
    window->showHeldNotes(hand);
    EXPECT_TRUE(keyboard.hasFocus());
    test::typeKey(Qt::Key_Return);
    EXPECT_EQ(page.verdictLabel().text().toStdString(), "Richtig!");
    const std::vector<StaffPitch>& held = page.staves().answered().pitches();
    ASSERT_EQ(held.size(), hand.size());
    for (std::size_t i = 0; i < held.size(); ++i) {
        EXPECT_EQ(midiNote(held[i]), test::sortedNotes(hand)[i]) << "the keys actually held";
    }
    click(page.nextButton());

    // A wrong hand.
    window->showHeldNotes(std::vector<int>{63, 67, 70});
    click(page.checkButton());
    EXPECT_EQ(page.verdictLabel().text().left(7).toStdString(), "Falsch ");
    expectVerdictStaves(page, question(), "Notensystem: es', g', b'");
    click(page.nextButton());
    EXPECT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_EQ(window->session().round().rightCount(), 3);
    EXPECT_EQ(window->endPage().historyList().item(0)->text().endsWith("Noten lesen"), true);
}

// Spielen nach Noten: the chord to play written where its name would stand, no name anywhere
// until the verdict; the choice keeps the wish with Spielen.
TEST_F(PracticeWindowTest, SpielenNachNotenWritesTheChordInsteadOfItsName) {
    PracticeChoice choice = whiteTriads(PracticeMode::Play);
    open(5, choice);
    PracticeChoicePanel& panel = window->choicePanel();
    EXPECT_TRUE(panel.playFromNotesBox().isEnabled());
    click(panel.modeOption(PracticeMode::See));
    EXPECT_FALSE(panel.playFromNotesBox().isEnabled()) << "only Spielen writes its question";
    click(panel.modeOption(PracticeMode::Play));
    click(panel.playFromNotesBox());
    EXPECT_EQ(parseChoice(settings->practiceChoice()).playFromNotes, true);
    EXPECT_NE(settings->practiceChoice().find("mode=play-notes"), std::string::npos);
    start();
    PracticeQuestionPage& page = window->questionPage();
    const ChordSelection asked = question();
    const StaffView& toPlay = page.staves().chordToPlay();
    EXPECT_TRUE(toPlay.isVisible());
    EXPECT_EQ(staffMismatch(toPlay, asked), "");
    EXPECT_FALSE(page.playQuestionLabel().isVisible());
    EXPECT_EQ(page.playQuestionLabel().accessibleName().toStdString(), "") << "no name";
    EXPECT_TRUE(page.playHintLabel().isVisible());
    EXPECT_FALSE(page.staves().asked().isVisible());
    EXPECT_EQ(page.answering(), PracticeQuestionPage::Answering::ByKeys);
    EXPECT_EQ(test::keyboardMismatch(page.keyboard(), table, {}), "");

    window->showHeldNotes(std::vector<int>{63, 67, 70});
    click(page.checkButton());
    expectVerdictStaves(page, asked, "Notensystem: es', g', b'");
    EXPECT_TRUE(toPlay.isVisible()) << "the question stays, as its name does";
}

} // namespace
} // namespace klanglupe

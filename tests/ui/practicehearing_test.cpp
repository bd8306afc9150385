// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicewindow.h"

#include "sound/chordnotes.h"
#include "sound/fluidchordsynth.h"
#include "sound/offlinerender.h"
#include "practice/choicestorage.h"
#include "sound/chordschedule.h"
#include "tests/sound/chordsoundcheck.h"
#include "tests/sound/spectrum.h"
#include "tests/ui/practicetestsupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::PracticeWindowTest;
using Played = test::RecordingPlayer::Played;

// The synth, the chord check and the spectrum are all given this one rate, so a time in
// milliseconds means the same sample to each of them: 100 ms is sample 2205.
constexpr int RenderRate = 22050;

// The pitch classes of the chord's spelled tones, lowest first: es, g, b gives 3 7 10.
std::vector<int> pitchClassesOf(const ChordSelection& chord) {
    std::vector<int> classes;
    for (const PracticeTone& tone : practiceTones(chord)) {
        classes.push_back(tone.pitchClass);
    }
    return classes;
}

// Taken by value, so the sort leaves the caller's notes alone. Sorting comes before the modulo,
// which keeps the order of the sounding notes: 67 70 75 gives 7 10 3, with the bass still first.
// Reduced first and then sorted, every inversion would look like the root position.
std::vector<int> pitchClassesOf(std::vector<int> notes) {
    std::sort(notes.begin(), notes.end());
    for (int& note : notes) {
        note %= 12;
    }
    return notes;
}

// Hearing: each question is played and nothing is shown; "Noch einmal hören" and "Als Arpeggio"
// play it again. What is played are the question's keys, and rendered offline they sound its
// pitches. Once answered, the question is shown in full.
TEST_F(PracticeWindowTest, HearingPlaysTheQuestionAndShowsItOnlyOnceAnswered) {
    PracticeChoice hearing;
    hearing.sevenths = true;
    hearing.majorSevenths = true;
    // With inversions allowed the lowest tone need not be the root, so the comparisons by order
    // below also check the bass.
    hearing.inversions = {true, true, true, true};
    hearing.roundLength = 5;
    hearing.mode = PracticeMode::Hear;
    open(31, hearing, true);
    start();
    // The same settings go to the synth and to the check of its sound, so both work from the same
    // values.
    const sound::SoundSettings soundSettings;
    sound::FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, soundSettings);
    // A failure comes back as text. Without a working synth the rendering would say nothing about
    // the question, so the test ends here.
    ASSERT_EQ(synth.failure(), "");

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        // Kept from before the answer, because the keyboard and the notes field are compared with
        // it after giving up.
        const ChordSelection shown = question();
        const ChordResult chord = chordOf(shown);
        EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table, {}), "")
            << "nothing shown";
        EXPECT_EQ(test::fieldText(window->questionPage().nameField()), "");
        // Holds in every turn only because the record is emptied before the step to the next
        // question.
        ASSERT_EQ(player.played.size(), 1U);
        // A copy, not a reference: the two clicks below add to the player's vector, which may move
        // its elements.
        const Played asked = player.played.front();
        EXPECT_EQ(asked.style, sound::PlayStyle::ArpeggioThenChord);
        EXPECT_EQ(asked.notes, test::sortedNotes(sound::midiNotesOf(chord)))
            << "the keys, lowest first";
        // The notes come from the chord's keys and the classes from its spelling, so two separate
        // ways to the same tones have to agree, in order as well.
        EXPECT_EQ(pitchClassesOf(asked.notes), pitchClassesOf(shown)) << practiceNoteList(shown);
        const std::vector<float> rendered = sound::renderChord(synth, asked.notes, asked.style);
        // The 0 is the chord's start in milliseconds; no reference sounds before it in this style.
        EXPECT_EQ(sound::checkChordSound(rendered, RenderRate, 0, asked.notes, soundSettings), "");

        click(window->questionPage().hearAgainButton());
        click(window->questionPage().arpeggioButton());
        // The whole record is compared, so each click has to add exactly one entry and the first
        // one has to stay as it was.
        EXPECT_EQ(player.played,
                  (std::vector<Played>{asked,
                                       {asked.notes, sound::PlayStyle::ArpeggioThenChord},
                                       {asked.notes, sound::PlayStyle::ArpeggioOnly}}));

        click(window->questionPage().giveUpButton());
        EXPECT_EQ(
            test::keyboardMismatch(window->questionPage().keyboard(), table, test::marksOf(chord)),
            "");
        EXPECT_EQ(window->questionPage().notesField().text().toStdString(),
                  practiceFieldTexts(shown).notes);
        // Emptied before the click, since moving on plays the next question at once. After the
        // fifth question the record has to stay empty.
        player.played.clear();
        click(window->questionPage().nextButton());
    }
    EXPECT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_EQ(player.played, std::vector<Played>{}) << "the score is not played";
    EXPECT_GE(player.stops, 1) << "the last question stops at the end of the round";
}

// Hearing as the learner chose it on the choice page: a reference before the chord (none, the
// root, c') and the chord broken from the bass or struck together. Played as chosen, F5 too, and
// rendered offline the reference sounds alone first, then the chord.
struct HearingRow {
    // Becomes the end of the test's name, so it may hold only letters, digits and underscores, and
    // no two rows may share one.
    std::string name;
    HearingReference reference;
    bool together;
};

// GoogleTest finds this by the row's namespace and prints the name in place of the struct's bytes.
void PrintTo(const HearingRow& row, std::ostream* os) {
    *os << row.name;
}

// The window fixture already is a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PracticeHearingChoice : public PracticeWindowTest,
                              public ::testing::WithParamInterface<HearingRow> {};

TEST_P(PracticeHearingChoice, TheQuestionIsPlayedAsChosen) {
    const HearingRow& row = GetParam();
    PracticeChoice hearing;
    hearing.sevenths = true;
    hearing.roundLength = 5;
    hearing.mode = PracticeMode::Both;
    open(5, hearing, true);
    EXPECT_FALSE(window->choicePanel().hearingGroup().isHidden());
    // Picked by clicks and not set in the struct above, so the way from the panel through the
    // settings to the player is tested. The stored text is read back before the round starts: the
    // clicks alone have to store it.
    click(window->choicePanel().referenceOption(row.reference));
    click(window->choicePanel().chordTogetherOption(row.together));
    EXPECT_EQ(parseChoice(settings->practiceChoice()).reference, row.reference) << "not stored";
    EXPECT_EQ(parseChoice(settings->practiceChoice()).chordTogether, row.together);
    start();

    const ChordSelection asked = question();
    std::vector<int> chord = test::sortedNotes(sound::midiNotesOf(chordOf(asked)));
    // Only the first note of this is compared below: the reference where there is one, otherwise
    // the chord's own lowest note.
    std::vector<int> expected = chord;
    if (row.reference == HearingReference::MiddleC) {
        expected.insert(expected.begin(), 60);
    } else if (row.reference == HearingReference::Root) {
        // Taken from the chord's root key and not from its lowest note, which differ in an
        // inversion.
        expected.insert(expected.begin(), sound::midiNoteOfKey(chordOf(asked).rootKey));
    }
    const bool referenced = row.reference != HearingReference::None;
    // A reference and a broken chord, for example, give ReferenceThenArpeggioThenChord; neither
    // reference nor breaking gives ChordOnly.
    const sound::PlayStyle style =
        referenced
            ? (row.together ? sound::PlayStyle::ReferenceThenChord
                            : sound::PlayStyle::ReferenceThenArpeggioThenChord)
            : (row.together ? sound::PlayStyle::ChordOnly : sound::PlayStyle::ArpeggioThenChord);
    ASSERT_EQ(player.played.size(), 1U);
    const Played played = player.played.front();
    EXPECT_EQ(played.style, style);
    // Guards the iterator arithmetic and front() below, which need at least one note.
    ASSERT_FALSE(played.notes.empty());
    // Leaves the reference out: 60 67 71 74 77 becomes 67 71 74 77.
    const std::vector<int> playedChord(played.notes.begin() + (referenced ? 1 : 0),
                                       played.notes.end());
    EXPECT_EQ(test::sortedNotes(playedChord), chord);
    EXPECT_EQ(played.notes.front(), expected.front()) << "the reference comes first";
    window->playAgain(); // F5
    ASSERT_EQ(player.played.size(), 2U);
    EXPECT_EQ(player.played.back(), played);

    const sound::SoundSettings soundSettings;
    sound::FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, soundSettings);
    ASSERT_EQ(synth.failure(), "");
    const std::vector<float> rendered = sound::renderChord(synth, played.notes, played.style);
    // The chord begins once the reference has been held and its pause is over, or at once without
    // one.
    const int chordStartMs = referenced ? sound::ReferenceHoldMs + sound::ReferencePauseMs : 0;
    // Cuts a stretch of time out of the rendering: 100 to 800 ms are the samples from 2205 up to
    // 17640. The end is held to the rendering's length; the start is not, so the sound has to
    // reach it.
    const auto stretch = [&](int fromMs, int toMs) {
        const auto from = static_cast<std::size_t>(fromMs) * RenderRate / 1000;
        const auto to =
            std::min(rendered.size(), static_cast<std::size_t>(toMs) * RenderRate / 1000);
        return sound::Spectrum(std::span<const float>(rendered).subspan(from, to - from),
                               RenderRate);
    };
    if (referenced) {
        // The reference alone: its pitch is the lowest strong one, no chord tone beside it.
        const std::vector<double> peaks = stretch(100, 800).strongPeaks(60.0, 2000.0, 20.0);
        ASSERT_FALSE(peaks.empty());
        EXPECT_EQ(sound::nearestNote(peaks.front()), played.notes.front());
    }
    if (row.together) {
        // Struck together from the start: every tone of the chord within 12 dB of the loudest.
        const sound::Spectrum block = stretch(chordStartMs + 100, chordStartMs + 600);
        // Lower than any level expected, so the first tone replaces it. The loudest has to be
        // known before any tone is judged, hence two passes: with it at -20 dB, each tone has to
        // lie above -32 dB.
        double loudest = -1000.0;
        for (const int note : chord) {
            loudest = std::max(loudest, block.levelNear(sound::frequencyOfNote(note), 3.0));
        }
        for (const int note : chord) {
            EXPECT_GT(block.levelNear(sound::frequencyOfNote(note), 3.0), loudest - 12.0) << note;
        }
    } else {
        EXPECT_EQ(sound::checkChordSound(rendered, RenderRate, chordStartMs, chord, soundSettings),
                  "");
    }
}

// No reference with a broken chord is left to the first test, whose questions are played in that
// style. The lambda turns each row's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Choices, PracticeHearingChoice,
    ::testing::Values(HearingRow{"NoneTogether", HearingReference::None, true},
                      HearingRow{"RootBroken", HearingReference::Root, false},
                      HearingRow{"RootTogether", HearingReference::Root, true},
                      HearingRow{"MiddleCBroken", HearingReference::MiddleC, false}),
    [](const ::testing::TestParamInfo<HearingRow>& row) { return row.param.name; });

// The hearing's choice is offered only where questions are heard.
TEST_F(PracticeWindowTest, TheHearingChoiceShowsOnlyForHearingAndBoth) {
    // One window goes through the modes, so the group has to follow each click and not just the
    // state it was opened in.
    open(5, test::roundOf(5), true);
    for (const PracticeMode mode :
         {PracticeMode::See, PracticeMode::Hear, PracticeMode::Both, PracticeMode::Play}) {
        click(window->choicePanel().modeOption(mode));
        EXPECT_EQ(window->choicePanel().hearingGroup().isVisible(), playsChord(mode))
            << static_cast<int>(mode);
    }
}

// Closing the window in the middle of a question silences it.
TEST_F(PracticeWindowTest, ClosingTheWindowStopsTheSound) {
    PracticeChoice hearing;
    hearing.roundLength = 5;
    hearing.mode = PracticeMode::Both;
    open(2, hearing, true);
    start();
    ASSERT_EQ(player.played.size(), 1U);
    // Starting may already have stopped the player, so only the difference made by closing counts,
    // and it has to be exactly one.
    const int stopsBefore = player.stops;
    window->close();
    EXPECT_EQ(player.stops, stopsBefore + 1);
}

} // namespace
} // namespace klanglupe

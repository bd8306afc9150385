// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/practicewindow/practicewindow.h"

#include "sound/chordnotes.h"
#include "sound/fluidchordsynth.h"
#include "sound/offlinerender.h"
#include "tests/sound/chordsoundcheck.h"
#include "tests/ui/practicetestsupport.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

using test::click;
using test::PracticeWindowTest;
using Played = test::RecordingPlayer::Played;

constexpr int RenderRate = 22050;

// The pitch classes of the chord's spelled tones, lowest first: es, g, b gives 3 7 10.
std::vector<int> pitchClassesOf(const ChordSelection& chord) {
    std::vector<int> classes;
    for (const PracticeTone& tone : practiceTones(chord)) {
        classes.push_back(tone.pitchClass);
    }
    return classes;
}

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
    hearing.inversions = {true, true, true, true};
    hearing.roundLength = 5;
    hearing.mode = PracticeMode::Hear;
    open(31, hearing, true);
    start();
    const sound::SoundSettings soundSettings;
    sound::FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, soundSettings);
    ASSERT_EQ(synth.failure(), "");

    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("question " + std::to_string(i + 1));
        const ChordSelection shown = question();
        const ChordResult chord = chordOf(shown);
        EXPECT_EQ(test::keyboardMismatch(window->questionPage().keyboard(), table, {}), "")
            << "nothing shown";
        EXPECT_EQ(test::fieldText(window->questionPage().nameField()), "");
        ASSERT_EQ(player.played.size(), 1U);
        const Played asked = player.played.front();
        EXPECT_EQ(asked.style, sound::PlayStyle::ArpeggioThenChord);
        EXPECT_EQ(asked.notes, test::sortedNotes(sound::midiNotesOf(chord)))
            << "the keys, lowest first";
        EXPECT_EQ(pitchClassesOf(asked.notes), pitchClassesOf(shown)) << practiceNoteList(shown);
        const std::vector<float> rendered = sound::renderChord(synth, asked.notes, asked.style);
        EXPECT_EQ(sound::checkChordSound(rendered, RenderRate, 0, asked.notes, soundSettings), "");

        click(window->questionPage().hearAgainButton());
        click(window->questionPage().arpeggioButton());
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
        player.played.clear();
        click(window->questionPage().nextButton());
    }
    EXPECT_EQ(window->page(), PracticeWindow::Page::End);
    EXPECT_EQ(player.played, std::vector<Played>{}) << "the score is not played";
    EXPECT_GE(player.stops, 1) << "the last question stops at the end of the round";
}

// Closing the window in the middle of a question silences it.
TEST_F(PracticeWindowTest, ClosingTheWindowStopsTheSound) {
    PracticeChoice hearing;
    hearing.roundLength = 5;
    hearing.mode = PracticeMode::Both;
    open(2, hearing, true);
    start();
    ASSERT_EQ(player.played.size(), 1U);
    const int stopsBefore = player.stops;
    window->close();
    EXPECT_EQ(player.stops, stopsBefore + 1);
}

} // namespace
} // namespace klanglupe

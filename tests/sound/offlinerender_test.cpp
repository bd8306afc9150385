/*
 * Renders chords into memory and checks what comes out: pitches through checkChordSound, loudness
 * through the highest sample, and the end of a chord through a callback. Tests of the sound use
 * renderChord and look at the samples it returns; tests of the callback queue a chord themselves
 * and advance the synth piece by piece with renderFor. Where a test plays several chords on one
 * synth, their order matters, because settings and leftover sound could carry over from one to the
 * next.
 */
#include "sound/offlinerender.h"

#include "chord/chordbuilder.h"
#include "chord/everychordselection.h"
#include "sound/chordnotes.h"
#include "chordsoundcheck.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace klanglupe::sound {
namespace {

constexpr int RenderRate = 22050;

// Every answer the window can give, played as it plays it, through one synth in turn: a chord
// that bled into the next would show there.
TEST(OfflineRenderTest, EveryAnswerSoundsItsKeysInOrderAndTogether) {
    // The synth and the check share these settings, since the check computes its listening windows
    // from the same step and hold times.
    const SoundSettings settings;
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, settings);
    ASSERT_EQ(synth.failure(), "");
    const KeyTable table = loadKeyTable();
    for (const ChordSelection& selection : everyChordSelection()) {
        const auto chord = buildChord(selection, table);
        ASSERT_TRUE(chord.has_value());
        const std::vector<int> notes = midiNotesOf(*chord);
        const std::vector<float> sound = renderChord(synth, notes, PlayStyle::ArpeggioThenChord);
        EXPECT_EQ(checkChordSound(sound, RenderRate, 0, notes, settings), "")
            << "chord " << chord->nameText.substr(chord->nameText.find('\r') + 1) << " ("
            << chord->notesText.substr(1) << ")";
    }
}

float peakOf(const std::vector<float>& sound) {
    float peak = 0.0F;
    for (const float sample : sound) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

struct VolumeRow {
    const char* name;
    int volumePercent;
    float minPeak;
    float maxPeak;
};

class VolumeTest : public ::testing::TestWithParam<VolumeRow> {};

// The widest chord at the given volume: audible, never beyond full scale, inaudible at 0.
TEST_P(VolumeTest, PeakStaysInRange) {
    const VolumeRow& row = GetParam();
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, {row.volumePercent, 250, 1500});
    ASSERT_EQ(synth.failure(), "");
    const std::vector<int> notes{60, 64, 67, 71};
    const float peak = peakOf(renderChord(synth, notes, PlayStyle::ChordOnly));
    // Both bounds are inclusive, so exact silence passes the Silent row's minimum of 0, while its
    // maximum leaves room for a tiny remainder.
    EXPECT_GE(peak, row.minPeak);
    EXPECT_LE(peak, row.maxPeak);
}

INSTANTIATE_TEST_SUITE_P(Rows, VolumeTest,
                         ::testing::Values(VolumeRow{"Silent", 0, 0.0F, 1e-6F},
                                           VolumeRow{"Default", 80, 0.05F, 1.0F},
                                           VolumeRow{"Full", 100, 0.05F, 1.0F},
                                           VolumeRow{"AboveFullTakenAsFull", 400, 0.05F, 1.0F}),
                         RowName{});

TEST(OfflineRenderTest, SettingsChangeTheLoudnessOfTheNextChord) {
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, {100, 250, 1500});
    const std::vector<int> notes{60, 64, 67};
    const float full = peakOf(renderChord(synth, notes, PlayStyle::ChordOnly));
    synth.setSettings({50, 250, 1500});
    const float half = peakOf(renderChord(synth, notes, PlayStyle::ChordOnly));
    // Volume is expected to scale amplitude linearly: from 100 to 50 percent the ratio may lie
    // between 0.45 and 0.55.
    EXPECT_NEAR(half / full, 0.5F, 0.05F);
}

// Rendering ms more milliseconds of whatever sounds.
void renderFor(FluidChordSynth& synth, int ms) {
    const int frames = ms * RenderRate / 1000;
    std::vector<float> left(static_cast<std::size_t>(frames));
    std::vector<float> right(left.size());
    // The samples are thrown away; the call is made for the time it lets pass in the synth. At
    // 22050 Hz, 100 ms are 2205 frames.
    fluid_synth_write_float(synth.synth(), frames, left.data(), 0, 1, right.data(), 0, 1);
}

TEST(OfflineRenderTest, DoneFollowsOnceWhenTheChordHasFaded) {
    // Declared outside the block so that it outlives the synth and can still be read after the
    // destructor has run.
    int doneCalls = 0;
    {
        FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, {},
                              [&](std::uintptr_t) { ++doneCalls; });
        const std::vector<int> notes{60, 64, 67};
        const int fadedMs = synth.queueChord(notes, PlayStyle::ArpeggioThenChord);
        // The two renders stop 50 ms before the announced end and 50 ms after it, so the callback
        // has to fall between them.
        renderFor(synth, fadedMs - 50);
        EXPECT_EQ(doneCalls, 0);
        renderFor(synth, 100);
        EXPECT_EQ(doneCalls, 1);
    }
    // Not again when the synth goes.
    EXPECT_EQ(doneCalls, 1);
}

// A chord replaced while it sounds never reports its end: only the chord that replaced it does.
TEST(OfflineRenderTest, DoneComesOnlyForTheChordThatReplacedTheFirst) {
    std::vector<std::uintptr_t> done;
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, {},
                          [&](std::uintptr_t chord) { done.push_back(chord); });
    const std::vector<int> cMajor{60, 64, 67};
    const std::vector<int> eMinorSeventh{64, 67, 71, 74};
    const int firstMs = synth.queueChord(cMajor, PlayStyle::ChordOnly);
    renderFor(synth, firstMs / 2);
    synth.silence();
    const int secondMs = synth.queueChord(eMinorSeventh, PlayStyle::ArpeggioThenChord);
    // The next render must pass the point where the first chord would have ended and still stop
    // before the second one does. With lengths of 2000 and 3000 ms, the first would end 1000 ms
    // after the switch, and the render stops at 2000.
    ASSERT_GT(secondMs, firstMs);
    renderFor(synth, firstMs);
    EXPECT_TRUE(done.empty());
    renderFor(synth, secondMs - firstMs + 100);
    ASSERT_EQ(done.size(), 1U);
    EXPECT_EQ(done.front(), synth.currentChord());
}

TEST(OfflineRenderTest, MissingSoundfontSaysWhichFileAndRendersNothing) {
    // The constructor does not throw on a file it cannot load: failure() carries the path, and
    // rendering yields an empty sound.
    FluidChordSynth synth("/nonexistent/piano.sf2", RenderRate, {});
    EXPECT_NE(synth.failure().find("/nonexistent/piano.sf2"), std::string::npos);
    const std::vector<int> notes{60};
    EXPECT_TRUE(renderChord(synth, notes, PlayStyle::ChordOnly).empty());
}

TEST(OfflineRenderTest, NothingToPlayRendersNothing) {
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, {});
    EXPECT_TRUE(renderChord(synth, {}, PlayStyle::ArpeggioThenChord).empty());
}

} // namespace
} // namespace klanglupe::sound

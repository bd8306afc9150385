// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/offlinerender.h"

#include "chord/chordbuilder.h"
#include "chord/everychordselection.h"
#include "sound/chordnotes.h"
#include "sound/pianos.h"
#include "pianorowname.h"
#include "chordsoundcheck.h"
#include "samplejumps.h"

#include "tests/chord/testsupport.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <span>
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
std::vector<float> renderFor(FluidChordSynth& synth, int ms, int rate = RenderRate) {
    return renderFrames(synth, static_cast<std::size_t>(ms * rate / 1000));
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

// A chord cut off by the next, at the live rate: the old one fades out before the new one starts,
// so the cut adds no jump of its own. Around it the sound jumps no more than a piano's own does
// inside a chord (its 99.9th percentile over both chords played whole), or than the old chord,
// left uncut, does around that moment (early in an attack), or the new chord does in its own
// attack from silence. Cut at once (no fade), the same cuts click.
struct CutRow {
    const char* name;
    std::vector<int> first;
    PlayStyle firstStyle;
    std::vector<int> second;
};

class CutTest : public ::testing::TestWithParam<CutRow> {};

constexpr int LiveRate = 44100;
// Cuts from early in the first chord's attack to late in its hold, at odd moments.
const std::vector<int> CutMs{3, 17, 41, 96, 233, 517, 1009, 1371};
// The moment around a cut: the old chord's before it, the fade and the new chord's attack after.
constexpr int AroundCutMs = 30;

struct CutJumps {
    double atCut = 0; // the largest jump from the cut to AroundCutMs after it
    double uncut = 0; // the old chord's largest from AroundCutMs before to after, left uncut
};

CutJumps jumpsAtCut(const CutRow& row, int cutMs, int fadeMs) {
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, LiveRate, {}, {}, fadeMs);
    synth.queueChord(row.first, row.firstStyle);
    std::vector<float> sound = renderFor(synth, cutMs, LiveRate);
    const std::size_t cut = sound.size();
    synth.queueChord(row.second, PlayStyle::ArpeggioThenChord);
    const std::vector<float> after = renderFor(synth, AroundCutMs, LiveRate);
    sound.insert(sound.end(), after.begin(), after.end());

    FluidChordSynth uncutSynth(KLANGLUPE_SOUNDFONT_PATH, LiveRate, {});
    uncutSynth.queueChord(row.first, row.firstStyle);
    const std::vector<float> uncut = renderFor(uncutSynth, cutMs + AroundCutMs, LiveRate);
    const std::size_t before = std::min(cut, after.size());
    // The jump from the last sample before the cut to the first after it belongs to the cut.
    return {largestJump(std::span(sound).subspan(cut - 1)),
            largestJump(std::span(uncut).subspan(cut - before))};
}

// What the chords themselves do: the 99.9th percentile of both played whole, and the new chord's
// largest jump in its first AroundCutMs from silence.
double pianoLevel(const CutRow& row) {
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, LiveRate, {});
    std::vector<double> jumps = sampleJumps(renderChord(synth, row.first, row.firstStyle));
    const std::vector<float> second = renderChord(synth, row.second, PlayStyle::ArpeggioThenChord);
    const std::vector<double> secondJumps = sampleJumps(second);
    jumps.insert(jumps.end(), secondJumps.begin(), secondJumps.end());
    std::sort(jumps.begin(), jumps.end());
    const auto attack = static_cast<std::size_t>(AroundCutMs * LiveRate / 1000);
    return std::max(jumps[jumps.size() * 999 / 1000], largestJump(std::span(second).first(attack)));
}

TEST_P(CutTest, FadesWithoutAClick) {
    const double level = pianoLevel(GetParam());
    int clicksWithoutFade = 0;
    for (const int cutMs : CutMs) {
        const CutJumps faded = jumpsAtCut(GetParam(), cutMs, FluidChordSynth::CutFadeMs);
        EXPECT_LE(faded.atCut, std::max(level, faded.uncut)) << "cut after " << cutMs << " ms";
        const CutJumps hard = jumpsAtCut(GetParam(), cutMs, 0);
        clicksWithoutFade += hard.atCut > std::max(level, hard.uncut) ? 1 : 0;
    }
    // The measure hears the click that the fade removes (early in the old chord's attack its own
    // jumps are as large).
    EXPECT_GE(clicksWithoutFade, static_cast<int>(CutMs.size()) / 4);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CutTest,
    ::testing::Values(
        CutRow{"SameChordAgain", {60, 64, 67}, PlayStyle::ChordOnly, {60, 64, 67}},
        CutRow{"WideChordByANarrowOne", {48, 55, 64, 71}, PlayStyle::ChordOnly, {62, 65, 69}},
        CutRow{"ArpeggioCutOff", {64, 67, 71, 74}, PlayStyle::ArpeggioThenChord, {57, 60, 64}}),
    RowName{});

// A stop fades the chord out as a cut does, and nothing sounds after it.
TEST(OfflineRenderTest, StopFadesOutAndEndsInSilence) {
    std::vector<std::uintptr_t> done;
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, LiveRate, {},
                          [&](std::uintptr_t chord) { done.push_back(chord); });
    const std::vector<int> notes{60, 64, 67, 71};
    synth.queueChord(notes, PlayStyle::ChordOnly);
    const std::vector<float> before = renderFor(synth, 300, LiveRate);
    const int stopMs = synth.queueChord({}, PlayStyle::ChordOnly);
    ASSERT_GT(stopMs, 0);
    std::vector<float> sound(before.end() - 1, before.end());
    const std::vector<float> after = renderFor(synth, stopMs + 20, LiveRate);
    sound.insert(sound.end(), after.begin(), after.end());
    const std::vector<double> inside = sampleJumps(before);
    EXPECT_LE(largestJump(sound), *std::max_element(inside.begin(), inside.end()));
    const std::size_t fadeEnd =
        static_cast<std::size_t>(2 * FluidChordSynth::CutFadeMs * LiveRate / 1000);
    EXPECT_EQ(peakOf(std::vector<float>(after.begin() + static_cast<std::ptrdiff_t>(fadeEnd),
                                        after.end())),
              0.0F);
    EXPECT_EQ(done, std::vector<std::uintptr_t>{synth.currentChord()});
    // Stopping silence plays nothing.
    EXPECT_EQ(synth.queueChord({}, PlayStyle::ChordOnly), 0);
}

// Every piano the machine has (the test packages install MuseScore General's small one) plays
// each key in tune, across the keyboard's range, and a switch between them takes effect.
class PianoTest : public ::testing::TestWithParam<InstalledPiano> {};

TEST_P(PianoTest, PlaysChordsInTune) {
    const SoundSettings settings;
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, settings);
    ASSERT_TRUE(synth.loadSoundfont(GetParam().path)) << synth.failure();
    const std::vector<std::vector<int>> chords{
        {48, 52, 55}, {60, 64, 67}, {62, 65, 69, 72}, {64, 67, 71, 74}, {59, 63, 66, 69}};
    for (const std::vector<int>& notes : chords) {
        const std::vector<float> sound = renderChord(synth, notes, PlayStyle::ArpeggioThenChord);
        EXPECT_EQ(checkChordSound(sound, RenderRate, 0, notes, settings), "")
            << GetParam().label << ", notes from " << notes.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Installed, PianoTest, ::testing::ValuesIn(installedPianos()),
                         PianoRowName{});

// Which pianos are offered: those whose files are there, the standard one always and first; a
// chosen piano that is not there plays the standard one.
TEST(PianosTest, OffersThoseInstalledAndFallsBackToTheStandard) {
    std::string folder = (std::filesystem::temp_directory_path() / "pianos-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const std::string base = folder;
    const auto place = [&](const std::string& path) {
        std::filesystem::create_directories(std::filesystem::path(base + path).parent_path());
        std::ofstream(base + path) << "sf";
    };
    const auto ids = [&] {
        std::vector<PianoId> found;
        for (const InstalledPiano& piano : installedPianos(base)) {
            found.push_back(piano.id);
        }
        return found;
    };
    EXPECT_EQ(ids(), std::vector<PianoId>{PianoId::Standard});
    EXPECT_EQ(pianoPath(static_cast<int>(PianoId::MuseScore), base),
              installedPianos(base).front().path);
    EXPECT_EQ(pianoPath(99, base), installedPianos(base).front().path);

    place("/usr/share/sounds/sf3/MuseScore_General_Lite.sf3");
    EXPECT_EQ(ids(), (std::vector<PianoId>{PianoId::Standard, PianoId::MuseScore}));
    EXPECT_EQ(pianoPath(static_cast<int>(PianoId::MuseScore), base),
              base + "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3");
    // The full one is taken before the small one.
    place("/usr/share/sounds/sf3/MuseScore_General.sf3");
    EXPECT_EQ(pianoPath(static_cast<int>(PianoId::MuseScore), base),
              base + "/usr/share/sounds/sf3/MuseScore_General.sf3");
    place("/usr/share/sounds/sf2/FluidR3_GM.sf2");
    EXPECT_EQ(ids(), (std::vector<PianoId>{PianoId::Standard, PianoId::MuseScore, PianoId::Fluid}));
    std::filesystem::remove_all(base);
}

// A soundfont that is not there: the synth says so, and plays again once a good one is loaded.
TEST(OfflineRenderTest, SoundfontSwitchedToAMissingOneAndBack) {
    FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, {});
    EXPECT_FALSE(synth.loadSoundfont("/nonexistent/piano.sf2"));
    EXPECT_NE(synth.failure().find("/nonexistent/piano.sf2"), std::string::npos);
    const std::vector<int> notes{60, 64, 67};
    EXPECT_TRUE(renderChord(synth, notes, PlayStyle::ChordOnly).empty());
    EXPECT_TRUE(synth.loadSoundfont(KLANGLUPE_SOUNDFONT_PATH));
    EXPECT_EQ(checkChordSound(renderChord(synth, notes, PlayStyle::ArpeggioThenChord), RenderRate,
                              0, notes, {}),
              "");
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

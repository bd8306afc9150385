// SPDX-License-Identifier: GPL-3.0-or-later
// The dictionary's chords as heard: what it plays are the keys it marks, and rendered offline on
// the tool's piano they sound the chord's pitches, double flats and ninths included.

#include "ui/dictionary/dictionarywindow.h"

#include "chord/chordnameparser.h"
#include "sound/fluidchordsynth.h"
#include "sound/offlinerender.h"
#include "tests/sound/chordsoundcheck.h"
#include "tests/ui/featuretestsupport.h"
#include "tests/ui/practicetestsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace klanglupe {
namespace {

constexpr int RenderRate = 22050;

TEST(DictionaryHearing, PlaysTheMarkedKeysWhichSoundTheSpelledPitches) {
    test::RecordingPlayer player;
    DictionaryServices services;
    services.player = [&player]() -> sound::ChordPlayer* { return &player; };
    DictionaryWindow window(std::move(services));
    const sound::SoundSettings soundSettings;
    sound::FluidChordSynth synth(KLANGLUPE_SOUNDFONT_PATH, RenderRate, soundSettings);
    ASSERT_EQ(synth.failure(), "");
    // Within an octave: a tone's own octave above it would sound in a wider chord's span, and the
    // listening takes every strong semitone there for a wrong note.
    for (const char* name : {"Es/G", "Hmaj9/Cis", "B°7", "Cisadd9/Dis", "Fism7b5"}) {
        SCOPED_TRACE(name);
        const ParsedChordName parsed = parseChordName(name, NoteLanguage::German);
        ASSERT_TRUE(std::holds_alternative<DictionaryChord>(parsed));
        const DictionaryChord chord = std::get<DictionaryChord>(parsed);
        ASSERT_TRUE(window.showChord(chord));
        ASSERT_FALSE(player.played.empty());
        const test::RecordingPlayer::Played played = player.played.back();
        EXPECT_EQ(played.notes, window.midiNotes());
        const SpelledChord spelled = spellChord(chord);
        ASSERT_EQ(played.notes.size(), static_cast<std::size_t>(spelled.count));
        for (std::size_t i = 0; i < played.notes.size(); ++i) {
            EXPECT_EQ(played.notes[i] % 12, pitchClass(spelled.tones()[i].note)) << i;
        }
        const std::vector<float> rendered = sound::renderChord(synth, played.notes, played.style);
        EXPECT_EQ(sound::checkChordSound(rendered, RenderRate, 0, played.notes, soundSettings), "");
    }
}

} // namespace
} // namespace klanglupe

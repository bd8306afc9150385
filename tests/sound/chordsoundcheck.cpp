// SPDX-License-Identifier: GPL-3.0-or-later
#include "chordsoundcheck.h"

#include "spectrum.h"

#include <algorithm>
#include <cstddef>
#include <sstream>

namespace klanglupe::sound {

namespace {

// Compares a recording of an arpeggio followed by its chord with the notes it should hold, and
// returns the differences as text, empty if there are none. checkChordSound cuts one window out of
// each arpeggio step and expects the lowest strong peak there to be that step's note. It then
// measures the chord that follows, semitone by semitone, against the loudest chord tone. It goes
// on after a finding, so one run reports them all.
constexpr double StrongPeakDb = 20.0;
constexpr double ChordToneSpreadDb = 12.0;
constexpr double OtherSemitoneGapDb = 20.0;
// The lowest and highest frequencies a peak is looked for: below the lowest key, above the
// harmonics that matter.
constexpr double LowestPeakHz = 60.0;
constexpr double HighestPeakHz = 4000.0;
// Each window leaves out the note's attack and the next note's start.
constexpr int AttackMs = 30;
constexpr int BeforeNextMs = 10;
constexpr int ChordWindowMs = 1000;

// Cuts a window out of the sound, shortened at its end and empty if it starts beyond it. Both
// times must not be negative, as the casts would make them huge. Multiplying before dividing keeps
// the precision: 30 ms at 44100 Hz are 1323 samples, not 1320.
std::span<const float> stretch(std::span<const float> sound, int sampleRate, int fromMs,
                               int lengthMs) {
    const auto first =
        static_cast<std::size_t>(fromMs) * static_cast<std::size_t>(sampleRate) / 1000U;
    const auto count =
        static_cast<std::size_t>(lengthMs) * static_cast<std::size_t>(sampleRate) / 1000U;
    if (first >= sound.size()) {
        return {};
    }
    return sound.subspan(first, std::min(count, sound.size() - first));
}

// Half a quarter tone: wide enough for a slightly detuned sample, far from the next semitone.
double searchWidth(int note) {
    // At 440 Hz this is about 6.4 Hz, while the next semitone is some 26 Hz away.
    return frequencyOfNote(note) * 0.0145;
}

} // namespace

// The settings must be those the sound was played with, since the windows are placed by its step
// and hold times. Each note may be given only once: a repeat would count as a further arpeggio
// step and shift all that follows.
std::string checkChordSound(std::span<const float> sound, int sampleRate, int startMs,
                            std::vector<int> midiNotes, const SoundSettings& settings) {
    // The arpeggio rises from the lowest note, and the binary search and the range of semitones
    // below need the order too.
    std::sort(midiNotes.begin(), midiNotes.end());
    std::ostringstream findings;
    int stepStartMs = startMs;
    for (const int note : midiNotes) {
        const auto samples = stretch(sound, sampleRate, stepStartMs + AttackMs,
                                     settings.arpeggioStepMs - AttackMs - BeforeNextMs);
        const auto peaks =
            Spectrum(samples, sampleRate).strongPeaks(LowestPeakHz, HighestPeakHz, StrongPeakDb);
        if (peaks.empty()) {
            findings << "step at " << stepStartMs << " ms: silent\n";
        } else if (nearestNote(peaks.front()) != note) {
            findings << "step at " << stepStartMs << " ms: lowest strong peak " << peaks.front()
                     << " Hz (note " << nearestNote(peaks.front()) << "), expected note " << note
                     << "\n";
        }
        stepStartMs += settings.arpeggioStepMs;
    }
    // Without notes there is no chord, and front() and back() below need at least one.
    if (midiNotes.empty()) {
        return findings.str();
    }
    // After the loop stepStartMs is where the chord begins. The window skips three attack times,
    // 90 ms: a hold of 300 ms leaves 210 ms, a long one is cut to 1000.
    const Spectrum chord(stretch(sound, sampleRate, stepStartMs + AttackMs * 3,
                                 std::min(ChordWindowMs, settings.chordHoldMs - AttackMs * 3)),
                         sampleRate);
    double loudest = -1e300;
    for (const int note : midiNotes) {
        loudest = std::max(loudest, chord.levelNear(frequencyOfNote(note), searchWidth(note)));
    }
    // Levels count relative to the loudest chord tone, so the playing volume does not matter. With
    // that at -10 dB, a chord tone below -22 dB is reported as too weak and another semitone above
    // -30 dB as too strong. Semitones outside the chord's lowest and highest notes are not looked
    // at.
    for (int note = midiNotes.front(); note <= midiNotes.back(); ++note) {
        const double level = chord.levelNear(frequencyOfNote(note), searchWidth(note));
        const bool chordTone = std::binary_search(midiNotes.begin(), midiNotes.end(), note);
        if (chordTone && level < loudest - ChordToneSpreadDb) {
            findings << "chord tone " << note << " at " << level - loudest << " dB\n";
        } else if (!chordTone && level > loudest - OtherSemitoneGapDb) {
            findings << "semitone " << note << " outside the chord at " << level - loudest
                     << " dB\n";
        }
    }
    return findings.str();
}

} // namespace klanglupe::sound

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/chordplayer.h"

#include <fluidsynth.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace klanglupe::sound {

// A piano on FluidSynth: the synth with General MIDI program 0 from the given soundfont and a
// sequencer that runs on the synth's own sample clock, so that notes start on the sample the
// schedule says, whoever pulls the samples (an audio driver or offline rendering). The live
// player and the offline renderer share it.
class FluidChordSynth {
public:
    // onDone is called on the thread that renders, with the chord's number, once the last queued
    // chord has faded (never for a chord that a later queueChord() or silence() has replaced).
    using DoneFunction = std::function<void(std::uintptr_t chord)>;
    // A chord cut off by the next fades out over this long first: cut at once, it clicks.
    static constexpr int CutFadeMs = 5;

    FluidChordSynth(const std::string& soundfontPath, double sampleRate,
                    const SoundSettings& settings, DoneFunction onDone = {},
                    int cutFadeMs = CutFadeMs);
    ~FluidChordSynth();
    FluidChordSynth(const FluidChordSynth&) = delete;
    FluidChordSynth& operator=(const FluidChordSynth&) = delete;

    // Empty when the piano is ready; otherwise one sentence saying why there is no sound.
    [[nodiscard]] const std::string& failure() const { return failure_; }

    // The settings the audio drivers are created from, and the synth they pull samples from.
    [[nodiscard]] fluid_settings_t* fluidSettings() const { return settings_; }
    [[nodiscard]] fluid_synth_t* synth() const { return synth_; }

    // Plays the piano of another soundfont from now on, cutting what sounds; false (and failure()
    // says why) when it has none. Call it while nothing renders.
    bool loadSoundfont(const std::string& path);
    void setSettings(const SoundSettings& settings);
    // Cuts every sounding note at once and drops every queued event. Call it while nothing
    // renders.
    void silence();
    // Replaces whatever sounds by a chord and returns the time in ms from now until it has
    // faded, when onDone follows; 0 when nothing sounds and there is nothing to play. A chord
    // still sounding is first faded out over the cut fade, in the rendered samples, and the new
    // one starts on the first sample after it; no notes queue silence after the fade (a stop
    // without a click). An output that has already faded the first fadedFrames frames of the cut
    // itself (samples rendered but not yet heard) passes them, and the fade goes on from there.
    // Call it while nothing renders.
    int queueChord(std::span<const int> midiNotes, PlayStyle style, int fadedFrames = 0);
    [[nodiscard]] bool hasSoundingNotes() const;

    // The cut fade's length, and the gain of its frame (0 = its first); 0 from the last on.
    [[nodiscard]] int cutFadeFrames() const { return cutFadeFrames_; }
    [[nodiscard]] float cutFadeGain(int frame) const;

    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    // The number of the chord queued last; silence() counts as one.
    [[nodiscard]] std::uintptr_t currentChord() const { return chordNumber_; }

    // Renders the next frames, interleaved left and right, for an output of its own. False when
    // the piano is not ready or FluidSynth fails; the buffer then holds silence.
    bool renderInterleaved(float* frames, int frameCount);
    // The same into a left and a right channel of their own.
    bool renderPlanar(float* left, float* right, int frameCount);

private:
    struct PendingChord {
        std::vector<int> notes;
        PlayStyle style = PlayStyle::ArpeggioThenChord;
    };

    // Renders frameCount frames to left and right, every step-th float, through the cut fade.
    bool render(float* left, float* right, int step, int frameCount);
    // Queues a chord on the sequencer from the current sample on; the number is already taken.
    int startChord(const PendingChord& chord);
    static void doneEvent(unsigned int time, fluid_event_t* event, fluid_sequencer_t* sequencer,
                          void* data);

    SoundSettings soundSettings_;
    DoneFunction onDone_;
    std::string failure_;
    int sampleRate_ = 0;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_sequencer_t* sequencer_ = nullptr;
    fluid_seq_id_t synthClient_ = -1;
    fluid_seq_id_t doneClient_ = -1;
    bool ready_ = false; // everything but the soundfont is there
    int font_ = FLUID_FAILED;
    // Counts the queued chords; a done event carries its chord's number, so that the done event
    // of a replaced chord, already taken from the queue as it is replaced, says nothing.
    std::atomic<std::uintptr_t> chordNumber_{0};

    // The cut: while a fade runs, the chord to start once it has ended.
    int cutFadeFrames_ = 0;
    std::optional<PendingChord> pending_;
    int fadedFrames_ = 0;
    // FluidSynth renders in blocks and starts queued notes only at a block's start; the rest
    // of a block begun before the fade ended still holds the old chord, and is muted.
    int blockFrames_ = 64;
    std::uint64_t renderedFrames_ = 0;
};

} // namespace klanglupe::sound

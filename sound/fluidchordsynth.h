#pragma once

#include "sound/chordplayer.h"

#include <fluidsynth.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <span>
#include <string>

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
    FluidChordSynth(const std::string& soundfontPath, double sampleRate,
                    const SoundSettings& settings, DoneFunction onDone = {});
    ~FluidChordSynth();
    FluidChordSynth(const FluidChordSynth&) = delete;
    FluidChordSynth& operator=(const FluidChordSynth&) = delete;

    // Empty when the piano is ready; otherwise one sentence saying why there is no sound.
    [[nodiscard]] const std::string& failure() const { return failure_; }

    // The settings the audio drivers are created from, and the synth they pull samples from.
    [[nodiscard]] fluid_settings_t* fluidSettings() const { return settings_; }
    [[nodiscard]] fluid_synth_t* synth() const { return synth_; }

    void setSettings(const SoundSettings& settings);
    // Cuts every sounding note and drops every queued event. Call it while nothing renders.
    void silence();
    // Queues a chord from the current sample on (after silence()) and returns the time in ms
    // from now until it has faded, when onDone follows; 0 when there is nothing to play.
    int queueChord(std::span<const int> midiNotes, PlayStyle style);

    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    // The number of the chord queued last; silence() counts as one.
    [[nodiscard]] std::uintptr_t currentChord() const { return chordNumber_; }

    // Renders the next frames, interleaved left and right, for an output of its own. False when
    // the piano is not ready or FluidSynth fails; the buffer then holds silence.
    bool renderInterleaved(float* frames, int frameCount);

private:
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
    // Counts the queued chords; a done event carries its chord's number, so that the done event
    // of a replaced chord, already taken from the queue as it is replaced, says nothing.
    std::atomic<std::uintptr_t> chordNumber_{0};
};

} // namespace klanglupe::sound

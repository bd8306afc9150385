// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/fluidchordsynth.h"

#include "sound/chordschedule.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace klanglupe::sound {

namespace {

constexpr int PianoChannel = 0;
constexpr int PianoProgram = 0;
constexpr short NoteVelocity = 100;
// The gain at full volume; four notes at this velocity stay below full scale.
constexpr double FullVolumeGain = 0.6;
// Added to the release time in timecents (1200 per octave of time).
constexpr float ReleaseOffsetTimecents = -1200.0F;
// After a stop's fade: long enough for an output's buffer to play the fade out before it closes.
constexpr int StopTailMs = 200;

} // namespace

FluidChordSynth::FluidChordSynth(const std::string& soundfontPath, double sampleRate,
                                 const SoundSettings& settings, DoneFunction onDone, int cutFadeMs)
    : soundSettings_(clampedSettings(settings)), onDone_(std::move(onDone)) {
    settings_ = new_fluid_settings();
    if (settings_ == nullptr) {
        failure_ = "Kein Ton: FluidSynth lässt sich nicht einrichten.";
        return;
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
    // A dry piano: no effects to compute and nothing that smears the chord's tones.
    fluid_settings_setint(settings_, "synth.reverb.active", 0);
    fluid_settings_setint(settings_, "synth.chorus.active", 0);
    // Reads only the piano's samples from the soundfont, not all of its instruments.
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 1);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        failure_ = "Kein Ton: der Synthesizer lässt sich nicht starten.";
        return;
    }
    double rate = 0.0;
    fluid_settings_getnum(settings_, "synth.sample-rate", &rate);
    sampleRate_ = static_cast<int>(rate);
    cutFadeFrames_ = std::max(0, cutFadeMs) * sampleRate_ / 1000;
    blockFrames_ = std::max(1, fluid_synth_get_internal_bufsize(synth_));
    // Dampers that fall twice as fast as the soundfont's own release: each key of the arpeggio
    // has faded when the next one has sounded for a moment, so the keys stay apart.
    fluid_synth_set_gen(synth_, PianoChannel, GEN_VOLENVRELEASE, ReleaseOffsetTimecents);
    sequencer_ = new_fluid_sequencer2(0);
    if (sequencer_ == nullptr) {
        failure_ = "Kein Ton: der Sequenzer lässt sich nicht starten.";
        return;
    }
    synthClient_ = fluid_sequencer_register_fluidsynth(sequencer_, synth_);
    doneClient_ = fluid_sequencer_register_client(sequencer_, "klanglupe-done", &doneEvent, this);
    if (synthClient_ == FLUID_FAILED || doneClient_ == FLUID_FAILED) {
        failure_ = "Kein Ton: der Sequenzer lässt sich nicht starten.";
        return;
    }
    ready_ = true;
    loadSoundfont(soundfontPath);
    setSettings(soundSettings_);
}

FluidChordSynth::~FluidChordSynth() {
    if (sequencer_ != nullptr) {
        delete_fluid_sequencer(sequencer_);
    }
    if (synth_ != nullptr) {
        delete_fluid_synth(synth_);
    }
    if (settings_ != nullptr) {
        delete_fluid_settings(settings_);
    }
}

bool FluidChordSynth::loadSoundfont(const std::string& path) {
    if (!ready_) {
        return false;
    }
    silence();
    if (font_ != FLUID_FAILED) {
        fluid_synth_sfunload(synth_, font_, 1);
    }
    font_ = fluid_synth_sfload(synth_, path.c_str(), 1);
    if (font_ == FLUID_FAILED ||
        fluid_synth_program_select(synth_, PianoChannel, font_, 0, PianoProgram) != FLUID_OK) {
        failure_ = "Kein Ton: die Klangdatei " + path +
                   " fehlt oder enthält kein Klavier (Paket timgm6mb-soundfont).";
        return false;
    }
    failure_.clear();
    return true;
}

void FluidChordSynth::setSettings(const SoundSettings& settings) {
    soundSettings_ = clampedSettings(settings);
    if (synth_ != nullptr) {
        fluid_synth_set_gain(
            synth_, static_cast<float>(FullVolumeGain * soundSettings_.volumePercent / 100.0));
    }
}

void FluidChordSynth::silence() {
    if (!ready_) {
        return;
    }
    ++chordNumber_;
    pending_.reset();
    fadedFrames_ = 0;
    fluid_sequencer_remove_events(sequencer_, -1, -1, -1);
    fluid_synth_all_sounds_off(synth_, PianoChannel);
}

bool FluidChordSynth::hasSoundingNotes() const {
    return synth_ != nullptr && fluid_synth_get_active_voice_count(synth_) > 0;
}

float FluidChordSynth::cutFadeGain(int frame) const {
    if (frame >= cutFadeFrames_ - 1) {
        return 0.0F;
    }
    return 1.0F - static_cast<float>(frame + 1) / static_cast<float>(cutFadeFrames_);
}

int FluidChordSynth::queueChord(std::span<const int> midiNotes, PlayStyle style, int fadedFrames) {
    if (!failure_.empty()) {
        return 0;
    }
    PendingChord chord{{midiNotes.begin(), midiNotes.end()}, style};
    const ChordSchedule schedule = scheduleChord(chord.notes, style, soundSettings_);
    const bool sounding = hasSoundingNotes();
    if (!sounding && schedule.events.empty()) {
        return 0;
    }
    // The notes the old chord has still to play, and its end, which would now say nothing.
    fluid_sequencer_remove_events(sequencer_, -1, -1, -1);
    ++chordNumber_;
    if (!sounding || cutFadeFrames_ == 0) {
        pending_.reset();
        fluid_synth_all_sounds_off(synth_, PianoChannel);
        return startChord(chord);
    }
    // A fade under way goes on where it is.
    if (!pending_) {
        fadedFrames_ = std::clamp(fadedFrames, 0, cutFadeFrames_);
    }
    pending_ = std::move(chord);
    const int fadeMs = (cutFadeFrames_ - fadedFrames_ + blockFrames_) * 1000 / sampleRate_ + 1;
    return fadeMs + (schedule.events.empty() ? StopTailMs : schedule.endMs + ReleaseTailMs);
}

int FluidChordSynth::startChord(const PendingChord& chord) {
    const ChordSchedule schedule = scheduleChord(chord.notes, chord.style, soundSettings_);
    const unsigned int start = fluid_sequencer_get_tick(sequencer_);
    fluid_event_t* event = new_fluid_event();
    fluid_event_set_source(event, -1);
    fluid_event_set_dest(event, synthClient_);
    for (const NoteEvent& note : schedule.events) {
        if (note.on) {
            fluid_event_noteon(event, PianoChannel, static_cast<short>(note.note), NoteVelocity);
        } else {
            fluid_event_noteoff(event, PianoChannel, static_cast<short>(note.note));
        }
        fluid_sequencer_send_at(sequencer_, event, start + static_cast<unsigned int>(note.timeMs),
                                1);
    }
    // A stop has nothing to play: its end follows once the fade has been heard.
    const int fadedMs = schedule.events.empty() ? StopTailMs : schedule.endMs + ReleaseTailMs;
    fluid_event_set_dest(event, doneClient_);
    // The chord's number travels as the timer's data: it is compared, never dereferenced.
    fluid_event_timer(event, reinterpret_cast<void*>(chordNumber_.load()));
    fluid_sequencer_send_at(sequencer_, event, start + static_cast<unsigned int>(fadedMs), 1);
    delete_fluid_event(event);
    return fadedMs;
}

bool FluidChordSynth::renderInterleaved(float* frames, int frameCount) {
    return render(frames, frames + 1, 2, frameCount);
}

bool FluidChordSynth::renderPlanar(float* left, float* right, int frameCount) {
    return render(left, right, 1, frameCount);
}

bool FluidChordSynth::render(float* left, float* right, int step, int frameCount) {
    bool rendered = failure_.empty();
    int done = 0;
    while (done < frameCount) {
        int count = frameCount - done;
        bool fading = false;
        bool muted = !rendered;
        if (pending_ && fadedFrames_ < cutFadeFrames_) {
            count = std::min(count, cutFadeFrames_ - fadedFrames_);
            fading = true;
        } else if (pending_) {
            const auto intoBlock =
                static_cast<int>(renderedFrames_ % static_cast<std::uint64_t>(blockFrames_));
            if (intoBlock == 0) {
                // The fade has ended on a block's start: the next block holds only the new chord.
                fluid_synth_all_sounds_off(synth_, PianoChannel);
                const PendingChord chord = std::move(*pending_);
                pending_.reset();
                fadedFrames_ = 0;
                startChord(chord);
                continue;
            }
            count = std::min(count, blockFrames_ - intoBlock);
            muted = true;
        }
        float* l = left + static_cast<std::ptrdiff_t>(done) * step;
        float* r = right + static_cast<std::ptrdiff_t>(done) * step;
        if (rendered &&
            fluid_synth_write_float(synth_, count, l, 0, step, r, 0, step) != FLUID_OK) {
            rendered = false;
            muted = true;
        }
        for (int k = 0; k < count && (fading || muted); ++k) {
            const auto at = static_cast<std::ptrdiff_t>(k) * step;
            const float gain = muted ? 0.0F : cutFadeGain(fadedFrames_ + k);
            l[at] = muted ? 0.0F : l[at] * gain;
            r[at] = muted ? 0.0F : r[at] * gain;
        }
        if (fading) {
            fadedFrames_ += count;
        }
        renderedFrames_ += static_cast<std::uint64_t>(count);
        done += count;
    }
    return rendered;
}

void FluidChordSynth::doneEvent(unsigned int, fluid_event_t* event, fluid_sequencer_t*,
                                void* data) {
    // The sequencer also calls in when it unregisters the client, as it is deleted; by then
    // the owner of onDone may be half gone.
    if (fluid_event_get_type(event) != FLUID_SEQ_TIMER) {
        return;
    }
    const auto* self = static_cast<FluidChordSynth*>(data);
    const auto chord = reinterpret_cast<std::uintptr_t>(fluid_event_get_data(event));
    if (chord == self->chordNumber_ && self->onDone_) {
        self->onDone_(chord);
    }
}

} // namespace klanglupe::sound

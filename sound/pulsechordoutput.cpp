// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/pulsechordoutput.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <thread>
#include <utility>

namespace klanglupe::sound {

namespace {

// Plays the synth through a PulseAudio stream whose callbacks run on the mainloop's thread, with
// the mainloop lock guarding the state both threads touch. connect() builds mainloop, context and
// stream in that order; disconnect() takes them down in reverse. While playing, dataWanted()
// renders what the server asks for and keeps a copy in a ring, from which startChord() rewrites
// the unplayed tail. Frame numbers counted from the stream's start tie the ring, the play time and
// the write offsets together.
constexpr int Channels = 2;
// PulseAudio counts in bytes, the synth in frames; with 4-byte floats a frame is 8 bytes.
constexpr std::size_t FrameBytes = Channels * sizeof(float);
// Written, kept for fading: far more than the stream ever holds unplayed.
constexpr std::size_t RingFrames = 32768;
// Between the frame the server plays when a chord is asked for and the first one a write may
// still replace: the time a message takes to the server, and the server's own step.
constexpr int ReplaceMarginMs = 15;

// A state still on its way to ready has not ended; unconnected, failed and terminated have.
bool hasEnded(pa_context_state_t state) {
    return !PA_CONTEXT_IS_GOOD(state);
}

bool hasEnded(pa_stream_state_t state) {
    return !PA_STREAM_IS_GOOD(state);
}

// Gives up the caller's reference only; the operation itself still runs. A call that failed
// returned null.
void forget(pa_operation* operation) {
    if (operation != nullptr) {
        pa_operation_unref(operation);
    }
}

} // namespace

PulseChordOutput::PulseChordOutput(FluidChordSynth& synth, std::function<void()> lost,
                                   std::function<void()> stalled)
    : synth_(synth), lost_(std::move(lost)), stalled_(std::move(stalled)) {}

PulseChordOutput::~PulseChordOutput() {
    disconnect();
}

// The callbacks clear ready_ on the mainloop thread, hence the lock, which exists only while there
// is a mainloop.
bool PulseChordOutput::isReady() const {
    if (mainloop_ == nullptr) {
        return false;
    }
    pa_threaded_mainloop_lock(mainloop_);
    const bool ready = ready_;
    pa_threaded_mainloop_unlock(mainloop_);
    return ready;
}

PulseChordOutput::Connection PulseChordOutput::connect(std::chrono::milliseconds timeout) {
    if (isReady()) {
        return Connection::Ready;
    }
    // A lost connection clears ready_ but leaves its objects behind; they are released here before
    // the pointers are reused.
    disconnect();
    mainloop_ = pa_threaded_mainloop_new();
    if (mainloop_ == nullptr) {
        return Connection::NoServer;
    }
    context_ = pa_context_new(pa_threaded_mainloop_get_api(mainloop_), "KLANGLUPE");
    if (context_ == nullptr) {
        disconnect();
        return Connection::NoServer;
    }
    pa_context_set_state_callback(context_, &contextChanged, this);
    // Never a server started for us: without one the tool stays silent and says so.
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0 ||
        pa_threaded_mainloop_start(mainloop_) < 0) {
        disconnect();
        return Connection::NoServer;
    }
    pa_threaded_mainloop_lock(mainloop_);
    // Looked at every millisecond rather than woken by a timer of the mainloop's: a timer
    // given up still ends the mainloop's next wait, which would wake it once while silent.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Sleeps with the lock released so that the mainloop thread can work. Both waits share one
    // deadline: with a timeout of 500 ms, a context ready after 200 ms leaves 300 ms for the
    // stream.
    const auto waitUntil = [&](const std::function<bool()>& settled) {
        while (!settled() && std::chrono::steady_clock::now() < deadline) {
            pa_threaded_mainloop_unlock(mainloop_);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            pa_threaded_mainloop_lock(mainloop_);
        }
        return settled();
    };
    waitUntil([this] {
        const pa_context_state_t state = pa_context_get_state(context_);
        // An ended state settles the wait too, so a refusal does not use up the timeout.
        return state == PA_CONTEXT_READY || hasEnded(state);
    });
    if (pa_context_get_state(context_) == PA_CONTEXT_READY) {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<uint32_t>(synth_.sampleRate()),
                                    Channels};
        stream_ = pa_stream_new(context_, "Akkord", &format, nullptr);
        // A new stream counts its positions from zero, so the frame count starts over with it.
        framesWritten_ = 0;
        hasStalled_ = false;
        written_.assign(RingFrames * Channels, 0.0F);
    }
    if (stream_ != nullptr) {
        pa_stream_set_state_callback(stream_, &streamChanged, this);
        pa_stream_set_write_callback(stream_, &dataWanted, this);
        // Divided down to whole frames before the bytes are multiplied in: at 48000 Hz, 4800
        // frames or 38400 bytes.
        const auto bufferBytes = static_cast<uint32_t>(
            static_cast<std::size_t>(synth_.sampleRate()) * BufferMs / 1000 * FrameBytes);
        // The whole latency is the buffer asked for; the server picks how often it asks for more.
        const pa_buffer_attr buffer{static_cast<uint32_t>(-1), bufferBytes,
                                    static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                                    static_cast<uint32_t>(-1)};
        if (pa_stream_connect_playback(stream_, nullptr, &buffer,
                                       static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY |
                                                                      PA_STREAM_START_CORKED |
                                                                      PA_STREAM_INTERPOLATE_TIMING),
                                       nullptr, nullptr) == 0) {
            waitUntil([this] {
                const pa_stream_state_t state = pa_stream_get_state(stream_);
                return state == PA_STREAM_READY || hasEnded(state);
            });
        }
        // Set only now, so a stream or context that ends while connecting is told by the return
        // value and not through lost_.
        ready_ = pa_stream_get_state(stream_) == PA_STREAM_READY;
    }
    const bool ready = ready_;
    // Failing with time left means the server refused; failing at the deadline, that it did not
    // answer.
    const bool answered = std::chrono::steady_clock::now() < deadline;
    pa_threaded_mainloop_unlock(mainloop_);
    if (!ready) {
        disconnect();
        return answered ? Connection::NoServer : Connection::NoAnswer;
    }
    return Connection::Ready;
}

// At 48000 Hz with 2 s played, frame is 96000 + 720 = 96720; with 100000 frames written, the last
// 3280 can be replaced. If the result lies past the end, it is clamped to the end and nothing is
// replaced.
std::uint64_t PulseChordOutput::firstReplaceableFrame() const {
    pa_usec_t played = 0;
    if (pa_stream_get_time(stream_, &played) < 0) {
        return framesWritten_;
    }
    const std::uint64_t rate = static_cast<std::uint64_t>(synth_.sampleRate());
    const std::uint64_t frame = played * rate / 1000000U + rate * ReplaceMarginMs / 1000U;
    // The min keeps the unsigned subtraction from wrapping while less than a full ring has been
    // written.
    const std::uint64_t oldestKept =
        framesWritten_ - std::min<std::uint64_t>(framesWritten_, RingFrames);
    return std::clamp(frame, oldestKept, framesWritten_);
}

// A frame's slot follows from its number alone (frame 32770 lies in slot 2), so startChord() can
// overwrite earlier frames in place.
void PulseChordOutput::keepWritten(const float* frames, std::uint64_t from, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = static_cast<std::size_t>((from + i) % RingFrames) * Channels;
        written_[at] = frames[i * Channels];
        written_[at + 1] = frames[i * Channels + 1];
    }
}

// Holds the lock throughout, so dataWanted() can neither render nor move framesWritten_ between
// the steps. Without a ready stream, queue is not run and the result is 0.
int PulseChordOutput::startChord(const std::function<int(int fadedFrames)>& queue) {
    if (mainloop_ == nullptr) {
        return 0;
    }
    pa_threaded_mainloop_lock(mainloop_);
    int lengthMs = 0;
    if (ready_) {
        const std::uint64_t from = firstReplaceableFrame();
        const auto replaced = static_cast<std::size_t>(framesWritten_ - from);
        std::vector<float> frames(replaced * Channels);
        int faded = 0;
        if (synth_.hasSoundingNotes()) {
            // The old sound as written, faded from the first frame not yet heard.
            faded = static_cast<int>(
                std::min(replaced, static_cast<std::size_t>(synth_.cutFadeFrames())));
            for (int k = 0; k < faded; ++k) {
                const std::size_t at =
                    static_cast<std::size_t>((from + static_cast<std::uint64_t>(k)) % RingFrames) *
                    Channels;
                const float gain = synth_.cutFadeGain(k);
                frames[static_cast<std::size_t>(k) * Channels] = written_[at] * gain;
                frames[static_cast<std::size_t>(k) * Channels + 1] = written_[at + 1] * gain;
            }
        }
        // Comes after the check for sounding notes and before rendering, since it changes what the
        // synth plays next.
        lengthMs = queue(faded);
        if (replaced > static_cast<std::size_t>(faded)) {
            synth_.renderInterleaved(frames.data() + static_cast<std::size_t>(faded) * Channels,
                                     static_cast<int>(replaced) - faded);
        }
        if (replaced > 0) {
            // The ring must match the stream again, or a chord following soon would fade out sound
            // that has been replaced. framesWritten_ stays as it is, because from + replaced
            // equals it.
            keepWritten(frames.data(), from, replaced);
            // Ends where the stream's writing stood, which goes on from there.
            pa_stream_write(stream_, frames.data(), replaced * FrameBytes, nullptr,
                            static_cast<int64_t>(from * FrameBytes), PA_SEEK_ABSOLUTE);
        }
        forget(pa_stream_cork(stream_, 0, nullptr, nullptr));
        playing_ = true;
        // Time spent corked must not count as a stall.
        lastAsked_ = std::chrono::steady_clock::now();
    }
    pa_threaded_mainloop_unlock(mainloop_);
    return lengthMs;
}

// whileHeld runs even without a connection, when no callback can be rendering.
void PulseChordOutput::pause(const std::function<void()>& whileHeld) {
    if (mainloop_ == nullptr) {
        whileHeld();
        return;
    }
    pa_threaded_mainloop_lock(mainloop_);
    whileHeld();
    if (ready_) {
        forget(pa_stream_cork(stream_, 1, nullptr, nullptr));
    }
    playing_ = false;
    pa_threaded_mainloop_unlock(mainloop_);
}

// Does nothing when already disconnected. It stops the mainloop's thread, so it must not be called
// on that thread, which rules out the lost and stalled callbacks.
void PulseChordOutput::disconnect() {
    if (mainloop_ == nullptr) {
        return;
    }
    pa_threaded_mainloop_lock(mainloop_);
    ready_ = false;
    if (stream_ != nullptr) {
        // Callbacks go first, so that a deliberate disconnect is not reported as a lost server.
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_ != nullptr) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
    // Released before stopping: the stop joins the mainloop thread, which may need the lock to
    // finish.
    pa_threaded_mainloop_unlock(mainloop_);
    // Ends the mainloop's thread; it waits only for that thread, never for the server.
    pa_threaded_mainloop_stop(mainloop_);
    pa_threaded_mainloop_free(mainloop_);
    mainloop_ = nullptr;
}

void PulseChordOutput::contextChanged(pa_context* context, void* self) {
    auto* output = static_cast<PulseChordOutput*>(self);
    // The exchange clears ready_ as it tests it, so when context and stream both end, lost_ is
    // called once.
    if (hasEnded(pa_context_get_state(context)) && std::exchange(output->ready_, false) &&
        output->lost_) {
        output->lost_();
    }
}

void PulseChordOutput::streamChanged(pa_stream* stream, void* self) {
    auto* output = static_cast<PulseChordOutput*>(self);
    if (hasEnded(pa_stream_get_state(stream)) && std::exchange(output->ready_, false) &&
        output->lost_) {
        output->lost_();
    }
}

void PulseChordOutput::dataWanted(pa_stream* stream, std::size_t bytes, void* self) {
    auto* output = static_cast<PulseChordOutput*>(self);
    const auto now = std::chrono::steady_clock::now();
    // A request 2600 ms after the last one counts as a stall, one after 1000 ms does not. The flag
    // holds until connect() makes a new stream, so a stall is reported once per stream.
    if (output->playing_ && now - output->lastAsked_ > std::chrono::milliseconds(StallMs) &&
        !output->hasStalled_) {
        output->hasStalled_ = true;
        if (output->stalled_) {
            output->stalled_();
        }
    }
    output->lastAsked_ = now;
    void* data = nullptr;
    // Goes in as the bytes wanted and comes back as the bytes the buffer offers, which may be
    // fewer.
    std::size_t size = bytes;
    // Also while connecting: the server's first request comes then, and it asks only once.
    if (pa_stream_begin_write(stream, &data, &size) < 0 || data == nullptr) {
        return;
    }
    const std::size_t frames = size / FrameBytes;
    if (frames == 0) {
        // A buffer that was begun has to be written or cancelled.
        pa_stream_cancel_write(stream);
        return;
    }
    if (output->hasStalled_) {
        // Silent until the stream is replaced: the chord plays again, whole, on the fresh one.
        std::fill_n(static_cast<float*>(data), frames * Channels, 0.0F);
    } else {
        // If rendering fails the buffer holds silence, which is written all the same, so the
        // stream stays fed.
        output->synth_.renderInterleaved(static_cast<float*>(data), static_cast<int>(frames));
    }
    // Copied before the write hands the buffer back, and before framesWritten_ moves on, as it
    // numbers the first of these frames.
    output->keepWritten(static_cast<const float*>(data), output->framesWritten_, frames);
    output->framesWritten_ += frames;
    pa_stream_write(stream, data, frames * FrameBytes, nullptr, 0, PA_SEEK_RELATIVE);
    // What is heard, for the next chord: asked for as data is, so never while corked.
    forget(pa_stream_update_timing_info(stream, nullptr, nullptr));
}

} // namespace klanglupe::sound

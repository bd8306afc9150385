// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/fluidchordsynth.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace klanglupe::sound {

// A PulseAudio (or PipeWire) stream that the piano renders into on the stream's own mainloop
// thread. Once connected it stays connected and is corked while silent: a corked stream wakes
// nobody. A new chord is written over what the stream holds but has not yet played, from a
// moment just ahead of what is being heard: that part of the old sound, kept here as it was
// written, is faded out there, and the new chord follows, so a chord cut off never clicks and
// the new one still starts at once.
// Nothing here waits for the server except connect(), which waits at most its timeout, so a
// server that is stopped or slow to take data never holds up the caller for longer. Meant for
// one calling thread.
class PulseChordOutput {
public:
    enum class Connection { Ready, NoServer, NoAnswer };

    // The stream's buffer: long enough that a busy machine's scheduling delays do not empty it
    // (at 25 ms a loaded machine left gaps of 5 to 20 ms, at 40 and 50 ms one chord in six had
    // one; at 100 ms none). It does not delay a new chord: that drops what the stream holds and
    // starts at once.
    static constexpr int BufferMs = 100;

    // A stream the server has not asked for data for this long while it plays has stalled
    // (the server was stopped): the null sink nobody records asks about once a second.
    static constexpr int StallMs = 2500;

    // lost is called on the mainloop thread when the server goes away after connecting; stalled
    // when the server asks for data again after a stall, which leaves the stream with gaps at the
    // start of its next chord (a fresh stream has none).
    PulseChordOutput(FluidChordSynth& synth, std::function<void()> lost,
                     std::function<void()> stalled);
    ~PulseChordOutput();
    PulseChordOutput(const PulseChordOutput&) = delete;
    PulseChordOutput& operator=(const PulseChordOutput&) = delete;

    // Connects unless the stream is ready; waits at most timeout for the server.
    Connection connect(std::chrono::milliseconds timeout);
    [[nodiscard]] bool isReady() const;
    // With the renderer held off: fades out what the stream still holds from just ahead of
    // what is heard, runs queue (which queues the chord on the synth, told how many frames of the
    // cut fade are done, and returns its length in ms), writes the chord over the rest and
    // starts the stream. Returns what queue returned.
    int startChord(const std::function<int(int fadedFrames)>& queue);
    // Corks the stream (the chord has been rendered to its end, or is cut), after running
    // whileHeld with the renderer held off (at once when not connected).
    void pause(const std::function<void()>& whileHeld);
    void disconnect();

private:
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    static void dataWanted(pa_stream* stream, std::size_t bytes, void* self);
    // The first frame a write may still replace: what the server plays now, and a margin for the
    // way there; the end of what was written when that is not known.
    [[nodiscard]] std::uint64_t firstReplaceableFrame() const;
    void keepWritten(const float* frames, std::uint64_t from, std::size_t count);

    FluidChordSynth& synth_;
    std::function<void()> lost_;
    std::function<void()> stalled_;
    pa_threaded_mainloop* mainloop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    // Set and read on the mainloop thread, or with its lock held.
    bool ready_ = false;
    bool playing_ = false; // uncorked
    bool hasStalled_ = false;
    std::chrono::steady_clock::time_point lastAsked_;
    // What was written, by frame from the stream's start: the last RingFrames of it, so that
    // the part not yet played can be faded out.
    std::uint64_t framesWritten_ = 0;
    std::vector<float> written_;
};

} // namespace klanglupe::sound

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi/mididecoder.h"
#include "midi/midiinput.h"

#include <cstdint>
#include <string>

namespace klanglupe::midi {

// Raw MIDI bytes read from a path: a named pipe (FIFO), a file or a raw MIDI device. Meant for
// tests and debugging: a test or a user writes note messages into a pipe and the tool answers.
//
// End of input: a pipe reports its end for as long as no writer has it open, which would make the
// watcher fire without pause. The source therefore keeps a writer end of a named pipe open itself,
// so writers may come and go and the pipe never ends. A file or a device does end; then
// readAvailable says so and the watcher must stop watching. Each read takes at most a bounded
// slice, so that a device without end (/dev/zero) or a huge file never holds up the event loop.
// A source whose bytes hold no MIDI message at all says so as its reason, and is read on.
class RawMidiInput final : public MidiInput {
public:
    explicit RawMidiInput(std::string path);
    ~RawMidiInput() override;
    RawMidiInput(const RawMidiInput&) = delete;
    RawMidiInput& operator=(const RawMidiInput&) = delete;

    [[nodiscard]] int descriptor() const override { return descriptor_; }
    [[nodiscard]] ReadResult
    readAvailable(const std::function<void(const NoteEvent&)>& onNote) override;
    [[nodiscard]] std::vector<std::string> inputNames() const override;
    [[nodiscard]] std::string unavailableReason() const override;

private:
    void fail(const std::string& why);

    std::string path_;
    int descriptor_ = -1;
    int ownWriter_ = -1; // the pipe's own writer end, so that it never reaches its end
    bool ended_ = false;
    std::string reason_;
    std::uint64_t bytesRead_ = 0;
    bool sawStatus_ = false; // a status byte among them: MIDI, not just bytes
    MidiDecoder decoder_;
};

} // namespace klanglupe::midi

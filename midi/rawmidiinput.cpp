// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/rawmidiinput.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::midi {

namespace {

// One read's worth, and the most one call reads: 16 KiB of note messages decode in well under a
// millisecond, so an endless input (a device of zeros, a 200 MB file) leaves the event loop free
// between slices.
constexpr std::size_t ReadChunk = 4096;
constexpr std::size_t SliceBytes = 16384;
// A MIDI stream has a status byte within its first three bytes (two stray data bytes when joined
// in the middle of a message); this many bytes without one are no MIDI.
constexpr std::uint64_t NoMidiAfterBytes = 256;

// Why a path could not be opened, in the words of the tool.
std::string openErrorText(int error) {
    switch (error) {
    case ENOENT:
        return "gibt es nicht";
    case EACCES:
    case EPERM:
        return "darf nicht gelesen werden";
    case EISDIR:
        return "ist ein Ordner";
    default:
        return "lässt sich nicht öffnen (Fehlernummer " + std::to_string(error) + ")";
    }
}

} // namespace

RawMidiInput::RawMidiInput(std::string path) : path_(std::move(path)) {
    descriptor_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor_ < 0) {
        fail(openErrorText(errno));
        return;
    }
    struct stat status {};
    if (::fstat(descriptor_, &status) != 0) {
        fail(openErrorText(errno));
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        fail(openErrorText(EISDIR));
        return;
    }
    if (S_ISFIFO(status.st_mode)) {
        // With the read end open, a non-blocking open for writing succeeds at once.
        ownWriter_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (ownWriter_ < 0) {
            fail(openErrorText(errno));
        }
    }
}

RawMidiInput::~RawMidiInput() {
    if (ownWriter_ >= 0) {
        ::close(ownWriter_);
    }
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void RawMidiInput::fail(const std::string& why) {
    reason_ = "Kein MIDI: „" + path_ + "“ " + why + ".";
    for (int* fd : {&ownWriter_, &descriptor_}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

ReadResult RawMidiInput::readAvailable(const std::function<void(const NoteEvent&)>& onNote) {
    if (descriptor_ < 0 || ended_) {
        return ReadResult::Ended;
    }
    std::array<std::uint8_t, ReadChunk> buffer{};
    std::size_t slice = 0;
    while (slice < SliceBytes) {
        const ssize_t count = ::read(descriptor_, buffer.data(), buffer.size());
        if (count > 0) {
            const std::span bytes(buffer.data(), static_cast<std::size_t>(count));
            bytesRead_ += bytes.size();
            sawStatus_ = sawStatus_ || std::any_of(bytes.begin(), bytes.end(),
                                                   [](std::uint8_t byte) { return byte >= 0x80; });
            decoder_.decode(bytes, onNote);
            slice += bytes.size();
            continue;
        }
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return ReadResult::Drained;
        }
        ended_ = true; // the end of a file or device, or a read error
        return ReadResult::Ended;
    }
    return ReadResult::SliceFull;
}

std::string RawMidiInput::unavailableReason() const {
    if (reason_.empty() && !sawStatus_ && bytesRead_ >= NoMidiAfterBytes) {
        return "Kein MIDI: „" + path_ + "“ sendet Bytes, aber keinen MIDI-Befehl.";
    }
    return reason_;
}

std::vector<std::string> RawMidiInput::inputNames() const {
    if (descriptor_ < 0) {
        return {};
    }
    return {path_};
}

} // namespace klanglupe::midi

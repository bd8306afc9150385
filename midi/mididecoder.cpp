// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/mididecoder.h"

#include "midi/controllerevent.h"

namespace klanglupe::midi {

namespace {

constexpr std::uint8_t StatusBit = 0x80;
constexpr std::uint8_t FirstRealTime = 0xF8;
constexpr std::uint8_t ExclusiveStart = 0xF0;
constexpr std::uint8_t ExclusiveEnd = 0xF7;
constexpr std::uint8_t NoteOff = 0x80;
constexpr std::uint8_t NoteOn = 0x90;
constexpr std::uint8_t ControlChange = 0xB0;
constexpr std::uint8_t ActiveSensing = 0xFE;
constexpr std::uint8_t SystemReset = 0xFF;

// Data bytes after a status byte of a channel or system common message.
int dataLength(std::uint8_t status) {
    switch (status & 0xF0) {
    case 0xC0: // program change
    case 0xD0: // channel pressure
        return 1;
    case 0xF0:
        switch (status) {
        case 0xF1: // time code quarter frame
        case 0xF3: // song select
            return 1;
        case 0xF2: // song position
            return 2;
        default:
            return 0;
        }
    default:
        return 2;
    }
}

} // namespace

void MidiDecoder::decode(std::span<const std::uint8_t> bytes,
                         const std::function<void(const NoteEvent&)>& onNote) {
    for (const std::uint8_t byte : bytes) {
        if (byte == SystemReset) {
            // The sender starts afresh: so does the decoder, and every note ends.
            *this = MidiDecoder{};
            onNote(NoteEvent{.kind = NoteEvent::Kind::Reset});
            continue;
        }
        if (byte == ActiveSensing) {
            onNote(NoteEvent{.kind = NoteEvent::Kind::Sensing});
            continue;
        }
        if (byte >= FirstRealTime) {
            continue; // clock, start, stop ...: nothing to do with notes
        }
        if ((byte & StatusBit) != 0) {
            takeStatus(byte);
        } else {
            takeData(byte, onNote);
        }
    }
}

void MidiDecoder::takeStatus(std::uint8_t status) {
    // Any status byte ends a system exclusive message; a system message cancels running status.
    inExclusive_ = status == ExclusiveStart;
    running_ = status < ExclusiveStart;
    status_ = status == ExclusiveStart || status == ExclusiveEnd ? 0 : status;
    expected_ = dataLength(status);
    received_ = 0;
    if (!running_ && expected_ == 0) {
        status_ = 0;
    }
}

void MidiDecoder::takeData(std::uint8_t data, const std::function<void(const NoteEvent&)>& onNote) {
    if (inExclusive_ || status_ == 0) {
        return;
    }
    data_[received_++] = data;
    if (received_ < expected_) {
        return;
    }
    received_ = 0;
    const auto kind = static_cast<std::uint8_t>(status_ & 0xF0);
    const int channel = status_ & 0x0F;
    if (kind == NoteOn || kind == NoteOff) {
        const int velocity = data_[1];
        onNote(NoteEvent{kind == NoteOn && velocity > 0, data_[0], velocity, channel});
    } else if (kind == ControlChange) {
        if (const auto taken = controllerEvent(channel, data_[0], data_[1])) {
            onNote(*taken);
        }
    }
    if (!running_) {
        status_ = 0;
    }
}

} // namespace klanglupe::midi

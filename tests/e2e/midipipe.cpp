// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/midipipe.h"

#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace klanglupe::e2e {

int openMidiWriter(const std::string& fifo) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000) {
        // With O_NONBLOCK, opening a FIFO for writing fails at once while nobody reads it, so the
        // loop can retry and keep its 15 s limit; a blocking open would wait inside the call.
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            return writer;
        }
        QThread::msleep(50);
    }
    return -1;
}

std::vector<TimedMessage> keyByKey(const std::vector<int>& notes, int apartMs, int firstAfterMs) {
    std::vector<TimedMessage> keys;
    for (const int note : notes) {
        // For three notes with apartMs 80 and firstAfterMs 300 the gaps are 300, 80 and 80.
        keys.push_back(
            {keys.empty() ? firstAfterMs : apartMs, {0x90, static_cast<std::uint8_t>(note), 100}});
    }
    return keys;
}

TimedMessage sustainPedal(bool down, int afterMs) {
    // Controller 64 is the sustain pedal; 127 presses it, 0 releases it.
    return {afterMs, {0xB0, 64, static_cast<std::uint8_t>(down ? 127 : 0)}};
}

TimedMessage keyUp(int note, int afterMs) {
    return {afterMs, {0x80, static_cast<std::uint8_t>(note), 0}};
}

std::vector<TimedMessage> handPlayingA7(int apartMs, bool bassWithPedal) {
    if (!bassWithPedal) {
        return keyByKey({57, 61, 64, 67}, apartMs);
    }
    std::vector<TimedMessage> keys = keyByKey({45}, 0);
    // The pedal must go down before the bass key comes up, or nothing would hold the note.
    keys.push_back(sustainPedal(true, 50));
    keys.push_back(keyUp(45, 150));
    const std::vector<TimedMessage> above = keyByKey({61, 64, 67}, apartMs, 300);
    keys.insert(keys.end(), above.begin(), above.end());
    return keys;
}

bool playInto(int writer, const std::vector<TimedMessage>& messages) {
    // The gaps are the hand's timing, measured from each message's start: a write that took long
    // on a loaded machine shortens the next gap rather than lengthening the chord.
    auto next = std::chrono::steady_clock::now();
    for (const TimedMessage& message : messages) {
        next += std::chrono::milliseconds(message.afterMs);
        // A moment already past returns at once, so late messages follow without a pause until the
        // schedule is caught up.
        std::this_thread::sleep_until(next);
        // The descriptor is non-blocking: a full pipe yields -1, which ends the playing with the
        // later messages unsent.
        if (::write(writer, message.bytes.data(), message.bytes.size()) !=
            static_cast<::ssize_t>(message.bytes.size())) {
            return false;
        }
    }
    return true;
}

} // namespace klanglupe::e2e

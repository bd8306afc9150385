// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace klanglupe::e2e {

// The tool opens its MIDI pipe for reading once its window is shown; until then no writer can
// open it. A writer on the pipe, or -1 when the tool never opened it.
int openMidiWriter(const std::string& fifo);

// One MIDI message, and how long after the one before it the hand sends it.
struct TimedMessage {
    int afterMs;
    std::vector<std::uint8_t> bytes;
};

// The keys one after the other, apart ms between them, the first after firstAfterMs.
std::vector<TimedMessage> keyByKey(const std::vector<int>& notes, int apartMs,
                                   int firstAfterMs = 0);
TimedMessage sustainPedal(bool down, int afterMs);
TimedMessage keyUp(int note, int afterMs);

// A7 (a cis e g) as a learner builds it: key by key, apartMs between keys; or its bass a taken
// first and held by the pedal, then cis e g above.
std::vector<TimedMessage> handPlayingA7(int apartMs, bool bassWithPedal);

// Writes the messages with their gaps, as a hand plays; false when one was not written whole.
bool playInto(int writer, const std::vector<TimedMessage>& messages);

} // namespace klanglupe::e2e

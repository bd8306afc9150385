// SPDX-License-Identifier: GPL-3.0-or-later
#include "retriggers.h"

#include "samplejumps.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <thread>

namespace klanglupe::sound {

namespace {

using Clock = std::chrono::steady_clock;

// The first chord opens a run and retrigger i plays entry i % 5, so the fifth retrigger plays the
// first chord again. Neighbours in the cycle differ, the last and the first included, so each cut
// leads to other notes.
const std::vector<std::vector<int>> Chords{
    {60, 64, 67}, {64, 67, 71, 74}, {48, 55, 64, 71}, {62, 65, 69}, {57, 60, 64, 67}};
constexpr int MinGapMs = 150;
constexpr int MaxGapMs = 450;
constexpr int QuietMs = 50;

// The monitor silent for QuietMs after the player has finished.
bool waitForQuiet(const ChordPlayer& player, const harness::MonitorRecorder& recorder) {
    const auto quiet =
        static_cast<std::size_t>(harness::MonitorRecorder::SampleRate * QuietMs / 1000);
    // The player's state alone is not enough, as the capture may still hold the tail of its sound.
    // The count is read once per poll, so the window stays put while the recorder goes on, and
    // count > quiet keeps the unsigned subtraction from wrapping on a short capture.
    return waitFor([&] {
        const std::size_t count = recorder.sampleCount();
        return !player.isSounding() && count > quiet && !recorder.firstSoundFrom(count - quiet);
    });
}

// The first sample recorded at or after time.
std::size_t sampleAt(const harness::MonitorRecorder& recorder, Clock::time_point time) {
    // Binary search, which relies on sample times that never fall as the index rises. A sample
    // without a time counts as not before time, and the result is the sample count when all are
    // earlier.
    std::size_t low = 0;
    std::size_t high = recorder.sampleCount();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        const auto at = recorder.timeOfSample(middle);
        if (at && *at < time) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Plays notes from silence; gives when it was asked for and the index of its first sound.
std::optional<std::pair<Clock::time_point, std::size_t>>
playFromSilence(ChordPlayer& player, const harness::MonitorRecorder& recorder,
                const std::vector<int>& notes) {
    // Taken before play, so that the chord's onset cannot be missed. Sound left over from an
    // earlier chord would be taken for this one's, hence the need for silence.
    const std::size_t from = recorder.sampleCount();
    const auto asked = Clock::now();
    player.play(notes, PlayStyle::ChordOnly);
    std::optional<std::size_t> heard;
    // The poll that succeeds leaves its index in heard.
    if (!waitFor([&] { return (heard = recorder.firstSoundFrom(from)).has_value(); })) {
        return std::nullopt;
    }
    return std::pair{asked, *heard};
}

} // namespace

// The state is tested before the clock, so one already reached returns true without sleeping.
bool waitFor(const std::function<bool()>& reached, std::chrono::seconds deadline) {
    const auto end = Clock::now() + deadline;
    while (!reached()) {
        if (Clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::optional<std::vector<double>>
largestJumpsAtRetriggers(ChordPlayer& player, const harness::MonitorRecorder& recorder,
                         int retriggers, std::mt19937& random) {
    if (!waitForQuiet(player, recorder)) {
        return std::nullopt;
    }
    std::uniform_int_distribution<int> gap(MinGapMs, MaxGapMs);
    const auto first = playFromSilence(player, recorder, Chords.front());
    if (!first) {
        return std::nullopt;
    }
    // How long from asking to hearing: a retrigger's cut is heard as much later.
    const auto heardAfter = *recorder.timeOfSample(first->second) - first->first;
    std::vector<Clock::time_point> asked;
    // One round more than there are retriggers: the last plays nothing and only marks where the
    // last stretch ends. With 3 retriggers, asked holds 4 times that bound 3 stretches.
    for (int i = 1; i <= retriggers + 1; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(gap(random)));
        asked.push_back(Clock::now());
        if (i <= retriggers) {
            player.play(Chords[static_cast<std::size_t>(i) % Chords.size()], PlayStyle::ChordOnly);
        }
    }
    // Heard until a little after the last retrigger's stretch.
    const auto end = asked.back() + heardAfter + std::chrono::milliseconds(QuietMs);
    // The player is stopped only once the capture has passed end, so that the stop does not fall
    // into the last stretch.
    if (!waitFor([&] {
            const auto last = recorder.timeOfSample(recorder.sampleCount() - 1);
            return last && *last > end;
        })) {
        return std::nullopt;
    }
    player.stop();
    // Copied after the capture has passed end, so the indices found below lie within it.
    const std::vector<float> samples = recorder.samples();
    std::vector<double> jumps;
    // A few ms early: the jump into the cut belongs to it.
    const auto early = std::chrono::milliseconds(5);
    for (std::size_t i = 0; i + 1 < asked.size(); ++i) {
        // With heardAfter at 40 ms, chords asked for at 1000 and 1300 ms give the stretch from
        // 1035 to 1335 ms.
        const std::size_t from = sampleAt(recorder, asked[i] + heardAfter - early);
        const std::size_t to = sampleAt(recorder, asked[i + 1] + heardAfter - early);
        jumps.push_back(largestJump(std::span(samples).subspan(from, to - from)));
    }
    if (!waitForQuiet(player, recorder)) {
        return std::nullopt;
    }
    return jumps;
}

std::optional<double> largestJumpOfWholeChords(ChordPlayer& player,
                                               const harness::MonitorRecorder& recorder) {
    double largest = 0.0;
    for (const std::vector<int>& notes : Chords) {
        if (!waitForQuiet(player, recorder)) {
            return std::nullopt;
        }
        const auto heard = playFromSilence(player, recorder, notes);
        // The second wait lets the chord ring out, so the samples fetched next hold all of it.
        if (!heard || !waitForQuiet(player, recorder)) {
            return std::nullopt;
        }
        const std::vector<float> samples = recorder.samples();
        // Starts one sample early to count the step out of silence. That sample exists, because
        // waitForQuiet has already seen a non-empty capture.
        largest = std::max(largest, largestJump(std::span(samples).subspan(heard->second - 1)));
    }
    return largest;
}

} // namespace klanglupe::sound

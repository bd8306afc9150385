// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

struct pa_simple;

namespace klanglupe::harness {

// Records what a PulseAudio server's null sink plays, from its monitor, as a listener would
// hear it: mono, 32-bit float, in fragments of a few milliseconds, each stamped with the time it
// arrived. Recording runs on a thread of its own from construction to destruction; the
// constructor returns once what is played reaches the recorder as it is played.
class MonitorRecorder {
public:
    static constexpr int SampleRate = 44100;

    MonitorRecorder(const QString& serverAddress, int fragmentMs = 5);
    ~MonitorRecorder();
    MonitorRecorder(const MonitorRecorder&) = delete;
    MonitorRecorder& operator=(const MonitorRecorder&) = delete;

    [[nodiscard]] bool isRecording() const { return connection_ != nullptr; }

    // Everything recorded so far.
    [[nodiscard]] std::vector<float> samples() const;
    [[nodiscard]] std::size_t sampleCount() const;
    // When the sample at index was recorded: its fragment's arrival less the samples after it.
    [[nodiscard]] std::optional<std::chrono::steady_clock::time_point>
    timeOfSample(std::size_t index) const;
    // The first sample at or after from that is not zero, once recorded.
    [[nodiscard]] std::optional<std::size_t> firstSoundFrom(std::size_t from) const;

private:
    struct Fragment {
        std::size_t end = 0; // one past its last sample
        std::chrono::steady_clock::time_point arrival;
    };

    void record(std::size_t fragmentSamples);

    pa_simple* connection_ = nullptr;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<float> samples_;
    std::vector<Fragment> fragments_;
    std::thread thread_;
};

} // namespace klanglupe::harness

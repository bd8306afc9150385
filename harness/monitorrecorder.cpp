// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/monitorrecorder.h"

#include <pulse/simple.h>

#include <algorithm>

namespace klanglupe::harness {

// Opens a blocking record stream on the null sink's monitor and lets one thread append what it
// reads to samples_, with each fragment's end index and arrival time in fragments_. Both vectors
// change together under mutex_, so the queries can run during recording and see matching data. The
// constructor holds its caller until the recording no longer runs ahead of the clock, or about ten
// seconds have passed.
MonitorRecorder::MonitorRecorder(const QString& serverAddress, int fragmentMs) {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, SampleRate, 1};
    // The default 5 ms gives 44100 * 5 / 1000 = 220 samples, the half sample dropped.
    const auto fragmentSamples = static_cast<std::size_t>(SampleRate * fragmentMs / 1000);
    // Short fragments: each read returns as soon as a few milliseconds have been played.
    const pa_buffer_attr buffer{static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                                static_cast<uint32_t>(-1), static_cast<uint32_t>(-1),
                                static_cast<uint32_t>(fragmentSamples * sizeof(float))};
    const QByteArray server = serverAddress.toLocal8Bit();
    int error = 0;
    connection_ = pa_simple_new(server.constData(), "monitor recorder", PA_STREAM_RECORD,
                                "null.monitor", "monitor", &format, nullptr, &buffer, &error);
    // Without a connection no thread starts: isRecording() is false and the queries find nothing.
    if (connection_ == nullptr) {
        return;
    }
    const auto connected = std::chrono::steady_clock::now();
    thread_ = std::thread([this, fragmentSamples] { record(fragmentSamples); });
    // A sink that nobody recorded has played ahead by up to its longest latency (seconds, for
    // the null sink) and hands that over at once; what is played next arrives only once the
    // clock has caught up. Until then nothing new would be heard in time: wait for it.
    const auto deadline = connected + std::chrono::seconds(10);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        const auto recorded = std::chrono::microseconds(static_cast<long long>(sampleCount()) *
                                                        1000000LL / SampleRate);
        // 300 ms after connecting the limit is 320 ms: 22050 samples (500 ms) are still backlog,
        // 13230 samples (300 ms) end the wait.
        if (sampleCount() > 0 && recorded <= now - connected + std::chrono::milliseconds(20)) {
            break;
        }
        if (now > deadline) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(fragmentMs));
    }
}

MonitorRecorder::~MonitorRecorder() {
    // The thread looks at stop_ only between reads, so the join lasts until the read under way
    // returns. The connection is freed after that, as the thread reads from it.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    if (connection_ != nullptr) {
        pa_simple_free(connection_);
    }
}

void MonitorRecorder::record(std::size_t fragmentSamples) {
    std::vector<float> fragment(fragmentSamples);
    while (!stop_) {
        int error = 0;
        if (pa_simple_read(connection_, fragment.data(), fragment.size() * sizeof(float), &error) <
            0) {
            return;
        }
        // Taken before the lock, so that waiting for a query to finish does not make the stamp
        // later.
        const auto arrival = std::chrono::steady_clock::now();
        const std::lock_guard lock(mutex_);
        samples_.insert(samples_.end(), fragment.begin(), fragment.end());
        fragments_.push_back({samples_.size(), arrival});
    }
}

std::vector<float> MonitorRecorder::samples() const {
    const std::lock_guard lock(mutex_);
    return samples_;
}

std::size_t MonitorRecorder::sampleCount() const {
    const std::lock_guard lock(mutex_);
    return samples_.size();
}

std::optional<std::chrono::steady_clock::time_point>
MonitorRecorder::timeOfSample(std::size_t index) const {
    const std::lock_guard lock(mutex_);
    // The ends rise, so a binary search finds the first fragment that ends beyond index: with ends
    // 220 and 440, index 219 lies in the first and 220 in the second.
    const auto fragment = std::upper_bound(
        fragments_.begin(), fragments_.end(), index,
        [](std::size_t wanted, const Fragment& candidate) { return wanted < candidate.end; });
    if (fragment == fragments_.end()) {
        return std::nullopt;
    }
    // Index 0 of a first fragment of 220 samples is dated 4988 microseconds before its arrival.
    const auto after = static_cast<long long>(fragment->end - index);
    return fragment->arrival - std::chrono::microseconds(after * 1000000LL / SampleRate);
}

std::optional<std::size_t> MonitorRecorder::firstSoundFrom(std::size_t from) const {
    const std::lock_guard lock(mutex_);
    if (from >= samples_.size()) {
        return std::nullopt;
    }
    const auto sound = std::find_if(samples_.begin() + static_cast<std::ptrdiff_t>(from),
                                    samples_.end(), [](float sample) { return sample != 0.0F; });
    if (sound == samples_.end()) {
        return std::nullopt;
    }
    // Counted from the start of the recording, not from the argument, so it can go straight to
    // timeOfSample().
    return static_cast<std::size_t>(sound - samples_.begin());
}

} // namespace klanglupe::harness

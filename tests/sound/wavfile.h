// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace klanglupe::sound {

struct WavSound {
    int sampleRate = 0;
    std::vector<float> samples; // the channels mixed to mono
};

// A RIFF WAV file of 16-bit PCM; empty for anything else, a short or a damaged file.
[[nodiscard]] std::optional<WavSound> readWav(const std::string& path);

} // namespace klanglupe::sound

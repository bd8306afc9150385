// SPDX-License-Identifier: GPL-3.0-or-later
#include "wavfile.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string_view>

namespace klanglupe::sound {

namespace {

// The bytes 44 AC (hex) give 0xAC44, or 44100. Going through unsigned char stops a negative char
// from filling the higher bits. The caller makes sure that the bytes exist.
std::uint32_t littleEndian(const std::vector<char>& bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

} // namespace

std::optional<WavSound> readWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    // A file that cannot be opened yields no bytes and is refused here too.
    if (bytes.size() < 12 || std::string_view(bytes.data(), 4) != "RIFF" ||
        std::string_view(bytes.data() + 8, 4) != "WAVE") {
        return std::nullopt;
    }
    std::size_t channels = 0;
    WavSound sound;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id(bytes.data() + at, 4);
        const std::size_t size = littleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // Compared by subtraction, which cannot wrap because the loop condition keeps body within
        // the file.
        if (size > bytes.size() - body) {
            return std::nullopt;
        }
        if (id == "fmt " && size >= 16) {
            // Format tag 1 is plain PCM, and offset 14 holds the bits per sample.
            if (littleEndian(bytes, body, 2) != 1 || littleEndian(bytes, body + 14, 2) != 16) {
                return std::nullopt;
            }
            channels = littleEndian(bytes, body + 2, 2);
            sound.sampleRate = static_cast<int>(littleEndian(bytes, body + 4, 4));
        } else if (id == "data" && channels > 0) {
            // Rounds down, so an incomplete last frame is dropped: 10 bytes of stereo make 2
            // frames.
            const std::size_t frames = size / (2 * channels);
            sound.samples.resize(frames);
            for (std::size_t frame = 0; frame < frames; ++frame) {
                float sum = 0.0F;
                for (std::size_t c = 0; c < channels; ++c) {
                    // The cast restores the sign: 0x8000 becomes -32768 and then -1.0.
                    const auto sample = static_cast<std::int16_t>(
                        littleEndian(bytes, body + 2 * (frame * channels + c), 2));
                    sum += static_cast<float>(sample) / 32768.0F;
                }
                // The mean rather than the sum, so the mix stays within -1 to 1.
                sound.samples[frame] = sum / static_cast<float>(channels);
            }
            return sound;
        }
        // Chunks start at even offsets, so a body of 5 bytes is followed by one byte of padding.
        at = body + size + (size % 2);
    }
    return std::nullopt;
}

} // namespace klanglupe::sound

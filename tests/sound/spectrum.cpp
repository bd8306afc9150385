// SPDX-License-Identifier: GPL-3.0-or-later
#include "spectrum.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstddef>
#include <numbers>
#include <utility>

namespace klanglupe::sound {

// Equal temperament around note 69 at 440 Hz: note 81 gives 880 Hz and note 57 gives 220 Hz.
double frequencyOfNote(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// The inverse, rounded: 450 Hz comes to about 69.39 and so to note 69. The frequency must be above
// zero for the logarithm.
int nearestNote(double frequencyHz) {
    return static_cast<int>(std::lround(69.0 + 12.0 * std::log2(frequencyHz / 440.0)));
}

namespace {

// In-place radix-2 transform; values.size() is a power of two.
void transform(std::vector<std::complex<double>>& values) {
    const std::size_t n = values.size();
    // Puts the values in bit-reversed order, which the in-place passes below need. j counts up
    // from its top bit: with n = 8, i = 1 pairs with j = 4 and i = 3 with j = 6. Swapping only
    // when i < j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1U;
        for (; (j & bit) != 0; bit >>= 1U) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(values[i], values[j]);
        }
    }
    // Each pass joins neighbouring transforms of half the length into one of full length, until
    // one covers all values.
    for (std::size_t length = 2; length <= n; length <<= 1U) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(length);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            std::complex<double> twiddle(1.0, 0.0);
            for (std::size_t k = 0; k < length / 2; ++k) {
                // Held in a copy because the next line overwrites its slot.
                const std::complex<double> odd = values[start + k + length / 2] * twiddle;
                values[start + k + length / 2] = values[start + k] - odd;
                values[start + k] += odd;
                twiddle *= step;
            }
        }
    }
}

} // namespace

Spectrum::Spectrum(std::span<const float> samples, int sampleRate) {
    // Bins of at most half the stretch's own resolution: at the lowest key about three bins
    // a semitone.
    std::size_t size = 1;
    // 3000 samples give a size of 4096; the values past the samples stay zero.
    while (size < samples.size()) {
        size <<= 1U;
    }
    std::vector<std::complex<double>> values(size);
    // Dividing by the last index brings the window to zero at both ends; 1 stands in where that
    // index would be 0.
    const double last = static_cast<double>(samples.size() > 1 ? samples.size() - 1 : 1);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double hann =
            0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / last);
        values[i] = hann * samples[i];
    }
    transform(values);
    binHz_ = sampleRate / static_cast<double>(size);
    // For real samples the upper half mirrors the lower, so it is dropped.
    levelsDb_.resize(size / 2);
    for (std::size_t i = 0; i < levelsDb_.size(); ++i) {
        // The small addend keeps the logarithm finite: a bin of exact zero reads -240 dB.
        levelsDb_[i] = 20.0 * std::log10(std::abs(values[i]) + 1e-12);
    }
}

double Spectrum::levelNear(double frequencyHz, double halfWidthHz) const {
    const auto bin = [this](double hz) {
        // Negative frequencies are raised to 0 before the unsigned cast, and those past the top
        // use the last bin.
        return std::clamp(static_cast<std::size_t>(std::max(0.0, hz / binHz_)), std::size_t{0},
                          levelsDb_.size() - 1);
    };
    const auto first =
        levelsDb_.begin() + static_cast<std::ptrdiff_t>(bin(frequencyHz - halfWidthHz));
    // One past the last bin, so the range holds at least one. With 2 Hz bins, 440 ± 5 Hz covers
    // bins 217 to 222.
    const auto end =
        levelsDb_.begin() + static_cast<std::ptrdiff_t>(bin(frequencyHz + halfWidthHz)) + 1;
    return *std::max_element(first, end);
}

std::vector<double> Spectrum::strongPeaks(double fromHz, double toHz, double belowLoudestDb) const {
    std::vector<std::size_t> peaks;
    // Starting at bin 1 or later and stopping before last keeps both neighbours readable.
    const auto first = std::max<std::size_t>(1, static_cast<std::size_t>(fromHz / binHz_));
    const auto last = std::min(levelsDb_.size() - 1, static_cast<std::size_t>(toHz / binHz_));
    for (std::size_t i = first; i < last; ++i) {
        // Strict on the left only, so two equal bins at a top count as one peak.
        if (levelsDb_[i] > levelsDb_[i - 1] && levelsDb_[i] >= levelsDb_[i + 1]) {
            peaks.push_back(i);
        }
    }
    double loudest = -1e300;
    for (const std::size_t i : peaks) {
        loudest = std::max(loudest, levelsDb_[i]);
    }
    std::vector<double> strong;
    for (const std::size_t i : peaks) {
        // Measured from the loudest peak in the range, not the whole spectrum: with that at -10 dB
        // and a margin of 30, peaks down to -40 dB stay.
        if (levelsDb_[i] >= loudest - belowLoudestDb) {
            strong.push_back(static_cast<double>(i) * binHz_);
        }
    }
    return strong;
}

} // namespace klanglupe::sound

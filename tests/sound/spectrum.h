// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <vector>

namespace klanglupe::sound {

[[nodiscard]] double frequencyOfNote(int midiNote);
[[nodiscard]] int nearestNote(double frequencyHz);

// The level of a stretch of sound by frequency: Hann window, zero-padded to a power of two.
class Spectrum {
public:
    Spectrum(std::span<const float> samples, int sampleRate);

    // The highest level in dB within halfWidthHz of frequencyHz.
    [[nodiscard]] double levelNear(double frequencyHz, double halfWidthHz) const;
    // Frequencies of the local maxima between fromHz and toHz at most belowLoudestDb under the
    // loudest of them, from the lowest up.
    [[nodiscard]] std::vector<double> strongPeaks(double fromHz, double toHz,
                                                  double belowLoudestDb) const;

private:
    std::vector<double> levelsDb_;
    double binHz_ = 0.0;
};

} // namespace klanglupe::sound

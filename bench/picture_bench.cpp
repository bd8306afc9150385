// SPDX-License-Identifier: GPL-3.0-or-later
#include "keyboard/crispgrid.h"
#include "keyboard/image.h"
#include "keyboard/keyboardpicture.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// The one decode of the built-in picture at start-up: 500 x 160 pixels from 24 to 32 bits.
void loadTheKeyboardPicture(benchmark::State& state) {
    for (auto _ : state) {
        auto picture = klanglupe::loadKeyboardPicture();
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(loadTheKeyboardPicture)->Unit(benchmark::kMicrosecond);

// The one enlargement of the picture at a device pixel ratio of 1.5, made at the first paint at
// that ratio: the crisp grid read from the picture and the 750 x 240 device pixels through it,
// against its floor, the plain nearest-pixel copy into the same pixels through a proportional grid
// (what any enlargement costs). Run interleaved; the ratio crisp / plain is the figure.
constexpr double FractionalRatio = 1.5;

const klanglupe::Image& builtInPicture() {
    static const klanglupe::Image picture = klanglupe::loadKeyboardPicture();
    return picture;
}

klanglupe::PixelView viewOf(const klanglupe::Image& image) {
    return {image.pixels.data(), image.width, image.height, image.width};
}

void enlargeCrispAtOneAndAHalf(benchmark::State& state) {
    const klanglupe::PixelView picture = viewOf(builtInPicture());
    std::vector<std::uint32_t> device(750 * 240);
    for (auto _ : state) {
        const klanglupe::CrispGrid grid =
            klanglupe::crispGrid(picture, klanglupe::KeyboardStructureRows, FractionalRatio);
        klanglupe::enlargeThroughGrid(picture, grid, device.data(), 750);
        benchmark::DoNotOptimize(device.data());
    }
}
BENCHMARK(enlargeCrispAtOneAndAHalf)->Unit(benchmark::kMicrosecond);

void enlargePlainAtOneAndAHalf(benchmark::State& state) {
    const klanglupe::PixelView picture = viewOf(builtInPicture());
    std::vector<std::uint32_t> device(750 * 240);
    for (auto _ : state) {
        // Every source pixel's edge where the ratio puts it: nothing read from the picture.
        klanglupe::CrispGrid grid;
        for (int c = 0; c <= picture.width; ++c) {
            grid.columns.push_back(static_cast<int>(std::lround(c * FractionalRatio)));
        }
        for (int r = 0; r <= picture.height; ++r) {
            grid.rows.push_back(static_cast<int>(std::lround(r * FractionalRatio)));
        }
        klanglupe::enlargeThroughGrid(picture, grid, device.data(), 750);
        benchmark::DoNotOptimize(device.data());
    }
}
BENCHMARK(enlargePlainAtOneAndAHalf)->Unit(benchmark::kMicrosecond);

} // namespace

#include "keyboard/keyboardpicture.h"

#include <benchmark/benchmark.h>

namespace {

// The one decode of the built-in picture at start-up: 500 x 160 pixels from 24 to 32 bits.
void loadTheKeyboardPicture(benchmark::State& state) {
    for (auto _ : state) {
        auto picture = klanglupe::loadKeyboardPicture();
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(loadTheKeyboardPicture)->Unit(benchmark::kMicrosecond);

} // namespace

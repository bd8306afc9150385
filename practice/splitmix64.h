// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace klanglupe {

// A small random source whose sequence depends on the seed alone, the same with every compiler
// and standard library (unlike the standard distributions), so that a seed repeats a round.
class SplitMix64 {
public:
    explicit constexpr SplitMix64(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15u;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // A number in 0 .. bound - 1, each equally likely; 0 when bound is 0. Draws that fall into
    // the incomplete last block of bound numbers are thrown away so that none is favoured.
    constexpr std::uint64_t below(std::uint64_t bound) {
        if (bound == 0) {
            return 0;
        }
        const std::uint64_t incomplete = (0 - bound) % bound; // 2^64 mod bound
        std::uint64_t drawn = next();
        while (drawn < incomplete) {
            drawn = next();
        }
        return drawn % bound;
    }

private:
    std::uint64_t state_;
};

} // namespace klanglupe

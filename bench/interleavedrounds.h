// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace klanglupe::bench {

// Samples of several programs taken in rounds: each round runs every program once, in an order
// shuffled anew from a fixed seed, so that a change of the machine's load during the run falls on
// all of them alike. A program's next sample comes from the rounds already run, or from a new one.
template <class Sample> class InterleavedRounds {
public:
    using Run = std::function<std::optional<Sample>(std::size_t program)>;

    InterleavedRounds(std::size_t programs, Run run, unsigned seed = 12)
        : run_(std::move(run)), queues_(programs), order_(programs), random_(seed) {
        std::iota(order_.begin(), order_.end(), std::size_t{0});
    }

    // nullopt when the program's run in its round failed, or for a program out of range.
    std::optional<Sample> next(std::size_t program) {
        if (program >= queues_.size()) {
            return std::nullopt;
        }
        if (queues_[program].empty()) {
            runRound();
        }
        const std::optional<Sample> sample = queues_[program].front();
        queues_[program].pop_front();
        return sample;
    }

private:
    void runRound() {
        std::shuffle(order_.begin(), order_.end(), random_);
        for (const std::size_t program : order_) {
            queues_[program].push_back(run_(program));
        }
    }

    Run run_;
    std::vector<std::deque<std::optional<Sample>>> queues_;
    std::vector<std::size_t> order_;
    std::mt19937 random_;
};

} // namespace klanglupe::bench

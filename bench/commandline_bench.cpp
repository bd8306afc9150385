// SPDX-License-Identifier: GPL-3.0-or-later
// The whole process of `klanglupe --chord NAME` (also with `--musicxml -`, its score on standard
// output) against `klanglupe --version`, from the spawn to its exit: all read the command line
// before any window, so the chord's answer should cost next to nothing beside the program's
// loading. The two take turns in rounds of a shuffled order
// (--benchmark_repetitions sets how many processes each takes); their output goes to /dev/null.

#include "bench/interleavedrounds.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace klanglupe::bench {
namespace {

struct Program {
    std::string name;
    std::vector<std::string> arguments;
};

const std::vector<Program> Programs{{"version", {"--version"}},
                                    {"chord", {"--chord", "Fism7b5/E"}},
                                    {"identify", {"--identify", "60 64 67 69"}},
                                    {"musicxml", {"--chord", "Fism7b5/E", "--musicxml", "-"}}};

// Seconds from just before the spawn to the program's exit, waited for without polling; nothing
// when it could not run or did not exit with 0.
std::optional<double> runToExit(const Program& program) {
    std::vector<char*> argv{const_cast<char*>(KLANGLUPE_BINARY)};
    for (const std::string& argument : program.arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned =
        posix_spawn(&pid, KLANGLUPE_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return std::nullopt;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void registerAll() {
    static InterleavedRounds<double> rounds(
        Programs.size(), [](std::size_t program) { return runToExit(Programs[program]); });
    for (std::size_t program = 0; program < Programs.size(); ++program) {
        benchmark::RegisterBenchmark(("commandLine/" + Programs[program].name).c_str(),
                                     [program](benchmark::State& state) {
                                         for (auto _ : state) {
                                             const auto seconds = rounds.next(program);
                                             if (!seconds) {
                                                 state.SkipWithError("the program did not run");
                                                 break;
                                             }
                                             state.SetIterationTime(*seconds);
                                         }
                                     })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace
} // namespace klanglupe::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    klanglupe::bench::registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up, resident memory after it, and idle processor time of the real tool and of the floor
// program, each a fresh process per repetition:
//   startUp/inProcess/<platform>/<program>  main() to the end of the first painted frame, read
//                                           inside the process by the first-frame probe
//   startUp/exec/xcb/<program>              exec to the window viewable in its frame and showing
//                                           its first complete picture, seen from an X client
//   idle/<platform>/<program>               processor time and context switches over 5 s,
//                                           from a second after the first frame; "toolSound"
//                                           is the tool with sound on (--sound), silent, and
//                                           "toolSoundServer" the same connected to a PulseAudio
//                                           server of the benchmark's own
// The programs read their settings from an empty folder of the benchmark's own.
// KLANGLUPE_BENCH_BASELINE=<program> adds that program as "baseline" to the start-up figures, e.g.
// the tool built from an earlier commit, to see whether a change moved the tool's start-up.
// "xcb" runs under a private X server with a window manager, "offscreen" on Qt's
// offscreen platform. --benchmark_repetitions sets how many processes each start-up figure takes;
// the programs (the tool, the empty floor, the floor of plain stock controls, a baseline) take
// turns.

#include "bench/childprocess.h"
#include "bench/interleavedrounds.h"
#include "bench/windowwatcher.h"
#include "harness/pulseserver.h"
#include "harness/xsession.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace klanglupe::bench {
namespace {

using namespace std::chrono_literals;

constexpr int ClientWidth = 710;
constexpr int ClientHeight = 500;
constexpr int IdleMs = 5000;

struct Program {
    std::string name;
    std::string path;
    std::vector<std::string> arguments;
    bool soundServer = false; // its sound goes to the benchmark's own PulseAudio server
};

// The tool, the empty floor window and the floor of the same controls made of the toolkit's stock
// widgets; and the baseline program when one is given.
std::vector<Program> startUpPrograms() {
    std::vector<Program> programs{{"tool", KLANGLUPE_BINARY, {}},
                                  {"floor", KLANGLUPE_FLOOR_BINARY, {}},
                                  {"plainFloor", KLANGLUPE_PLAIN_FLOOR_BINARY, {}}};
    if (const char* baseline = std::getenv("KLANGLUPE_BENCH_BASELINE"); baseline && *baseline) {
        programs.push_back({"baseline", baseline, {}});
    }
    return programs;
}
const std::vector<Program> Programs = startUpPrograms();
// Idle also with sound on: the module loaded, its output closed while nothing sounds.
const std::vector<Program> IdlePrograms{{"tool", KLANGLUPE_BINARY, {}},
                                        {"toolSound", KLANGLUPE_BINARY, {"--sound"}},
                                        {"toolSoundServer", KLANGLUPE_BINARY, {"--sound"}, true},
                                        {"floor", KLANGLUPE_FLOOR_BINARY, {}},
                                        {"plainFloor", KLANGLUPE_PLAIN_FLOOR_BINARY, {}}};

struct ProbeReport {
    double startupSeconds = 0;
    double residentKib = 0;
    double idleCpuSeconds = 0;
    double idleSwitches = 0;
};

class Bench {
public:
    Bench() : xsession_(std::make_unique<harness::XSession>()) {
        if (xsession_->isReady()) {
            watcher_ = std::make_unique<WindowWatcher>(xsession_->display().toStdString());
        }
    }

    // Where a platform's programs run: their whole environment.
    std::optional<std::vector<std::string>> environment(const std::string& platform) const {
        const std::string settings = "XDG_CONFIG_HOME=" + scratch_.filePath("config").toStdString();
        if (platform == "offscreen") {
            return environmentWith({"QT_QPA_PLATFORM=offscreen",
                                    "XDG_RUNTIME_DIR=" + scratch_.path().toStdString(), settings});
        }
        if (!xsession_->isReady()) {
            return std::nullopt;
        }
        std::vector<std::string> entries;
        for (const QString& entry : xsession_->clientEnvironment().toStringList()) {
            if (!entry.startsWith("XDG_CONFIG_HOME=")) {
                entries.push_back(entry.toStdString());
            }
        }
        entries.push_back(settings);
        return entries;
    }

    [[nodiscard]] QString xFailure() const { return xsession_->failure(); }

    std::optional<ProbeReport> runProbed(const Program& program, std::vector<std::string> env,
                                         int idleMs) const {
        const std::string out = scratch_.filePath("probe.txt").toStdString();
        std::remove(out.c_str());
        if (program.soundServer) {
            if (!pulse_.isReady()) {
                return std::nullopt;
            }
            env.push_back("PULSE_SERVER=" + pulse_.address().toStdString());
        }
        env.push_back("LD_PRELOAD=" KLANGLUPE_PROBE_LIBRARY);
        env.push_back("KLANGLUPE_PROBE_OUT=" + out);
        if (idleMs > 0) {
            env.push_back("KLANGLUPE_PROBE_IDLE_MS=" + std::to_string(idleMs));
        }
        ChildProcess child(program.path, env, program.arguments);
        if (!child.isStarted() || !child.waitForExit(std::chrono::milliseconds(idleMs) + 25s)) {
            return std::nullopt;
        }
        std::ifstream file(out);
        std::string line;
        std::getline(file, line);
        std::istringstream fields(line);
        std::map<std::string, double> values;
        for (std::string field; fields >> field;) {
            const auto equals = field.find('=');
            if (equals != std::string::npos) {
                values[field.substr(0, equals)] = std::stod(field.substr(equals + 1));
            }
        }
        if (values.count("startup_ns") == 0) {
            return std::nullopt;
        }
        return ProbeReport{values["startup_ns"] * 1e-9, values["rss_kib"],
                           values["idle_cpu_us"] * 1e-6, values["idle_switches"]};
    }

    // Exec to the first complete picture of the window; the picture is the one the program
    // settles on, taken once per program from a run that is not measured.
    std::optional<std::pair<double, double>> runWatched(const Program& program) {
        const auto env = environment("xcb");
        if (!env || !watcher_ || !watcher_->isReady()) {
            return std::nullopt;
        }
        auto& expected = settledPicture_[program.name];
        if (expected.empty()) {
            watcher_->arm();
            ChildProcess child(program.path, *env);
            const auto seen = watcher_->waitForWindow(ClientWidth, ClientHeight, {}, 1s, 20s);
            if (!seen) {
                return std::nullopt;
            }
            expected = seen->pixels;
        }
        watcher_->arm();
        ChildProcess child(program.path, *env);
        const auto seen = watcher_->waitForWindow(ClientWidth, ClientHeight, expected, 0s, 20s);
        if (!seen) {
            return std::nullopt;
        }
        const auto seconds = [&child](Clock::time_point t) {
            return std::chrono::duration<double>(t - child.startedAt()).count();
        };
        return std::pair{seconds(seen->painted), seconds(seen->viewable)};
    }

private:
    QTemporaryDir scratch_;
    std::unique_ptr<harness::XSession> xsession_;
    harness::PulseServer pulse_;
    std::unique_ptr<WindowWatcher> watcher_;
    std::map<std::string, std::vector<std::uint8_t>> settledPicture_;
};

// Each figure's programs run interleaved: a repetition of one program's benchmark takes its
// sample from a round that ran every program, never all of one program's runs in a row.
void registerAll(Bench& bench) {
    using Probed = InterleavedRounds<ProbeReport>;
    static std::map<std::string, std::unique_ptr<Probed>> probed;
    static std::unique_ptr<InterleavedRounds<std::pair<double, double>>> watched;
    for (const std::string platform : {"offscreen", "xcb"}) {
        for (const int idleMs : {0, IdleMs}) {
            const std::vector<Program>& programs = idleMs > 0 ? IdlePrograms : Programs;
            probed[platform + std::to_string(idleMs)] = std::make_unique<Probed>(
                programs.size(), [&bench, &programs, platform, idleMs](std::size_t program) {
                    const auto env = bench.environment(platform);
                    return env ? bench.runProbed(programs[program], *env, idleMs) : std::nullopt;
                });
        }
    }
    watched = std::make_unique<InterleavedRounds<std::pair<double, double>>>(
        Programs.size(),
        [&bench](std::size_t program) { return bench.runWatched(Programs[program]); });

    for (const std::string platform : {"offscreen", "xcb"}) {
        for (std::size_t program = 0; program < Programs.size(); ++program) {
            Probed& rounds = *probed[platform + "0"];
            benchmark::RegisterBenchmark(
                ("startUp/inProcess/" + platform + "/" + Programs[program].name).c_str(),
                [&rounds, program](benchmark::State& state) {
                    for (auto _ : state) {
                        const auto report = rounds.next(program);
                        if (!report) {
                            state.SkipWithError("no first frame reported");
                            break;
                        }
                        state.SetIterationTime(report->startupSeconds);
                        state.counters["rss_kib"] = report->residentKib;
                    }
                })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (std::size_t program = 0; program < Programs.size(); ++program) {
        benchmark::RegisterBenchmark(("startUp/exec/xcb/" + Programs[program].name).c_str(),
                                     [program](benchmark::State& state) {
                                         for (auto _ : state) {
                                             const auto times = watched->next(program);
                                             if (!times) {
                                                 state.SkipWithError("no painted window seen");
                                                 break;
                                             }
                                             state.SetIterationTime(times->first);
                                             state.counters["viewable_ms"] = times->second * 1e3;
                                         }
                                     })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (const std::string platform : {"offscreen", "xcb"}) {
        for (std::size_t program = 0; program < IdlePrograms.size(); ++program) {
            Probed& rounds = *probed[platform + std::to_string(IdleMs)];
            benchmark::RegisterBenchmark(
                ("idle/" + platform + "/" + IdlePrograms[program].name).c_str(),
                [&rounds, program](benchmark::State& state) {
                    for (auto _ : state) {
                        const auto report = rounds.next(program);
                        if (!report) {
                            state.SkipWithError("no idle time reported");
                            break;
                        }
                        // The time shown is the processor time used while idle.
                        state.SetIterationTime(report->idleCpuSeconds);
                        state.counters["idle_cpu_ms"] = report->idleCpuSeconds * 1e3;
                        state.counters["idle_ms"] = IdleMs;
                        state.counters["idle_switches"] = report->idleSwitches;
                    }
                })
                ->Iterations(1)
                ->Repetitions(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace
} // namespace klanglupe::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The private X server is driven through Qt's process handling.
    QCoreApplication app(argc, argv);
    klanglupe::bench::Bench bench;
    if (!bench.environment("xcb")) {
        std::fprintf(stderr, "no X server for the xcb figures: %s\n", qPrintable(bench.xFailure()));
    }
    klanglupe::bench::registerAll(bench);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

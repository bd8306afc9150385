// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace klanglupe::bench {

using Clock = std::chrono::steady_clock;

// A program started straight with fork and exec, so that the moment of the start is known to a
// few microseconds. It dies with this process; the destructor ends it if it still runs.
class ChildProcess {
public:
    // environment: "NAME=value" entries, the child's whole environment; arguments follow the
    // program's name.
    ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                 const std::vector<std::string>& arguments = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    [[nodiscard]] bool isStarted() const { return pid_ > 0; }
    // The moment just before the fork.
    [[nodiscard]] Clock::time_point startedAt() const { return startedAt_; }

    // True when the program has ended within the timeout.
    bool waitForExit(std::chrono::milliseconds timeout);
    // Asks the program to end, and kills it when it does not within a moment.
    void stop();

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    Clock::time_point startedAt_;
};

// The environment of this process with the given entries replaced or added ("NAME=value") and
// the named ones removed.
std::vector<std::string> environmentWith(const std::vector<std::string>& entries,
                                         const std::vector<std::string>& removed = {});

} // namespace klanglupe::bench

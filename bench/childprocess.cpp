// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/childprocess.h"

#include <algorithm>
#include <csignal>
#include <thread>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace klanglupe::bench {

namespace {

// "PATH=/bin" gives "PATH"; an entry without "=" is returned whole.
std::string nameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& environment,
                           const std::vector<std::string>& arguments) {
    // Everything the child needs is made before the fork: after it, only exec.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    // execve wants pointers to non-const char, hence the casts. The arrays only point into the
    // caller's strings, which the child has as its own copy after the fork.
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : environment) {
        envp.push_back(const_cast<char*>(entry.c_str()));
    }
    envp.push_back(nullptr);
    startedAt_ = Clock::now();
    // When fork fails, pid_ is -1 and the other methods do nothing. A failed exec still counts as
    // started and shows as an early exit with status 127.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    stop();
}

bool ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    // A child already reaped is not waited for again, as its number may by then belong to another
    // process.
    if (pid_ <= 0 || ended_) {
        return ended_;
    }
    const auto deadline = Clock::now() + timeout;
    while (true) {
        int status = 0;
        // Looks before checking the deadline, so a timeout of 0 still notices an ended child.
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void ChildProcess::stop() {
    if (pid_ <= 0 || ended_) {
        return;
    }
    ::kill(pid_, SIGTERM);
    if (!waitForExit(std::chrono::milliseconds(2000))) {
        ::kill(pid_, SIGKILL);
        // SIGKILL cannot be ignored, so this wait needs no timeout; it also clears the zombie.
        int status = 0;
        ::waitpid(pid_, &status, 0);
        ended_ = true;
    }
}

std::vector<std::string> environmentWith(const std::vector<std::string>& entries,
                                         const std::vector<std::string>& removed) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string name = nameOf(*entry);
        const auto replaced = [&name](const std::string& e) { return nameOf(e) == name; };
        if (std::find(removed.begin(), removed.end(), name) == removed.end() &&
            std::none_of(entries.begin(), entries.end(), replaced)) {
            environment.emplace_back(*entry);
        }
    }
    // Removal touches only inherited variables: a name in both lists still ends up set.
    environment.insert(environment.end(), entries.begin(), entries.end());
    return environment;
}

} // namespace klanglupe::bench

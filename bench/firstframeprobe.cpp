// SPDX-License-Identifier: GPL-3.0-or-later
// A probe loaded into an unchanged program with LD_PRELOAD. It notes the moment the program's
// main() is entered, watches for the first paint of a top-level widget, and once that frame is
// complete (the event loop is back after painting it) writes one line to the file named by
// KLANGLUPE_PROBE_OUT:
//
//   startup_ns=<main to first frame> rss_kib=<resident memory then>
//       [idle_cpu_us=<...> idle_switches=<...>]
//
// With KLANGLUPE_PROBE_IDLE_MS set, the program is left alone for a second and then for that
// long, and the line also gives the processor time its threads (the probe's own left out) used in
// the second span, and how often they were switched out: a timer or a poll would show as
// wake-ups. Then the process ends at once.

#include "bench/residentmemory.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point mainEntered;

struct Usage {
    std::int64_t cpuNanoseconds = 0;
    long contextSwitches = 0; // each time a thread went to sleep or was preempted
};

using ThreadUsage = std::map<std::string, Usage>;

// What each thread of the process but the calling one has used so far, by thread id, from the
// kernel's per-thread accounting: time on a processor to the nanosecond, and context switches.
ThreadUsage othersUsage() {
    ThreadUsage threads;
    const std::string own = std::to_string(::gettid());
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) {
        return threads;
    }
    while (const dirent* task = ::readdir(tasks)) {
        const std::string tid = task->d_name;
        if (tid == "." || tid == ".." || tid == own) {
            continue;
        }
        const std::string folder = "/proc/self/task/" + tid + "/";
        Usage& usage = threads[tid];
        std::ifstream schedstat(folder + "schedstat");
        std::int64_t onCpu = 0;
        if (schedstat >> onCpu) {
            usage.cpuNanoseconds += onCpu;
        }
        std::ifstream status(folder + "status");
        for (std::string line; std::getline(status, line);) {
            const auto colon = line.find(':');
            if (line.find("ctxt_switches:") != std::string::npos && colon != std::string::npos) {
                usage.contextSwitches += std::stol(line.substr(colon + 1));
            }
        }
    }
    ::closedir(tasks);
    return threads;
}

// From before to after; a thread that has started meanwhile counts from zero, one that has
// ended is left out.
Usage usedBetween(const ThreadUsage& before, const ThreadUsage& after) {
    Usage used;
    for (const auto& [tid, usage] : after) {
        const auto earlier = before.find(tid);
        const Usage start = earlier != before.end() ? earlier->second : Usage{};
        used.cpuNanoseconds += usage.cpuNanoseconds - start.cpuNanoseconds;
        used.contextSwitches += usage.contextSwitches - start.contextSwitches;
    }
    return used;
}

[[noreturn]] void writeAndEnd(const std::string& line) {
    if (const char* path = std::getenv("KLANGLUPE_PROBE_OUT")) {
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            const ssize_t written = ::write(fd, line.data(), line.size());
            static_cast<void>(written);
            ::close(fd);
        }
    }
    std::_Exit(0);
}

void frameComplete() {
    const auto startup =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - mainEntered);
    std::string line = "startup_ns=" + std::to_string(startup.count()) +
                       " rss_kib=" + std::to_string(klanglupe::bench::residentKib());
    const char* idle = std::getenv("KLANGLUPE_PROBE_IDLE_MS");
    if (idle == nullptr) {
        writeAndEnd(line + "\n");
    }
    // The program goes back to its event loop. After a second for whatever the start-up has left
    // to do, this thread measures the idle time of all the others.
    const auto idleTime = std::chrono::milliseconds(std::atol(idle));
    std::thread([line, idleTime] {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const ThreadUsage before = othersUsage();
        std::this_thread::sleep_for(idleTime);
        const Usage used = usedBetween(before, othersUsage());
        writeAndEnd(line + " idle_cpu_us=" + std::to_string(used.cpuNanoseconds / 1000) +
                    " idle_switches=" + std::to_string(used.contextSwitches) + "\n");
    }).detach();
}

// Sees every event of the application; reacts once, to the first paint of a top-level widget.
class FirstFrameWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            // Queued: it runs once the whole frame, every child included, is painted and flushed.
            QMetaObject::invokeMethod(QCoreApplication::instance(), &frameComplete,
                                      Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool seen_ = false;
};

void watchTheApplication() {
    QCoreApplication::instance()->installEventFilter(new FirstFrameWatcher);
}

// Runs from the application's constructor.
[[maybe_unused]] const bool registered = [] {
    qAddPreRoutine(&watchTheApplication);
    return true;
}();

using MainFunction = int (*)(int, char**, char**);
MainFunction programMain = nullptr;

int timedMain(int argc, char** argv, char** environment) {
    mainEntered = Clock::now();
    return programMain(argc, argv, environment);
}

} // namespace

// The C library calls the program's main() from here; the probe puts its clock in between.
extern "C" int __libc_start_main(MainFunction main, int argc, char** argv, void* init, void* fini,
                                 void* rtldFini, void* stackEnd) {
    using StartMain = int (*)(MainFunction, int, char**, void*, void*, void*, void*);
    programMain = main;
    void* next = dlsym(RTLD_NEXT, "__libc_start_main");
    StartMain startMain = nullptr;
    static_assert(sizeof(startMain) == sizeof(next));
    std::memcpy(&startMain, &next, sizeof(next));
    return startMain(&timedMain, argc, argv, init, fini, rtldFini, stackEnd);
}

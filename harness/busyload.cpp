// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/busyload.h"

#include "harness/xsession.h"

#include <QThread>

#include <algorithm>

namespace klanglupe::harness {

// Keeps every core busy with one endless shell loop each, run as child processes that loops_ owns
// and the destructor ends.
BusyLoad::BusyLoad() {
    for (int core = 0; core < QThread::idealThreadCount(); ++core) {
        auto& loop = *loops_.emplace_back(std::make_unique<QProcess>());
        endWithParent(loop);
        // nice runs sh in its own process, so kill() in the destructor reaches the loop itself.
        loop.start("nice", {"-n", "19", "sh", "-c", "while :; do :; done"});
        loop.waitForStarted();
    }
}

BusyLoad::~BusyLoad() {
    for (auto& loop : loops_) {
        loop->kill();
        loop->waitForFinished();
    }
}

bool BusyLoad::isRunning() const {
    return std::all_of(loops_.begin(), loops_.end(),
                       [](const auto& loop) { return loop->state() == QProcess::Running; });
}

} // namespace klanglupe::harness

#include "tests/e2e/busyload.h"

#include "harness/xsession.h"

#include <algorithm>
#include <thread>

namespace klanglupe::e2e {

BusyLoad::BusyLoad() {
    const unsigned processors = std::max(1U, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < processors; ++i) {
        auto& loop = *loops_.emplace_back(std::make_unique<QProcess>());
        harness::endWithParent(loop);
        // nice runs the shell in its own place: the process to stop is the loop itself.
        loop.start("nice", {"-n", "19", "sh", "-c", "while :; do :; done"});
    }
}

BusyLoad::~BusyLoad() {
    for (auto& loop : loops_) {
        loop->kill();
        loop->waitForFinished(2000);
    }
}

bool BusyLoad::isRunning() const {
    return std::all_of(loops_.begin(), loops_.end(), [](const auto& loop) {
        return loop->waitForStarted(5000) && loop->state() == QProcess::Running;
    });
}

} // namespace klanglupe::e2e

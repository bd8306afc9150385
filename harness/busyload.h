// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>

#include <memory>
#include <vector>

namespace klanglupe::harness {

// The test load of a busy machine: one busy loop on every core, at the lowest priority (nice
// 19), as long as the object lives.
class BusyLoad {
public:
    BusyLoad();
    ~BusyLoad();
    BusyLoad(const BusyLoad&) = delete;
    BusyLoad& operator=(const BusyLoad&) = delete;

    // False when a loop did not start.
    [[nodiscard]] bool isRunning() const;

private:
    std::vector<std::unique_ptr<QProcess>> loops_;
};

} // namespace klanglupe::harness

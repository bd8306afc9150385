#pragma once

#include <QProcess>

#include <memory>
#include <vector>

namespace klanglupe::e2e {

// A loaded machine: a busy loop on every processor at the lowest priority (nice 19), as long as
// the object lives. What the tool does at normal priority must hold up meanwhile.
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

} // namespace klanglupe::e2e

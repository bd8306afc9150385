// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/sessionbus.h"

#include "harness/xsession.h"

#include <QElapsedTimer>

namespace klanglupe::harness {

namespace {

// Runs dbus-daemon as a child and reads the bus address from its standard output. The constructor
// blocks until the line is complete, the daemon ends or the time runs out; on failure it sets
// failure_ and leaves address_ empty.
constexpr int StartTimeoutMs = 10000;

} // namespace

SessionBus::SessionBus() {
    endWithParent(daemon_);
    daemon_.setStandardErrorFile(QProcess::nullDevice());
    // The daemon writes the address clients connect to as one line once it listens.
    daemon_.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1"});
    if (!daemon_.waitForStarted(StartTimeoutMs)) {
        failure_ = "dbus-daemon does not start: " + daemon_.errorString();
        return;
    }
    QByteArray line;
    QElapsedTimer clock;
    clock.start();
    while (!line.contains('\n') && clock.elapsed() < StartTimeoutMs &&
           daemon_.state() == QProcess::Running) {
        daemon_.waitForReadyRead(50);
        // The line may come in pieces; only the newline shows that the address is whole.
        line += daemon_.readAllStandardOutput();
    }
    if (!line.contains('\n')) {
        failure_ = "dbus-daemon did not report its address";
        return;
    }
    address_ = QString::fromLocal8Bit(line.trimmed());
}

SessionBus::~SessionBus() {
    stopProcess(daemon_);
}

} // namespace klanglupe::harness

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>

namespace klanglupe::harness {

// A private session message bus, as every desktop session runs one. Without it each toolkit
// program looks for one at start-up and tries to launch its own, which costs it several
// milliseconds and changes what the start-up figures measure. Stopped by the destructor; killed by
// the kernel should the owning process die first.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Empty when the bus did not come up; failure() says why.
    [[nodiscard]] const QString& address() const { return address_; }
    [[nodiscard]] const QString& failure() const { return failure_; }

private:
    QProcess daemon_;
    QString address_;
    QString failure_;
};

} // namespace klanglupe::harness

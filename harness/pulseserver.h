// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace klanglupe::harness {

// A private PulseAudio server at its default settings with one null sink ("null", which plays
// into nothing; its monitor "null.monitor" records what it plays), listening on a socket in a
// folder of its own. Its clients find it by the PULSE_SERVER of clientEnvironment() (or set in
// the process). Stopped by the destructor; killed by the kernel should the owning process die
// first.
class PulseServer {
public:
    PulseServer();
    ~PulseServer();
    PulseServer(const PulseServer&) = delete;
    PulseServer& operator=(const PulseServer&) = delete;

    // False when the server did not come up; failure() says why.
    [[nodiscard]] bool isReady() const { return failure_.isEmpty(); }
    [[nodiscard]] const QString& failure() const { return failure_; }
    // "unix:<socket>", the value of PULSE_SERVER.
    [[nodiscard]] QString address() const;
    // The environment with PULSE_SERVER set to this server.
    [[nodiscard]] QProcessEnvironment clientEnvironment(
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) const;

    // Kills the server at once, as a crash would; start() brings a fresh one up on the same
    // socket and returns isReady().
    void kill();
    bool start();
    // Stops the server's process (held) or lets it go on: a server that does not answer. Let
    // go, its sink goes on from then, as a device's does after a stall.
    void hold(bool held);

private:
    bool waitUntilAnswering();
    // Runs pactl on this server; true when it succeeded.
    bool pactl(const QStringList& arguments) const;

    QTemporaryDir folder_;
    QProcess server_;
    QString failure_;
    bool held_ = false;
};

} // namespace klanglupe::harness

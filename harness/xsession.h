// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harness/sessionbus.h"

#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <vector>

namespace klanglupe::harness {

// A private X server (Xvfb, 24 bits at 96 dpi, 1280 x 1024 unless asked otherwise) with a small
// window manager on it, and a session message bus for its clients.
// Everything it starts is stopped by its destructor, and killed by the kernel should the test
// process die first, so a failing test leaves nothing behind.
class XSession {
public:
    explicit XSession(QSize screen = {1280, 1024});
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False when the server or the window manager did not come up; failure() says why.
    [[nodiscard]] bool isReady() const { return failure_.isEmpty(); }
    [[nodiscard]] const QString& failure() const { return failure_; }
    [[nodiscard]] const QString& display() const { return display_; }

    // The environment of a client of this server: DISPLAY and the session bus set, no other
    // display or platform.
    [[nodiscard]] QProcessEnvironment clientEnvironment() const;

    // Runs a short command against the server and returns its standard output; nullopt when it
    // fails or does not finish within timeoutMs (long: on a loaded machine a command that takes
    // a few milliseconds may take seconds).
    std::optional<QString> run(const QString& program, const QStringList& arguments,
                               int timeoutMs = 30000) const;

    // The whole screen as the server shows it now (null image on failure).
    [[nodiscard]] QImage screenshot() const;

    // A long-running client started with clientEnvironment() and the variables of extra;
    // owned by the session.
    QProcess& startClient(const QString& program, const QStringList& arguments = {},
                          const QProcessEnvironment& extra = {});

    // Ends the X server now, under its clients.
    void stopServer();

    // Stops the window manager's process (held) or lets it go on: a window manager too busy to
    // answer for a while.
    void holdWindowManager(bool held);

private:
    void startServer(QSize screen);
    void switchToSyntheticKeyboard();
    void startWindowManager();

    QTemporaryDir scratch_;
    SessionBus bus_; // stopped after everything else
    QString failure_;
    QString display_;
    std::unique_ptr<QProcess> server_;
    std::unique_ptr<QProcess> windowManager_;
    std::vector<std::unique_ptr<QProcess>> clients_;
};

// Makes a process end with its parent, whatever way the parent ends.
void endWithParent(QProcess& process);

// Stops a process: asks it to end, then kills it when it does not within a moment.
void stopProcess(QProcess& process);

} // namespace klanglupe::harness

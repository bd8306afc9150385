// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harness/xsession.h"

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace klanglupe::e2e {

using harness::XSession;

// The real program running in an XSession, driven as a user would: pointer clicks at window
// coordinates and key presses through the X server, observed on screenshots.
class ToolWindow {
public:
    ToolWindow(XSession& session, const QString& program, const QStringList& arguments = {},
               const QProcessEnvironment& extra = {});

    // Waits until the program's window whose title matches the pattern (xdotool's regular
    // expression; the main window's "KLANGLUPE" unless told) is on the screen and active; empty
    // when it is, else why not. From then on the window is the one driven and observed.
    QString waitForWindow(const QString& titlePattern = QStringLiteral("^KLANGLUPE$"));
    [[nodiscard]] const QString& windowId() const { return windowId_; }
    [[nodiscard]] XSession& session() const { return session_; }
    [[nodiscard]] QString title() const;

    // Where the client area and the window with its frame are on the screen now.
    [[nodiscard]] std::optional<QRect> clientRect() const;
    [[nodiscard]] std::optional<QRect> frameRect() const;

    // A click or a double click of the left button at client coordinates.
    void click(QPoint client) const;
    // A click at screen coordinates, e.g. on the window manager's frame.
    void clickScreen(QPoint screen, int clicks = 1) const;
    // Key presses in xdotool's names ("Tab", "space", "alt+F4"), sent to the focused window.
    void key(const QString& keys) const;
    // The same with delayMs between one key's release and the next key's press.
    void keyWithDelay(const QStringList& keys, int delayMs) const;
    // Parks the pointer where it covers no control, so that no screenshot depends on it.
    void parkPointer() const;
    // Runs an xdotool command on the window ("windowmove", "windowsize", ...).
    bool windowCommand(const QString& command, const QStringList& arguments = {}) const;

    // The client area, or the whole screen, as it is now (null image when it cannot be had).
    [[nodiscard]] QImage clientImage() const;
    [[nodiscard]] QImage screenImage() const { return session_.screenshot(); }
    // Takes images until accept() holds for one, for at most timeoutMs; returns the last.
    using Acceptance = std::function<bool(const QImage&)>;
    QImage waitForClient(const Acceptance& accept, int timeoutMs = 10000) const;
    QImage waitForScreen(const Acceptance& accept, int timeoutMs = 10000) const;

    // The exit code when the program ends within timeoutMs; nullopt if it does not, or crashes.
    std::optional<int> waitForExit(int timeoutMs);
    [[nodiscard]] bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    [[nodiscard]] qint64 processId() const { return process_.processId(); }
    [[nodiscard]] QString errorOutput();
    // Whether the running program has a file of that name mapped (a library it has loaded).
    [[nodiscard]] bool hasLoaded(const QString& fileName) const;

private:
    // Runs xdotool to the end; a failure fails the test.
    void sendInput(const QStringList& arguments) const;
    QImage waitFor(const std::function<QImage()>& take, const Acceptance& accept,
                   int timeoutMs) const;

    XSession& session_;
    QProcess& process_;
    QString windowId_;
};

} // namespace klanglupe::e2e

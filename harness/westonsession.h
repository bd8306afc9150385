// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "harness/sessionbus.h"

#include <QImage>
#include <QPoint>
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

// A private Wayland desktop: weston on its headless backend (drawn by its CPU renderer, so that
// it can be photographed), one output of the given size and scale, its desktop shell, and a
// session message bus. Weston's headless backend has no input devices: the session's own weston
// module (westoninput.cpp) adds a seat with a pointer and a keyboard that the session moves,
// clicks and types on, so that clients get input from the compositor as from a user.
// Everything it starts is stopped by its destructor, and killed by the kernel should the test
// process die first.
class WestonSession {
public:
    explicit WestonSession(QSize screen = {1024, 768}, int scale = 1);
    ~WestonSession();
    WestonSession(const WestonSession&) = delete;
    WestonSession& operator=(const WestonSession&) = delete;

    // False when the compositor did not come up; failure() says why.
    [[nodiscard]] bool isReady() const { return failure_.isEmpty(); }
    [[nodiscard]] const QString& failure() const { return failure_; }

    // The environment of a native Wayland client of this compositor: its socket, Qt's Wayland
    // platform, the session bus; no X display, so nothing can fall back to X11.
    [[nodiscard]] QProcessEnvironment clientEnvironment() const;

    // A long-running client started with clientEnvironment(); owned by the session.
    QProcess& startClient(const QString& program, const QStringList& arguments = {});

    // A desktop window as the compositor has it mapped: its place and size on the desktop (in
    // desktop coordinates, the output's scale left out), its title and its app id.
    struct Window {
        QRect geometry;
        QString title;
        QString appId;
    };
    // The mapped windows, once every input sent before has been carried out; nullopt when the
    // compositor does not answer.
    [[nodiscard]] std::optional<std::vector<Window>> windows() const;

    // The whole output as the compositor shows it now, in device pixels (null image on failure).
    [[nodiscard]] QImage screenshot() const;

    // The pointer to a desktop point; a click of the left button there; a key (Linux input code)
    // pressed and released. Each is carried out by the compositor in the order sent.
    void movePointer(QPoint desktop) const;
    void click(QPoint desktop) const;
    void key(int code) const;

    // Ends the compositor now, under its clients.
    void stopServer();

private:
    void startCompositor(QSize screen, int scale);
    bool send(const QByteArray& commands) const;

    QTemporaryDir scratch_;
    SessionBus bus_; // stopped after everything else
    QString failure_;
    QString socket_;
    QString inputPipe_;
    int inputFd_ = -1;
    std::unique_ptr<QProcess> compositor_;
    std::vector<std::unique_ptr<QProcess>> clients_;
};

} // namespace klanglupe::harness

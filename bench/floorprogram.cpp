// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/floorprogram.h"

#include "ui/platform/application.h"
#include "ui/platform/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

namespace klanglupe::bench {

namespace {

// Size of the client area alone; the frame's margins are added to it only to work out the
// placement.
constexpr int ClientWidth = 710;
constexpr int ClientHeight = 500;

} // namespace

int runFloorProgram(const std::function<void(QWidget& window)>& fill) {
    platform::Application application;
    // Checked before the window is built, since Qt aborts when a QWidget is constructed without a
    // QApplication.
    if (!application.isReady()) {
        platform::reportNoWindow(application.failure());
        return platform::NoWindowExitCode;
    }
    // Declared after application, so it is destroyed first, while the toolkit still exists.
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window.setAutoFillBackground(true);
    window.setCursor(Qt::ArrowCursor);
    window.setWindowTitle(QStringLiteral("KLANGLUPE"));
    window.resize(ClientWidth, ClientHeight);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Called for its side effect: it creates the native window, without which windowHandle()
        // is still null before show() and the margins would count as zero.
        window.winId();
        const QMargins frame =
            window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
        // Margins of 1 left and right, 30 above and 1 below would give 712 by 531.
        const QSize outer(ClientWidth + frame.left() + frame.right(),
                          ClientHeight + frame.top() + frame.bottom());
        // The screen's own corner is added because a primary screen need not start at 0,0 on a
        // desktop of several.
        window.move(screen->geometry().topLeft() +
                    platform::centredTopLeft(screen->geometry().size(), outer));
    }
    window.show();
    // As in the tool, the window goes to the window manager first and the controls are made while
    // it is framed.
    fill(window);
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}

} // namespace klanglupe::bench

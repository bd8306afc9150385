// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/placement.h"

#include <QGuiApplication>
#include <QMargins>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace klanglupe::platform {

namespace {

int centredOffset(int screen, int outer) {
    // An outer size larger than the screen leaves no room, so the offset is 0 and the window
    // overruns only at the right or bottom.
    const int room = screen - std::min(outer, screen);
    return room / 2; // room >= 0, so this rounds down
}

} // namespace

QPoint centredTopLeft(QSize screen, QSize outer) {
    return {centredOffset(screen.width(), outer.width()),
            centredOffset(screen.height(), outer.height())};
}

void placeCentredOnPrimaryScreen(QWidget& top, QSize clientSize, QMargins frame) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QSize outer(clientSize.width() + frame.left() + frame.right(),
                      clientSize.height() + frame.top() + frame.bottom());
    // The offset counts from the screen's own corner, which need not be (0, 0) on a desktop of
    // several screens.
    const QPoint outerTopLeft =
        screen->geometry().topLeft() + centredTopLeft(screen->geometry().size(), outer);
    // setGeometry takes the area inside the frame: 800 wide with 4 each side on 1920 gives outer
    // 808, offset 556, client left 560.
    top.setGeometry(QRect(outerTopLeft + QPoint(frame.left(), frame.top()), clientSize));
}

} // namespace klanglupe::platform

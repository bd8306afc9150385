// The floor of the start-up figures: Qt made ready as the tool makes it, and one empty
// top-level window of the tool's client size, title, frame style, background and placement, with
// no controls, no picture and no fonts of its own. What the tool takes beyond this is its own.

#include "ui/platform/application.h"
#include "ui/platform/placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QWindow>

int main() {
    klanglupe::platform::Application application;
    if (!application.isReady()) {
        klanglupe::platform::reportNoWindow(application.failure());
        return klanglupe::platform::NoWindowExitCode;
    }
    QWidget window;
    window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    window.setAutoFillBackground(true);
    window.setCursor(Qt::ArrowCursor);
    window.setWindowTitle(QStringLiteral("KLANGLUPE"));
    window.resize(710, 500);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        window.winId();
        const QMargins frame =
            window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
        const QSize outer(710 + frame.left() + frame.right(), 500 + frame.top() + frame.bottom());
        window.move(screen->geometry().topLeft() +
                    klanglupe::platform::centredTopLeft(screen->geometry().size(), outer));
    }
    window.show();
    // The close box ends the program, as it ends the tool.
    QApplication::setQuitOnLastWindowClosed(true);
    return QApplication::exec();
}

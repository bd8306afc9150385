// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/e2e/toolwindow.h"

#include "tests/e2e/pointerhold.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

namespace klanglupe::e2e {

namespace {

constexpr int PollMs = 50;
// An input command is never cut short: one stopped between a button's press and its release
// would leave the button held, and the next click would be lost. On a loaded machine starting
// xdotool alone can take seconds.
constexpr int InputTimeoutMs = 60000;

// The number after "label:" in xwininfo's report, e.g. "Absolute upper-left X:  285".
std::optional<int> reportedNumber(const QString& report, const QString& label) {
    const QRegularExpression line("^\\s*" + QRegularExpression::escape(label) + ":\\s*(-?\\d+)",
                                  QRegularExpression::MultilineOption);
    const auto match = line.match(report);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1).toInt();
}

} // namespace

ToolWindow::ToolWindow(XSession& session, const QString& program, const QStringList& arguments,
                       const QProcessEnvironment& extra)
    : session_(session), process_(session.startClient(program, arguments, extra)) {}

QString ToolWindow::waitForWindow(const QString& titlePattern) {
    QElapsedTimer clock;
    clock.start();
    windowId_.clear();
    QString missing = "no window titled " + titlePattern;
    while (clock.elapsed() < 15000) {
        if (process_.state() == QProcess::NotRunning) {
            return QString("the program ended (exit code %1): %2")
                .arg(process_.exitCode())
                .arg(errorOutput());
        }
        if (windowId_.isEmpty()) {
            const auto found =
                session_.run("xdotool", {"search", "--onlyvisible", "--name", titlePattern});
            if (found && !found->trimmed().isEmpty()) {
                windowId_ = found->trimmed().section('\n', 0, 0);
            }
        }
        if (!windowId_.isEmpty()) {
            // Viewable, framed and active: the window manager has placed it, drawn its frame and
            // given it the keyboard, as for a window the user has just started.
            const auto info = session_.run("xwininfo", {"-id", windowId_});
            const auto extents = session_.run("xprop", {"-id", windowId_, "_NET_FRAME_EXTENTS"});
            const auto active = session_.run("xdotool", {"getactivewindow"});
            if (info && info->contains("IsViewable") && extents && extents->contains("=") &&
                active && active->trimmed() == windowId_) {
                return {};
            }
            missing = "the window is not viewable and active in a frame";
        }
        QThread::msleep(PollMs);
    }
    return missing;
}

QString ToolWindow::title() const {
    return session_.run("xdotool", {"getwindowname", windowId_}).value_or("").trimmed();
}

std::optional<QRect> ToolWindow::clientRect() const {
    const auto info = session_.run("xwininfo", {"-id", windowId_});
    if (!info) {
        return std::nullopt;
    }
    const auto left = reportedNumber(*info, "Absolute upper-left X");
    const auto top = reportedNumber(*info, "Absolute upper-left Y");
    const auto width = reportedNumber(*info, "Width");
    const auto height = reportedNumber(*info, "Height");
    if (!left || !top || !width || !height) {
        return std::nullopt;
    }
    return QRect(*left, *top, *width, *height);
}

std::optional<QRect> ToolWindow::frameRect() const {
    const auto client = clientRect();
    const auto extents = session_.run("xprop", {"-id", windowId_, "_NET_FRAME_EXTENTS"});
    if (!client || !extents) {
        return std::nullopt;
    }
    // "_NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom"
    const auto parts = extents->section('=', 1).split(',');
    if (parts.size() != 4) {
        return std::nullopt;
    }
    const int left = parts[0].trimmed().toInt();
    const int right = parts[1].trimmed().toInt();
    const int top = parts[2].trimmed().toInt();
    const int bottom = parts[3].trimmed().toInt();
    return client->adjusted(-left, -top, right, bottom);
}

void ToolWindow::click(QPoint client) const {
    const auto rect = clientRect();
    if (!rect) {
        ADD_FAILURE() << "no client area to click on";
        return;
    }
    clickScreen(rect->topLeft() + client);
}

void ToolWindow::clickScreen(QPoint screen, int clicks) const {
    sendInput({"mousemove", "--sync", QString::number(screen.x()), QString::number(screen.y()),
               "click", "--repeat", QString::number(clicks), "--delay", "120", "1"});
    // The window manager may still hold the click (it takes each one on the window for its
    // click-to-focus and passes it on when it gets round to it); the pointer stays until then,
    // or the release would count where the pointer goes next, off the button.
    if (!waitUntilPointerIsFree(session_.display(), InputTimeoutMs)) {
        ADD_FAILURE() << "the pointer is still held after a click";
    }
}

void ToolWindow::key(const QString& keys) const {
    sendInput({"key", "--delay", "60", keys});
}

void ToolWindow::keyWithDelay(const QStringList& keys, int delayMs) const {
    sendInput(QStringList{"key", "--delay", QString::number(delayMs)} + keys);
}

void ToolWindow::parkPointer() const {
    // xdotool waits for a pointer that stands there already to move, for 15 seconds.
    const auto where = session_.run("xdotool", {"getmouselocation", "--shell"});
    if (where && where->contains("X=5\n") && where->contains("Y=5\n")) {
        return;
    }
    sendInput({"mousemove", "--sync", "5", "5"});
}

void ToolWindow::sendInput(const QStringList& arguments) const {
    if (!session_.run("xdotool", arguments, InputTimeoutMs)) {
        ADD_FAILURE() << "xdotool " << arguments.join(' ').toStdString() << " failed";
    }
}

bool ToolWindow::windowCommand(const QString& command, const QStringList& arguments) const {
    return session_.run("xdotool", QStringList{command} << windowId_ << arguments, InputTimeoutMs)
        .has_value();
}

QImage ToolWindow::clientImage() const {
    const auto rect = clientRect();
    if (!rect) {
        return {};
    }
    const QImage screen = session_.screenshot();
    if (screen.isNull()) {
        return {};
    }
    return screen.copy(*rect);
}

QImage ToolWindow::waitForClient(const Acceptance& accept, int timeoutMs) const {
    return waitFor([this] { return clientImage(); }, accept, timeoutMs);
}

QImage ToolWindow::waitForScreen(const Acceptance& accept, int timeoutMs) const {
    return waitFor([this] { return screenImage(); }, accept, timeoutMs);
}

QImage ToolWindow::waitFor(const std::function<QImage()>& take, const Acceptance& accept,
                           int timeoutMs) const {
    QElapsedTimer clock;
    clock.start();
    QImage image;
    do {
        image = take();
        if (!image.isNull() && accept(image)) {
            break;
        }
        QThread::msleep(PollMs);
    } while (clock.elapsed() < timeoutMs);
    return image;
}

std::optional<int> ToolWindow::waitForExit(int timeoutMs) {
    if (!process_.waitForFinished(timeoutMs) && process_.state() != QProcess::NotRunning) {
        return std::nullopt;
    }
    if (process_.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return process_.exitCode();
}

QString ToolWindow::errorOutput() {
    return QString::fromLocal8Bit(process_.readAllStandardError());
}

bool ToolWindow::hasLoaded(const QString& fileName) const {
    QFile maps(QStringLiteral("/proc/%1/maps").arg(process_.processId()));
    if (!maps.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray ending = '/' + fileName.toLocal8Bit();
    for (const QByteArray& line : maps.readAll().split('\n')) {
        if (line.endsWith(ending)) {
            return true;
        }
    }
    return false;
}

} // namespace klanglupe::e2e

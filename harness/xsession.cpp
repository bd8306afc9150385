// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/xsession.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace klanglupe::harness {

namespace {

constexpr int StartTimeoutMs = 10000;
constexpr int PollMs = 50;

} // namespace

void endWithParent(QProcess& process) {
    // Runs in the child between fork and exec, so it has to be set before start(); the setting
    // survives the exec. Linux ties the signal to the thread that started the child, so a process
    // started from a short-lived thread is killed when that thread ends.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

void stopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    // Blocks for up to about 4 s: two seconds for the process to end by itself and two more after
    // the kill.
    process.terminate();
    if (!process.waitForFinished(2000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

XSession::XSession(QSize screen) {
    startServer(screen);
    if (isReady()) {
        switchToSyntheticKeyboard();
    }
    if (isReady()) {
        startWindowManager();
    }
}

XSession::~XSession() {
    // Clients first, then the window manager, the server last.
    for (auto it = clients_.rbegin(); it != clients_.rend(); ++it) {
        stopProcess(**it);
    }
    if (windowManager_) {
        // A window manager still held by holdWindowManager() does not react to the request to end
        // and is killed after the grace period.
        stopProcess(*windowManager_);
    }
    if (server_) {
        stopProcess(*server_);
    }
}

void XSession::startServer(QSize screen) {
    server_ = std::make_unique<QProcess>();
    endWithParent(*server_);
    // Standard output carries the display number and must stay free of error messages.
    server_->setProcessChannelMode(QProcess::SeparateChannels);
    server_->setStandardErrorFile(QProcess::nullDevice());
    // -displayfd 1: the server picks a free display and writes its number to our pipe.
    const QString screenMode = QString("%1x%2x24").arg(screen.width()).arg(screen.height());
    server_->start("Xvfb", {"-displayfd", "1", "-screen", "0", screenMode, "-dpi", "96",
                            "-nolisten", "tcp", "-noreset"});
    if (!server_->waitForStarted(StartTimeoutMs)) {
        failure_ = "Xvfb does not start: " + server_->errorString();
        return;
    }
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // Reads until the line break, because the digits may come in pieces and ":1" would be a wrong
    // display if "12" was meant. Waiting on the process also lets QProcess notice that the server
    // has ended.
    while (!number.contains('\n') && clock.elapsed() < StartTimeoutMs &&
           server_->state() == QProcess::Running) {
        server_->waitForReadyRead(PollMs);
        number += server_->readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        failure_ = "Xvfb did not report its display";
        return;
    }
    // An output of "7" and a line break gives ":7".
    display_ = ":" + QString::fromLatin1(number.trimmed());
}

// The first synthetic key makes the server's core keyboard follow the synthetic device, which
// announces a keyboard mapping change to every client. A window manager then drops its key
// bindings and takes them again one by one, and a key pressed meanwhile (the F4 of Alt+F4)
// reaches the focused window instead. One key now, while there are no clients, spares the
// tests that.
void XSession::switchToSyntheticKeyboard() {
    // The test is for a missing result, not for empty output: xdotool prints nothing here and
    // still succeeds.
    if (!run("xdotool", {"key", "shift"})) {
        failure_ = "xdotool cannot send a key to the new server";
    }
}

void XSession::stopServer() {
    if (server_) {
        stopProcess(*server_);
    }
}

void XSession::holdWindowManager(bool held) {
    // Without a running process processId() is 0, and the signal would go to the caller's own
    // process group.
    if (windowManager_ && windowManager_->state() == QProcess::Running) {
        ::kill(static_cast<pid_t>(windowManager_->processId()), held ? SIGSTOP : SIGCONT);
    }
}

void XSession::startWindowManager() {
    windowManager_ = std::make_unique<QProcess>();
    endWithParent(*windowManager_);
    windowManager_->setProcessEnvironment(clientEnvironment());
    windowManager_->setStandardOutputFile(QProcess::nullDevice());
    windowManager_->setStandardErrorFile(QProcess::nullDevice());
    // The window manager runs its start-up command once it manages the screen; until then a
    // new window could go unmanaged.
    const QString readyFile = scratch_.filePath("window-manager-ready");
    windowManager_->start("openbox", {"--sm-disable", "--startup", "touch " + readyFile});
    if (!windowManager_->waitForStarted(StartTimeoutMs)) {
        failure_ = "openbox does not start: " + windowManager_->errorString();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StartTimeoutMs && windowManager_->state() == QProcess::Running) {
        if (QFileInfo::exists(readyFile)) {
            // Leaves failure_ empty, which is what isReady() reports as success.
            return;
        }
        QThread::msleep(PollMs);
    }
    failure_ = "openbox did not take over the screen";
}

QProcessEnvironment XSession::clientEnvironment() const {
    auto environment = QProcessEnvironment::systemEnvironment();
    // Settings of the user's session that would send a client to another display or change its
    // scale or style. The server is started without an authority file, so the user's XAUTHORITY
    // has no use here.
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR",
                             "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_ENABLE_HIGHDPI_SCALING",
                             "QT_STYLE_OVERRIDE"}) {
        environment.remove(name);
    }
    environment.insert("DISPLAY", display_);
    // A bus that did not come up does not fail this session, unlike in WestonSession; clients then
    // keep whatever bus address was inherited.
    if (!bus_.address().isEmpty()) {
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
    }
    environment.insert("XDG_RUNTIME_DIR", scratch_.path()); // private, as the toolkit wants it
    return environment;
}

std::optional<QString> XSession::run(const QString& program, const QStringList& arguments,
                                     int timeoutMs) const {
    QProcess process;
    endWithParent(process);
    process.setProcessEnvironment(clientEnvironment());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    // Also false when the program cannot be started, so a missing tool gives nullopt like a slow
    // one.
    if (!process.waitForFinished(timeoutMs)) {
        stopProcess(process);
        return std::nullopt;
    }
    // A crash and a non-zero exit code both count as failure, and the output is then dropped. On
    // success the text is returned as printed, with its final line break.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QImage XSession::screenshot() const {
    QProcess process;
    endWithParent(process);
    process.setProcessEnvironment(clientEnvironment());
    process.setStandardErrorFile(QProcess::nullDevice());
    // The PNG comes through standard output as raw bytes, which is why run() is not used: it would
    // decode them as text.
    process.start("import", {"-window", "root", "png:-"});
    if (!process.waitForFinished(10000) || process.exitCode() != 0) {
        stopProcess(process);
        return {};
    }
    // Data that is not a readable PNG gives a null image, and converting that gives a null image
    // again.
    return QImage::fromData(process.readAllStandardOutput(), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QProcess& XSession::startClient(const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& extra) {
    // Held by pointer, so the returned reference outlasts any growth of the vector.
    auto& process = *clients_.emplace_back(std::make_unique<QProcess>());
    endWithParent(process);
    auto environment = clientEnvironment();
    // Inserted last, so extra wins over the session's own values and can bring back a variable
    // removed above, such as QT_SCALE_FACTOR=2 for a single client.
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    // Does not wait: the caller has to check for itself that the program started and shows its
    // window.
    process.start(program, arguments);
    return process;
}

} // namespace klanglupe::harness

// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/pulseserver.h"

#include "harness/xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <csignal>

namespace klanglupe::harness {

namespace {

constexpr int StartTimeoutMs = 15000;

} // namespace

PulseServer::PulseServer() {
    if (!folder_.isValid()) {
        failure_ = "no folder for the sound server";
        return;
    }
    QDir(folder_.path()).mkpath("runtime");
    // The XDG rules ask for a runtime directory that only its owner can enter (0700); mkpath()
    // alone would leave the mode to the umask.
    QFile::setPermissions(folder_.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    start();
}

PulseServer::~PulseServer() {
    // A process stopped by SIGSTOP does not act on SIGTERM until it is continued, so a held server
    // would sit out the whole grace period of stopProcess().
    hold(false);
    stopProcess(server_);
}

QString PulseServer::address() const {
    return "unix:" + folder_.filePath("native");
}

QProcessEnvironment PulseServer::clientEnvironment(QProcessEnvironment environment) const {
    environment.insert("PULSE_SERVER", address());
    return environment;
}

bool PulseServer::start() {
    stopProcess(server_);
    held_ = false;
    failure_.clear();
    endWithParent(server_);
    // Everything the server keeps (cookie, runtime files) in the folder; none of the user's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder_.path());
    environment.insert("XDG_RUNTIME_DIR", folder_.filePath("runtime"));
    environment.insert("XDG_CONFIG_HOME", folder_.filePath("config"));
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    environment.remove("DISPLAY");
    server_.setProcessEnvironment(environment);
    server_.setStandardOutputFile(QProcess::nullDevice());
    server_.setStandardErrorFile(QProcess::nullDevice());
    // -n: no configuration file; only the null sink and the native protocol on our socket.
    server_.start("pulseaudio", {"--daemonize=no", "--exit-idle-time=-1", "-n", "--use-pid-file=no",
                                 "--load=module-null-sink",
                                 "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                     folder_.filePath("native")});
    if (!server_.waitForStarted(StartTimeoutMs)) {
        failure_ = "pulseaudio does not start: " + server_.errorString();
        return false;
    }
    if (!waitUntilAnswering()) {
        failure_ = "pulseaudio does not answer on " + address();
        stopProcess(server_);
        return false;
    }
    return true;
}

bool PulseServer::waitUntilAnswering() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < StartTimeoutMs && server_.state() == QProcess::Running) {
        if (pactl({"list", "short", "sinks"})) {
            return true;
        }
        QThread::msleep(20);
    }
    return false;
}

void PulseServer::kill() {
    hold(false);
    if (server_.state() != QProcess::NotRunning) {
        server_.kill();
        // Waiting here leaves the process reaped and its state NotRunning, so start() can follow
        // directly.
        server_.waitForFinished(StartTimeoutMs);
    }
}

bool PulseServer::pactl(const QStringList& arguments) const {
    QProcess control;
    control.setProcessEnvironment(clientEnvironment());
    control.setStandardOutputFile(QProcess::nullDevice());
    control.setStandardErrorFile(QProcess::nullDevice());
    control.start("pactl", arguments);
    return control.waitForFinished(StartTimeoutMs) &&
           control.exitStatus() == QProcess::NormalExit && control.exitCode() == 0;
}

void PulseServer::hold(bool held) {
    if (server_.state() != QProcess::Running || held == held_) {
        return;
    }
    held_ = held;
    // The null sink's clock, let go after a stop, catches up with the time it missed: it plays
    // those seconds within a few milliseconds, and a stream that starts then is drained in bursts
    // with silence between its refills (seen in the monitor as a chord's start scattered over
    // 200 ms of recording), which no device plays. A device's sink goes on from now after a
    // stall; so does the null sink coming out of a suspension, made before the stop.
    const auto pid = static_cast<pid_t>(server_.processId());
    if (held) {
        pactl({"suspend-sink", "null", "1"});
        ::kill(pid, SIGSTOP);
    } else {
        ::kill(pid, SIGCONT);
        pactl({"suspend-sink", "null", "0"});
    }
}

} // namespace klanglupe::harness

// SPDX-License-Identifier: GPL-3.0-or-later
#include "harness/westonsession.h"

#include "harness/xsession.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace klanglupe::harness {

namespace {

// Runs a headless weston with a message bus and scratch folder of its own, starts clients in it
// and drives it by commands written to a FIFO that a weston module reads. The constructor takes
// folder, bus, pipe and compositor in that order and stops at the first failure, noted in
// failure_. Input goes one way through send(); windows() also waits for an answer, a file in the
// scratch folder, and so serves at start-up as proof that the compositor works. screenshot() runs
// a separate client instead.
constexpr int StartTimeoutMs = 10000;
constexpr int AnswerTimeoutMs = 10000;
constexpr int PollMs = 20;

} // namespace

WestonSession::WestonSession(QSize screen, int scale) {
    if (!scratch_.isValid()) {
        failure_ = "no scratch folder";
        return;
    }
    if (!bus_.failure().isEmpty()) {
        failure_ = bus_.failure();
        return;
    }
    startCompositor(screen, scale);
}

WestonSession::~WestonSession() {
    // Clients end before the compositor, the newest first, so that it is not taken from under a
    // running client.
    for (auto it = clients_.rbegin(); it != clients_.rend(); ++it) {
        stopProcess(**it);
    }
    stopServer();
    if (inputFd_ >= 0) {
        ::close(inputFd_);
    }
}

void WestonSession::startCompositor(QSize screen, int scale) {
    inputPipe_ = scratch_.filePath("input");
    // The module opens the FIFO while weston starts and does not create it, so it has to exist by
    // then.
    if (::mkfifo(QFile::encodeName(inputPipe_).constData(), 0600) != 0) {
        failure_ = "cannot make the input pipe";
        return;
    }
    // Read and write: opening never waits for the compositor, and the pipe stays open however
    // the compositor ends.
    inputFd_ = ::open(QFile::encodeName(inputPipe_).constData(), O_RDWR | O_CLOEXEC);
    // A fixed name will do: the socket lies in XDG_RUNTIME_DIR, which is this session's own
    // folder. It is set before clientEnvironment() hands it out.
    socket_ = "wayland-klanglupe";
    compositor_ = std::make_unique<QProcess>();
    endWithParent(*compositor_);
    // The compositor needs the clients' XDG_RUNTIME_DIR too, or its socket would not be where they
    // look.
    auto environment = clientEnvironment();
    environment.insert("KLANGLUPE_WESTON_INPUT", inputPipe_);
    compositor_->setProcessEnvironment(environment);
    compositor_->setStandardOutputFile(QProcess::nullDevice());
    compositor_->setStandardErrorFile(scratch_.filePath("weston.log"));
    // --debug offers the screenshot protocol; the CPU renderer makes the picture that is taken.
    compositor_->start("weston", {"--backend=headless-backend.so", "--use-pixman", "--debug",
                                  "--no-config", "--idle-time=0", "--socket=" + socket_,
                                  QString("--width=%1").arg(screen.width()),
                                  QString("--height=%1").arg(screen.height()),
                                  QString("--scale=%1").arg(scale),
                                  "--modules=" KLANGLUPE_WESTON_INPUT_MODULE});
    if (!compositor_->waitForStarted(StartTimeoutMs)) {
        failure_ = "weston does not start: " + compositor_->errorString();
        return;
    }
    // The module answers from the compositor's event loop: once it has, clients are served.
    if (!windows()) {
        QFile log(scratch_.filePath("weston.log"));
        log.open(QIODevice::ReadOnly);
        failure_ = "weston did not come up: " + QString::fromLocal8Bit(log.readAll().right(2000));
    }
}

QProcessEnvironment WestonSession::clientEnvironment() const {
    auto environment = QProcessEnvironment::systemEnvironment();
    // Settings of the surrounding desktop that would lead clients to another display or change
    // their scale, style or window frames.
    for (const char* name :
         {"DISPLAY", "XAUTHORITY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI",
          "QT_ENABLE_HIGHDPI_SCALING", "QT_STYLE_OVERRIDE", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
          "QT_WAYLAND_DECORATION", "QT_WAYLAND_SHELL_INTEGRATION"}) {
        environment.remove(name);
    }
    environment.insert("WAYLAND_DISPLAY", socket_);
    environment.insert("QT_QPA_PLATFORM", "wayland");
    environment.insert("XDG_RUNTIME_DIR", scratch_.path()); // private, 0700 as Wayland wants it
    environment.insert("DBUS_SESSION_BUS_ADDRESS", bus_.address());
    return environment;
}

QProcess& WestonSession::startClient(const QString& program, const QStringList& arguments) {
    // Each process sits behind a pointer of its own, so the returned reference stays valid when
    // clients_ grows. The session keeps ownership; waiting for the start is left to the caller.
    auto& process = *clients_.emplace_back(std::make_unique<QProcess>());
    endWithParent(process);
    process.setProcessEnvironment(clientEnvironment());
    process.start(program, arguments);
    return process;
}

bool WestonSession::send(const QByteArray& commands) const {
    // The pipe stays open at this end, so without the state check commands to an ended compositor
    // would be buffered and count as sent.
    if (inputFd_ < 0 || !compositor_ || compositor_->state() != QProcess::Running) {
        return false;
    }
    // Short writes to a pipe are whole: each command arrives in one piece.
    return ::write(inputFd_, commands.constData(), static_cast<size_t>(commands.size())) ==
           commands.size();
}

// Commands are carried out in the order of the pipe, so the answer also shows that input sent
// before it has been passed on. No value means no answer; an empty list means no mapped windows.
std::optional<std::vector<WestonSession::Window>> WestonSession::windows() const {
    // Shared by all sessions in the process, so that each request gets a new file name and no
    // older report is taken for its answer.
    static std::atomic<int> asked{0};
    const QString path = scratch_.filePath(QString("windows-%1").arg(asked++));
    if (!send("windows " + QFile::encodeName(path) + "\n")) {
        return std::nullopt;
    }
    QElapsedTimer clock;
    clock.start();
    // The module renames the finished report to this path, so once it exists it is complete.
    while (!QFileInfo::exists(path)) {
        if (clock.elapsed() > AnswerTimeoutMs || compositor_->state() != QProcess::Running) {
            return std::nullopt;
        }
        QThread::msleep(PollMs);
    }
    QFile report(path);
    if (!report.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    std::vector<Window> found;
    for (const QByteArray& line : report.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        const QList<QByteArray> numbers = fields.value(0).split(' ');
        // A line "0 0 640 480", tab, title, tab, app id gives three fields and four numbers. The
        // empty piece after the last newline gives one field and is skipped here.
        if (fields.size() != 3 || numbers.size() != 4) {
            continue;
        }
        found.push_back(
            {QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()),
             QString::fromUtf8(fields[1]), QString::fromUtf8(fields[2])});
    }
    report.remove();
    return found;
}

QImage WestonSession::screenshot() const {
    // The screenshooter writes its picture into the folder it runs in, under a name of its own.
    QTemporaryDir folder(scratch_.filePath("shot-XXXXXX"));
    QProcess process;
    endWithParent(process);
    process.setProcessEnvironment(clientEnvironment());
    process.setWorkingDirectory(folder.path());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start("weston-screenshooter", {});
    if (!process.waitForFinished(AnswerTimeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // After a timeout the program is still running; it is stopped before its working folder
        // goes.
        stopProcess(process);
        return {};
    }
    const QStringList pictures = QDir(folder.path()).entryList({"*.png"}, QDir::Files);
    if (pictures.size() != 1) {
        return {};
    }
    // The picture is read into memory here, before the folder is deleted on return.
    return QImage(QDir(folder.path()).filePath(pictures.first()))
        .convertToFormat(QImage::Format_RGB32);
}

// Returns once the command is in the pipe, perhaps before the pointer has moved; a windows() call
// afterwards waits for that.
void WestonSession::movePointer(QPoint desktop) const {
    send(QString("motion %1 %2\n").arg(desktop.x()).arg(desktop.y()).toLatin1());
}

void WestonSession::click(QPoint desktop) const {
    // The motion comes first, so that the press lands on the point: 10, 20 sends "motion 10 20",
    // "button 1" and "button 0" in one write.
    send(
        QString("motion %1 %2\nbutton 1\nbutton 0\n").arg(desktop.x()).arg(desktop.y()).toLatin1());
}

void WestonSession::key(int code) const {
    // Pressed and released in one write, so that no key is ever left held.
    send(QString("key %1 1\nkey %1 0\n").arg(code).toLatin1());
}

void WestonSession::stopServer() {
    // Null when the constructor failed before it made the compositor; the destructor comes here in
    // that case too.
    if (compositor_) {
        stopProcess(*compositor_);
    }
}

} // namespace klanglupe::harness

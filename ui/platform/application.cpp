// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/application.h"

#include "ui/platform/appicon.h"
#include "ui/platform/classiclook.h"

#include <QApplication>
#include <QByteArray>
#include <QDebug>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace klanglupe::platform {

namespace {

// Qt keeps a reference to argc and to argv for the life of the application.
int fixedArgc = 1;
char programName[] = "klanglupe";
char* fixedArgv[] = {programName, nullptr};

// While Qt starts, its platform messages are held back: the first one is usually the
// reason why it cannot start (e.g. "could not connect to display :9").
QtMessageHandler previousHandler = nullptr;
std::optional<QString> firstPlatformMessage;

bool isPlatformMessage(const QMessageLogContext& context) {
    return context.category != nullptr && QByteArray(context.category).startsWith("qt.qpa");
}

void startupMessageHandler(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (type == QtFatalMsg) {
        const QString reason = firstPlatformMessage.value_or(message.section('\n', 0, 0).trimmed());
        reportNoWindow(reason.toStdString());
        std::_Exit(NoWindowExitCode);
    }
    if (isPlatformMessage(context)) {
        if (!firstPlatformMessage) {
            firstPlatformMessage = message.section('\n', 0, 0).trimmed();
        }
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    }
}

// Without a platform named explicitly, Qt on a Unix desktop needs an X11 or a Wayland
// display; checking first spares the user Qt's own fatal error.
// A platform or a display named on the command line (-platform, -display) counts as well.
std::optional<std::string> missingDisplay(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        for (const char* option : {"-platform", "-display"}) {
            if (argument == option || argument == QByteArray("-") + option) {
                return std::nullopt;
            }
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return "kein Bildschirm (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt)";
    }
#else
    (void)argc;
    (void)argv;
#endif
    return std::nullopt;
}

} // namespace

void reportNoWindow(std::string_view reason) {
    std::fprintf(stderr, "klanglupe: das Fenster lässt sich nicht öffnen: %.*s\n",
                 static_cast<int>(reason.size()), reason.data());
    std::fflush(stderr);
}

Application::Application() {
    start(fixedArgc, fixedArgv, {});
}

Application::Application(int& argc, char** argv, const std::function<void()>& beforeLook) {
    start(argc, argv, beforeLook);
}

void Application::start(int& argc, char** argv, const std::function<void()>& beforeLook) {
    if (auto missing = missingDisplay(argc, argv)) {
        failure_ = std::move(*missing);
        return;
    }
    firstPlatformMessage.reset();
    previousHandler = qInstallMessageHandler(startupMessageHandler);
    app_ = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(previousHandler);
    if (firstPlatformMessage) {
        qWarning().noquote() << *firstPlatformMessage;
    }
    // Only the close request ends the tool, never Qt on its own.
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral(KLANGLUPE_APP_ID));
    // Every window without an icon of its own carries the tool's: on X11 as its _NET_WM_ICON,
    // which taskbars show, and in the caption the toolkit draws on Wayland.
    QApplication::setWindowIcon(applicationIcon());
    if (beforeLook) {
        beforeLook();
    }
    applyClassicLook();
}

Application::~Application() = default;

void runEventLoop() {
    QApplication::exec();
}

void leaveEventLoop() {
    QApplication::exit(0);
}

} // namespace klanglupe::platform

// SPDX-License-Identifier: GPL-3.0-or-later
// The real program where no window can be had: one line on standard error and exit code 1,
// never an abort and never a wait for events.

#include "ui/platform/application.h"

#include "tests/support/rowname.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <string>

namespace klanglupe {
namespace {

// Starts the built program as a child process once per row of display settings and checks how it
// ends and what it prints. A row's values go into a copy of the inherited environment that has
// first lost its own display variables; nullptr leaves a variable unset. Output and exit code are
// read only after the process has ended.
struct Surroundings {
    std::string name;
    const char* display;  // DISPLAY, or nullptr for none
    const char* platform; // QT_QPA_PLATFORM, or nullptr for none
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// its raw bytes.
void PrintTo(const Surroundings& row, std::ostream* out) {
    *out << row.name;
}

// An X display number nothing listens on.
QString deadDisplay() {
    // Either file alone marks a number as taken: if X4242 has a socket or a lock file, the result
    // is ":4243" or higher.
    for (int number = 4242;; ++number) {
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(number)) &&
            !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number))) {
            return QString(":%1").arg(number);
        }
    }
}

class WithoutWindow : public ::testing::TestWithParam<Surroundings> {};

TEST_P(WithoutWindow, ReportsOneLineAndExitsWithOne) {
    auto environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    if (GetParam().display != nullptr) {
        const QString display = GetParam().display;
        environment.insert("DISPLAY", display == "dead" ? deadDisplay() : display);
    }
    if (GetParam().platform != nullptr) {
        environment.insert("QT_QPA_PLATFORM", GetParam().platform);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(KLANGLUPE_BINARY, QStringList{});
    ASSERT_TRUE(program.waitForStarted(10000));
    const bool ended = program.waitForFinished(20000);
    if (!ended) {
        program.kill();
        program.waitForFinished();
    }
    ASSERT_TRUE(ended) << "the program waits instead of ending";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "it crashed or aborted";
    EXPECT_EQ(program.exitCode(), platform::NoWindowExitCode);
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    // In the tool's language, as every message on the command line; the platform's own reason,
    // when it gives one, as it says it.
    EXPECT_TRUE(errors.startsWith("klanglupe: das Fenster lässt sich nicht öffnen: "))
        << errors.toStdString();
    EXPECT_EQ(errors.count('\n'), 1) << errors.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Program, WithoutWindow,
                         ::testing::Values(Surroundings{"NoDisplaySet", nullptr, nullptr},
                                           Surroundings{"DisplayNobodyServes", "dead", nullptr},
                                           Surroundings{"PlatformThatDoesNotExist", nullptr,
                                                        "no-such-platform"}),
                         test::RowName{});

} // namespace
} // namespace klanglupe

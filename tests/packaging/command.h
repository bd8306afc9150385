// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace klanglupe::packaging {

// What a finished (or abandoned) command left behind.
struct CommandResult {
    QString commandLine;
    bool finished = false; // false when it could not start or ran past its time and was killed
    int exitCode = -1;
    QString output; // standard output and standard error, interleaved

    [[nodiscard]] bool succeeded() const { return finished && exitCode == 0; }
    // The command line, how it ended and its output, for failure messages.
    [[nodiscard]] QString describe() const;
};

// Runs a command with the given extra environment (NAME=value entries) and waits at most
// timeoutMs for it, so that no test can hang on a tool that does.
CommandResult runCommand(const QString& program, const QStringList& arguments, int timeoutMs,
                         const QStringList& environment = {});

} // namespace klanglupe::packaging

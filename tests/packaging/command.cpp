// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/packaging/command.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace klanglupe::packaging {

// Runs an external program and turns its outcome, good or bad, into a CommandResult that
// describe() puts into words. A run that fails to start, overruns its time or crashes is left with
// finished false, so it never counts as succeeded.
QString CommandResult::describe() const {
    const QString status =
        finished ? QStringLiteral("exit code %1").arg(exitCode) : QStringLiteral("did not finish");
    return commandLine + ": " + status + "\n" + output;
}

CommandResult runCommand(const QString& program, const QStringList& arguments, int timeoutMs,
                         const QStringList& environment) {
    CommandResult result;
    result.commandLine = (QStringList(program) + arguments).join(' ');

    auto processEnvironment = QProcessEnvironment::systemEnvironment();
    for (const QString& entry : environment) {
        // Only the first equals sign separates: "A=b=c" sets A to "b=c". An inherited variable of
        // that name is replaced.
        processEnvironment.insert(entry.section('=', 0, 0), entry.section('=', 1));
    }
    QProcess process;
    process.setProcessEnvironment(processEnvironment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(timeoutMs)) {
        result.output = process.errorString();
        return result;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Reaps the killed process, so that what it wrote before can still be read.
        process.waitForFinished(2000);
        result.output = QString::fromLocal8Bit(process.readAll()) +
                        QStringLiteral("\n(killed after %1 ms)").arg(timeoutMs);
        return result;
    }
    result.finished = process.exitStatus() == QProcess::NormalExit;
    result.exitCode = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAll());
    return result;
}

} // namespace klanglupe::packaging

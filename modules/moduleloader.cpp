/*
 * Looks up a function in a shared library at run time: moduleCandidates builds two paths from the
 * program's directory, and findModuleFunction resolves the symbol in the first that is a file.
 */
#include "modules/moduleloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace klanglupe {

std::vector<std::string> moduleCandidates(std::string_view fileName, std::string_view fromProgram) {
    // Needs a living QCoreApplication.
    const QDir programDir(QCoreApplication::applicationDirPath());
    const auto path = [&programDir](std::string_view relative) {
        // From /opt/k/bin, "../lib/m.so" becomes /opt/k/lib/m.so; an absolute name ignores the
        // program's directory.
        return QDir::cleanPath(programDir.filePath(QString::fromUtf8(
                                   relative.data(), static_cast<qsizetype>(relative.size()))))
            .toStdString();
    };
    return {path(fileName), path(fromProgram)};
}

ModuleSymbol findModuleFunction(const std::vector<std::string>& candidates, const char* symbol) {
    for (const std::string& candidate : candidates) {
        const QString path = QString::fromStdString(candidate);
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // Not unloaded when the QLibrary goes: a module stays loaded until the process ends.
        QLibrary module(path);
        const ModuleFunction function = module.resolve(symbol);
        // The first existing file decides: if loading or resolving fails, its error is returned
        // and later candidates stay untried.
        return {function, candidate,
                function == nullptr ? module.errorString().toStdString() : std::string()};
    }
    return {};
}

} // namespace klanglupe

#include "ui/app/featurewindowsloader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace klanglupe {

std::vector<std::string> featureWindowsCandidates() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    return {
        programDir.filePath(QStringLiteral(KLANGLUPE_WINDOWS_MODULE_FILE)).toStdString(),
        QDir::cleanPath(programDir.filePath(QStringLiteral(KLANGLUPE_WINDOWS_MODULE_FROM_PROGRAM)))
            .toStdString(),
    };
}

LoadedFeatureWindows loadFeatureWindowsFrom(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        const QString path = QString::fromStdString(candidate);
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        QLibrary module(path);
        const auto windows =
            reinterpret_cast<FeatureWindowsFunction>(module.resolve(FeatureWindowsSymbol));
        if (windows == nullptr) {
            return {nullptr, "das Modul " + candidate +
                                 " lässt sich nicht laden: " + module.errorString().toStdString()};
        }
        return {windows(), {}};
    }
    return {nullptr, "das Modul der Fenster ist nicht installiert"};
}

} // namespace klanglupe

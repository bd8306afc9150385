// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/leftovertempfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

namespace klanglupe {

namespace {

// Finds temporary files left beside a settings file and deletes those that seem abandoned. The
// folder's entries are narrowed first by name and by time of last writing, and only if some remain
// is /proc searched for open files. A candidate then goes when its path is not among them or,
// without /proc, when it is old enough.
constexpr qsizetype RandomPartLength = 6;

// The files the processes this user may look into hold open; nullopt where the system does not
// show them.
[[nodiscard]] std::optional<QSet<QString>> openFiles() {
    if (!QFileInfo(QStringLiteral("/proc/self/fd")).isDir()) {
        return std::nullopt;
    }
    QSet<QString> open;
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        QDirIterator descriptors(processes.next() + QStringLiteral("/fd"),
                                 QDir::Files | QDir::System | QDir::NoDotAndDotDot);
        while (descriptors.hasNext()) {
            // Each entry in fd is a link whose target is the open file's path. A process whose fd
            // folder cannot be read adds nothing.
            open.insert(QFile::symLinkTarget(descriptors.next()));
        }
    }
    return open;
}

} // namespace

bool isTemporaryNameOf(const QString& name, const QString& settingsFile) {
    const QString base = QFileInfo(settingsFile).fileName() + QLatin1Char('.');
    // For klanglupe.conf the base has 15 characters, so only names of 21 pass:
    // klanglupe.conf.AbC123 does, klanglupe.conf.backup1 does not.
    if (name.size() != base.size() + RandomPartLength || !name.startsWith(base)) {
        return false;
    }
    const QStringView random = QStringView(name).mid(base.size());
    // The limit of 128 is needed because isLetterOrNumber alone also accepts letters such as ä.
    return std::all_of(random.begin(), random.end(),
                       [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

int removeLeftoverTemporaryFiles(const QString& settingsFile, const QDateTime& notAfter) {
    const QFileInfo settings(settingsFile);
    const QDir folder = settings.absoluteDir();
    QList<QFileInfo> candidates;
    for (const QFileInfo& entry :
         folder.entryInfoList({settings.fileName() + QStringLiteral(".*")},
                              QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        // The wildcard also finds names such as klanglupe.conf.bak; the name check keeps those
        // from being deleted.
        if (isTemporaryNameOf(entry.fileName(), settingsFile) && entry.lastModified() < notAfter) {
            candidates.append(entry);
        }
    }
    if (candidates.isEmpty()) {
        return 0; // the usual start: one listing of the folder, nothing more
    }
    const std::optional<QSet<QString>> open = openFiles();
    int removed = 0;
    for (const QFileInfo& candidate : candidates) {
        // The canonical path has links in the folder's path resolved, as the targets under /proc
        // have; otherwise an open file could look closed.
        const bool unwritten = open ? !open->contains(candidate.canonicalFilePath())
                                    : candidate.lastModified() < notAfter.addSecs(-3600);
        if (unwritten && QFile::remove(candidate.absoluteFilePath())) {
            ++removed;
        }
    }
    return removed;
}

} // namespace klanglupe

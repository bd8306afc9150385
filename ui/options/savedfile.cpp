// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/savedfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace klanglupe {

namespace {

// Qt reports a failed system call by the system's text for its errno; the causes a user can act
// on are found again by that text.
bool failedFor(const QFileDevice& file, int error) {
    return file.errorString() == QString::fromLocal8Bit(std::strerror(error));
}

bool diskQuotaExceeded([[maybe_unused]] const QFileDevice& file) {
#ifdef EDQUOT
    return failedFor(file, EDQUOT);
#else
    return false; // a system without disk quotas
#endif
}

std::string inLanguage(NoteLanguage language, const char* german, const char* english) {
    return language == NoteLanguage::English ? english : german;
}

// Why writing the file at path failed, after file reported the failure.
std::string reasonOf(const QString& path, const QFileDevice& file, NoteLanguage language) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (target.isDir()) {
        return inLanguage(language, "das ist ein Ordner", "it is a folder");
    }
    if (!folder.exists() || !folder.isDir()) {
        return inLanguage(language, "den Ordner gibt es nicht", "the folder does not exist");
    }
    // A device has no space of its own to ask for; a file's folder does.
    const bool onDevice = target.exists() && !target.isFile();
    if (failedFor(file, ENOSPC) || diskQuotaExceeded(file) ||
        (!onDevice && QStorageInfo(folder.absoluteFilePath()).bytesAvailable() == 0)) {
        return inLanguage(language, "der Datenträger ist voll", "the disk is full");
    }
    if (failedFor(file, EROFS) || QStorageInfo(folder.absoluteFilePath()).isReadOnly()) {
        return inLanguage(language, "der Ordner ist schreibgeschützt", "the folder is read-only");
    }
    // The folder's or the file's own permissions.
    if (failedFor(file, EACCES) || failedFor(file, EPERM)) {
        return inLanguage(language, "keine Schreibrechte dort", "no permission to write there");
    }
    return file.errorString().toStdString();
}

bool writeAll(QFileDevice& file, std::string_view text) {
    return file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.flush();
}

} // namespace

std::string saveTextFile(const QString& path, std::string_view text, NoteLanguage language) {
    if (path == QStringLiteral("-")) {
        QFile output;
        if (output.open(stdout, QIODevice::WriteOnly) && writeAll(output, text)) {
            return {};
        }
        return failedFor(output, ENOSPC)
                   ? inLanguage(language, "der Datenträger ist voll", "the disk is full")
                   : output.errorString().toStdString();
    }
    const QFileInfo target(path);
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        if (device.open(QIODevice::WriteOnly) && writeAll(device, text)) {
            return {};
        }
        return reasonOf(path, device, language);
    }
    // Unbuffered: a buffered write that fails only in commit()'s flush (a full disk) goes
    // unnoticed there, and commit() puts an empty file in the older one's place.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && writeAll(file, text) &&
        file.error() == QFileDevice::NoError && file.commit()) {
        return {};
    }
    const std::string reason = reasonOf(path, file, language);
    file.cancelWriting();
    return reason;
}

std::string cannotWriteLine(const QString& path, const std::string& reason, NoteLanguage language) {
    const std::string name = path == QStringLiteral("-")
                                 ? inLanguage(language, "die Standardausgabe", "standard output")
                             : language == NoteLanguage::English ? "'" + path.toStdString() + "'"
                                                                 : "„" + path.toStdString() + "“";
    return language == NoteLanguage::English ? "cannot write " + name + ": " + reason
                                             : "kann " + name + " nicht schreiben: " + reason;
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/settingsfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QTemporaryFile>

namespace klanglupe {

namespace {

[[nodiscard]] bool readWhole(const QString& fileName, QByteArray& bytes) {
    QFile file(fileName);
    if (!file.exists()) {
        bytes.clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

// Whether the value's text holds a ';' outside quotes, where QSettings takes it for the start of
// a comment and drops the rest.
[[nodiscard]] bool hasUnquotedSemicolon(QByteArrayView value) {
    bool quoted = false;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (quoted && c == '\\') {
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            return true;
        }
    }
    return false;
}

// File times tick coarsely (a few milliseconds): a file written within the tick of the one it
// replaced, at the same size, would look like it to a QSettings that read that one.
void keepLaterThan(const QString& fileName, const QDateTime& before) {
    if (!before.isValid() || QFileInfo(fileName).lastModified() > before) {
        return;
    }
    QFile file(fileName);
    if (file.open(QIODevice::Append)) {
        file.setFileTime(before.addMSecs(1), QFileDevice::FileModificationTime);
    }
}

} // namespace

SettingsFileEdit
editSettingsFile(const QString& fileName,
                 const std::function<bool(QSettings& file, const QByteArray& raw)>& edit) {
    QByteArray before;
    if (!readWhole(fileName, before)) {
        return SettingsFileEdit::Failed;
    }
    // A copy of the bytes for QSettings to read: a name never used before, so no QSettings of
    // this process has read it already.
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/klanglupe-settings-XXXXXX.conf"));
    if (!copy.open() || copy.write(before) != before.size() || !copy.flush()) {
        return SettingsFileEdit::Failed;
    }
    copy.close();
    {
        QSettings file(copy.fileName(), QSettings::IniFormat);
        if (!edit(file, before)) {
            return SettingsFileEdit::Failed;
        }
        file.sync();
        if (file.status() != QSettings::NoError) {
            return SettingsFileEdit::Failed;
        }
    }
    QByteArray after;
    if (!readWhole(copy.fileName(), after)) {
        return SettingsFileEdit::Failed;
    }
    if (after == before) {
        return SettingsFileEdit::Unchanged;
    }
    const QDateTime replaced = QFileInfo(fileName).lastModified();
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        out.write(after) != after.size() || !out.commit()) {
        return SettingsFileEdit::Failed;
    }
    keepLaterThan(fileName, replaced);
    return SettingsFileEdit::Written;
}

bool readsAsWritten(const QByteArray& raw, const QString& key, const QVariant& read) {
    if (read.isValid() && read.typeId() != QMetaType::QString) {
        return false; // a list (an unquoted ','), bytes, another type: not the text written
    }
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    const QByteArray section = key.left(slash).toUtf8();
    const QByteArray name = key.mid(slash + 1).toUtf8();
    QByteArray current = "General";
    int definitions = 0;
    for (const QByteArray& line : raw.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[') && trimmed.endsWith(']')) {
            current = trimmed.mid(1, trimmed.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = trimmed.indexOf('=');
        if (current != section || equals < 0 || trimmed.left(equals).trimmed() != name) {
            continue;
        }
        if (++definitions > 1 || hasUnquotedSemicolon(trimmed.mid(equals + 1))) {
            return false; // one definition hides the other, or a part is cut off
        }
    }
    return true;
}

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QSettings>
#include <QString>

#include <functional>

// The settings file read as it is on disk at this moment and replaced whole. QSettings keeps
// what it read and reads the file again only when its size or time differ: a file another
// process replaced within the same tick, at the same size, would be taken for the one it knows,
// and writing from that copy would undo the other's change.
namespace klanglupe {

enum class SettingsFileEdit { Unchanged, Written, Failed };

// Reads fileName's bytes now (none when it does not exist), lets edit change them through a
// QSettings of their own, and replaces the file with the result through a temporary file
// beside it, so that a failed write leaves it as it was. raw is the file's text as read; edit
// returns false to leave the file alone. The new file is left with a later time than the one it
// replaces, as a QSettings that compares times needs to see it as new.
SettingsFileEdit
editSettingsFile(const QString& fileName,
                 const std::function<bool(QSettings& file, const QByteArray& raw)>& edit);

// Whether the text stored for key (a "section/name" path) in the raw file is read by QSettings
// as what was written there: a single definition, a plain text, no unquoted ';' that would cut
// it short. False means rewriting it would keep less than the file holds.
[[nodiscard]] bool readsAsWritten(const QByteArray& raw, const QString& key, const QVariant& read);

} // namespace klanglupe

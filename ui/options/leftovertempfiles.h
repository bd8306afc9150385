// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>

// A writer killed while it replaced the settings file leaves its temporary file beside it,
// "klanglupe.conf.AbC123", for ever: each start clears those of its own that no one writes.
namespace klanglupe {

// Whether name is one a temporary file for settingsFile is given: the file's name, a dot and six
// letters or digits.
[[nodiscard]] bool isTemporaryNameOf(const QString& name, const QString& settingsFile);

// Removes the temporary files of settingsFile that no running process holds open and that were
// last written before notAfter (a writer takes milliseconds). Where which files are open cannot
// be seen, only those older than an hour go. Returns how many were removed.
int removeLeftoverTemporaryFiles(const QString& settingsFile, const QDateTime& notAfter);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string_view>

class QWidget;

namespace klanglupe {

// What a save dialog offers: its title (also the message box's), the name of its object for
// tests, the file name suggested in the home folder, the filter and the suffix added to a name
// typed without one.
struct FileToSave {
    QString title;
    QString objectName;
    QString suggestedName;
    QString filter;
    QString suffix;
};

// Asks where to save (Qt's own dialog, the same on every desktop and under test); the chosen
// path, empty when the dialog is left.
[[nodiscard]] QString askWhereToSave(QWidget& parent, const FileToSave& file);

// Writes content as the whole file at path, or nothing (no partial file, an older file as it
// was), and says in a message box titled title why it could not be written. True when written.
bool saveOrSay(QWidget& parent, const QString& title, const QString& path,
               std::string_view content);

} // namespace klanglupe

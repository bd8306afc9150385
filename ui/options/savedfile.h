// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chord/spellednote.h"

#include <QString>

#include <string>
#include <string_view>

namespace klanglupe {

// Writes text as the whole content of the file at path, or nothing: a regular file goes to a
// temporary file beside it that takes the file's name only once all of it is written, so that a
// failure (a folder that is not there or is read-only, a full disk) leaves no partial file and an
// older file as it was. A target that is no regular file (a device, a FIFO) is written directly,
// as nothing can take its place; "-" is standard output. Returns the reason of a failure, in
// words a user can act on, in the language given; empty when all is written.
[[nodiscard]] std::string saveTextFile(const QString& path, std::string_view text,
                                       NoteLanguage language);

// The one line that says a file could not be written: "kann „x.musicxml“ nicht schreiben: der
// Datenträger ist voll".
[[nodiscard]] std::string cannotWriteLine(const QString& path, const std::string& reason,
                                          NoteLanguage language);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>
#include <vector>

class QLabel;

namespace klanglupe {

// A status line of a window: hidden while there is nothing to say; its text is also its
// accessible name.
[[nodiscard]] QLabel* statusLine(const QString& description);
void showStatus(QLabel& label, const QString& text);

// What the program could not load (moduleFailures()), one sentence a line; empty when nothing.
[[nodiscard]] QString moduleFailureText(const std::vector<std::string>& failures);

} // namespace klanglupe

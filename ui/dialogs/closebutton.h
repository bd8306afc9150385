// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QDialog;
class QDialogButtonBox;

namespace klanglupe {

// The dialog's button row with its one button, "Schließen", which closes it as Escape does.
[[nodiscard]] QDialogButtonBox* closeButtonRow(QDialog& dialog);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace klanglupe {

// The two-octave keyboard, c to h', as a 500 x 160 picture. Keys, lines, edges and surround are
// set pixel by pixel; only the label text, set in the given sans-serif family, is smoothed.
[[nodiscard]] QImage renderKeyboardPicture(const QString& fontFamily);

} // namespace klanglupe

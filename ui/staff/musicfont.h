// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/musicfontmetrics.h"

#include <QRawFont>

#include <array>

namespace klanglupe {

// SMuFL's em is four staff spaces (the height of a five-line staff).
inline constexpr double StaffSpacesPerEm = 4.0;

// The music font at one size: a staff space of staffSpace pixels, the font's em being four
// staff spaces as SMuFL has it. Null when the font could not be loaded.
[[nodiscard]] QRawFont musicFont(double staffSpace);

// The glyph index of each of the glyphs the staff draws, in the order of MusicGlyph; 0 for one
// the font lacks.
[[nodiscard]] const std::array<quint32, musicfont::MusicGlyphCount>& musicGlyphIndexes();

} // namespace klanglupe

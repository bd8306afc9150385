// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notation/staffpitch.h"

#include <span>
#include <string>

namespace klanglupe {

// The written pitch as the Helmholtz marks name it: c' for octave 4 (middle c), c'' for 5, c for
// 3, C for 2, and C₁, C₂ ... below; the note's name in the given language ("es'", "fisis''",
// "B", English "Eb'").
[[nodiscard]] std::string helmholtzName(const StaffPitch& pitch,
                                        NoteLanguage language = NoteLanguage::German);

// The pitches' names from the lowest up, separated by commas: "es', g', b'".
[[nodiscard]] std::string helmholtzNames(std::span<const StaffPitch> pitches,
                                         NoteLanguage language = NoteLanguage::German);

} // namespace klanglupe

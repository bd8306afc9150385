// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "sound/pianos.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>

namespace klanglupe::sound {

// Names a test row of an installed piano after it.
struct PianoRowName {
    std::string operator()(const ::testing::TestParamInfo<InstalledPiano>& row) const {
        constexpr std::array<const char*, PianoCount> Names{"Standard", "MuseScore", "Fluid"};
        return Names.at(static_cast<std::size_t>(row.param.id));
    }
};

} // namespace klanglupe::sound

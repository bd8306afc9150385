#pragma once

#include "ui/app/featurewindows.h"

#include <string>
#include <vector>

namespace klanglupe {

struct LoadedFeatureWindows {
    FeatureWindows* windows = nullptr; // nullptr when they could not be loaded
    std::string failure;               // why not, else empty
};

// Where the windows' module is looked for: next to the program (the build tree), then in the
// installed library folder. Needs the QCoreApplication.
[[nodiscard]] std::vector<std::string> featureWindowsCandidates();

// The windows from the module at the first candidate that exists. The module stays loaded to the
// end of the process, as its windows may live until then. Shows nothing.
[[nodiscard]] LoadedFeatureWindows
loadFeatureWindowsFrom(const std::vector<std::string>& candidates);

} // namespace klanglupe

/*
 * Finds the windows' module among the candidate paths and calls its exported function, turning a
 * failure into a German text for the caller.
 */
#include "ui/app/featurewindowsloader.h"

#include "modules/moduleloader.h"

namespace klanglupe {

std::vector<std::string> featureWindowsCandidates() {
    return moduleCandidates(KLANGLUPE_WINDOWS_MODULE_FILE, KLANGLUPE_WINDOWS_MODULE_FROM_PROGRAM);
}

LoadedFeatureWindows loadFeatureWindowsFrom(const std::vector<std::string>& candidates) {
    const ModuleSymbol found = findModuleFunction(candidates, FeatureWindowsSymbol);
    // An empty module name is tested first, since the second message needs the name and the
    // loader's error.
    if (found.module.empty()) {
        return {nullptr, "das Modul der Fenster ist nicht installiert"};
    }
    if (found.function == nullptr) {
        return {nullptr, "das Modul " + found.module + " lässt sich nicht laden: " + found.error};
    }
    return {reinterpret_cast<FeatureWindowsFunction>(found.function)(), {}};
}

} // namespace klanglupe

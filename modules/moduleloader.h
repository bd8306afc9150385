#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {

// Where one of the tool's modules is looked for: beside the program (the build tree), then at
// its place relative to the program once installed (the library folder). Needs the
// QCoreApplication.
[[nodiscard]] std::vector<std::string> moduleCandidates(std::string_view fileName,
                                                        std::string_view fromProgram);

using ModuleFunction = void (*)();

struct ModuleSymbol {
    ModuleFunction function = nullptr; // nullptr when it was not found
    std::string module;                // the module's path; empty when no candidate exists
    std::string error;                 // why the module or the symbol did not load, else empty
};

// The exported function of the first candidate that exists. That module stays loaded to the end
// of the process, as whatever it makes may live until then.
[[nodiscard]] ModuleSymbol findModuleFunction(const std::vector<std::string>& candidates,
                                              const char* symbol);

} // namespace klanglupe

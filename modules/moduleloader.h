// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace klanglupe {

// What the program knows of one of its modules (cmake/modules.cmake defines the values).
struct ModuleIdentity {
    std::string_view title;       // how the user is told of it: "das Tonmodul"
    std::string_view fileName;    // its file, looked for beside the program
    std::string_view fromProgram; // its path relative to the installed program
    std::string_view buildId;     // the build it must come from
};

// Every module exports its build identifier under this name, as a function of this type.
inline constexpr const char* ModuleBuildIdSymbol = "klanglupe_module_build_id";
using ModuleBuildIdFunction = const char* (*)();

// Where a module is looked for: beside the program (the build tree), then at its place relative
// to the program once installed (the library folder). Needs the QCoreApplication.
[[nodiscard]] std::vector<std::string> moduleCandidates(const ModuleIdentity& identity);

using ModuleFunction = void (*)();

struct ModuleSymbol {
    ModuleFunction function = nullptr; // nullptr when the module was refused or not found
    std::string module;                // the module's path; empty when no candidate exists
    std::string failure;               // why not, a sentence for the user; else empty
};

// The exported function of the first candidate that exists, once the module has shown that it
// comes from this build: a file that is no module of the tool, or a module of another build
// (another version, or built from other interface headers), is refused before anything else of it
// is resolved. A module stays loaded to the end of the process, as whatever it makes may live
// until then. The outcome is also kept for moduleFailures().
[[nodiscard]] ModuleSymbol loadModuleFunction(const ModuleIdentity& identity,
                                              const std::vector<std::string>& candidates,
                                              const char* symbol);

// Why modules could not be loaded: the last failure of each module whose last load failed, one
// sentence each, in the order they first failed. What the help and the settings window tell.
[[nodiscard]] std::vector<std::string> moduleFailures();

} // namespace klanglupe

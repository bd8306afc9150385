// SPDX-License-Identifier: GPL-3.0-or-later
// Every source file of the project says its licence in its first lines, in the comment style
// of its language, as scripts/add-spdx.sh writes it: the project is GPL-3.0-or-later.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe::packaging {
namespace {

namespace fs = std::filesystem;

constexpr char Identifier[] = "SPDX-License-Identifier: GPL-3.0-or-later";
// The line may follow a "#!" line.
constexpr int LinesLookedAt = 2;

// The comment that starts the licence line in a file of this name; nullopt for a file that is
// no source (pictures, data, documents).
std::optional<std::string> commentOf(const fs::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".cpp" || extension == ".h" || extension == ".js" || extension == ".rc") {
        return "// ";
    }
    if (extension == ".cmake" || extension == ".sh" || extension == ".py" ||
        file.filename() == "CMakeLists.txt") {
        return "# ";
    }
    return std::nullopt;
}

// Folders that hold no source of the project's own: builds, installed npm packages, and the
// version control's and the tools' hidden folders.
bool isSkipped(const fs::path& folder) {
    const std::string name = folder.filename().string();
    return name.starts_with('.') || name == "node_modules" ||
           (folder.parent_path() == fs::path(KLANGLUPE_SOURCE_DIR) && name.starts_with("build")) ||
           fs::exists(folder / "CMakeCache.txt");
}

bool saysItsLicence(const fs::path& file, const std::string& comment) {
    std::ifstream in(file);
    std::string line;
    for (int i = 0; i < LinesLookedAt && std::getline(in, line); ++i) {
        if (line == comment + Identifier) {
            return true;
        }
    }
    return false;
}

TEST(SourceLicence, EverySourceFileSaysItIsGpl3OrLater) {
    std::vector<std::string> without;
    int looked = 0;
    fs::recursive_directory_iterator it(KLANGLUPE_SOURCE_DIR);
    for (; it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (isSkipped(it->path())) {
                it.disable_recursion_pending();
            }
            continue;
        }
        const std::optional<std::string> comment = commentOf(it->path());
        if (!comment || !it->is_regular_file()) {
            continue;
        }
        ++looked;
        if (!saysItsLicence(it->path(), *comment)) {
            without.push_back(fs::relative(it->path(), KLANGLUPE_SOURCE_DIR).string());
        }
    }
    EXPECT_GT(looked, 100) << "the source tree was not found";
    EXPECT_TRUE(without.empty()) << without.size() << " files without the licence line "
                                 << "(scripts/add-spdx.sh adds it), the first: "
                                 << (without.empty() ? std::string() : without.front());
}

} // namespace
} // namespace klanglupe::packaging

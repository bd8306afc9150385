// The layers' include arrows point one way: a folder's #includes reach only the folders below
// it. A new folder gets a row in Layers; tests/ and bench/ may include anything.

#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

struct Layer {
    std::string name;               // the folder, relative to the source root
    std::vector<std::string> below; // the folders it may include besides its own
};

const std::vector<Layer> Layers = {
    {"chord", {}},
    {"keyboard", {"chord"}},
    {"controls", {"chord"}},
    {"practice", {"chord"}},
    {"midi", {"chord"}},
    {"sound", {"chord"}},
    {"ui/platform", {"keyboard", "chord"}},
    {"ui", {"ui/platform", "keyboard", "controls", "practice", "midi", "sound", "chord"}},
    {"harness", {"controls", "chord"}},
    {"tools", {"keyboard", "chord"}},
};

bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The innermost layer that holds path ("ui/platform" before "ui"); none for tests/ and bench/.
std::optional<Layer> layerOf(const std::string& path) {
    std::optional<Layer> found;
    for (const Layer& layer : Layers) {
        if (isInside(path, layer.name) && (!found || layer.name.size() > found->name.size())) {
            found = layer;
        }
    }
    return found;
}

// False when file's layer may not use what it includes. An include that names a folder of the
// source root (one of ourFolders) is ours: it must lie in the file's own layer or in one of the
// layers below it. Qt's and the standard library's headers are not ours.
bool mayInclude(const std::string& file, const std::string& included,
                const std::vector<std::string>& ourFolders) {
    const std::optional<Layer> from = layerOf(file);
    if (!from) {
        return true;
    }
    const auto slash = included.find('/');
    const bool ours = slash != std::string::npos &&
                      std::find(ourFolders.begin(), ourFolders.end(), included.substr(0, slash)) !=
                          ourFolders.end();
    if (!ours) {
        return true;
    }
    const std::optional<Layer> to = layerOf(included);
    if (to && to->name == from->name) {
        return true;
    }
    return to && std::find(from->below.begin(), from->below.end(), to->name) != from->below.end();
}

struct ArrowCase {
    std::string name;
    std::string file;
    std::string included;
    bool allowed;
};

void PrintTo(const ArrowCase& row, std::ostream* os) {
    *os << row.file << " -> " << row.included;
}

const std::vector<std::string> SomeFolders = {"chord", "keyboard", "controls", "ui",
                                              "tests", "sound",    "harness"};

const ArrowCase Arrows[] = {
    {"OwnFolder", "chord/chordbuilder.cpp", "chord/keytable.h", true},
    {"ModelIncludesNothingOfOurs", "chord/keytable.h", "keyboard/image.h", false},
    {"ModelIncludesNoWindow", "chord/chordselection.h", "controls/gadgetnumber.h", false},
    {"DownOneLayer", "keyboard/chordmarking.h", "chord/chordresult.h", true},
    {"Sideways", "keyboard/chordmarking.cpp", "controls/gadgetnumber.h", false},
    {"UpToTheWindow", "controls/readchordselection.cpp", "ui/tooldata.h", false},
    {"PlatformIncludesNoControlRules", "ui/platform/window.cpp", "ui/controlrules.h", false},
    {"PlatformUsesTheSurfaceInterface", "ui/platform/windowsurface.h", "keyboard/drawingsurface.h",
     true},
    {"WindowUsesItsPlatform", "ui/mainwindow.h", "ui/platform/window.h", true},
    {"WindowUsesSound", "ui/startup.cpp", "sound/chordplayer.h", true},
    {"SoundIncludesNoWindow", "sound/fluidsynth.cpp", "ui/platform/window.h", false},
    {"LayerIncludesNoTest", "keyboard/keyboardpicture.cpp", "tests/support/rowname.h", false},
    {"HarnessIncludesNoTest", "harness/xsession.cpp", "tests/e2e/toolwindow.h", false},
    {"TestsIncludeAnything", "tests/ui/window_test.cpp", "ui/platform/window.h", true},
    {"QtIsNoLayer", "ui/platform/window.h", "QtWidgets/QWidget", true},
};

class IncludeArrow : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(IncludeArrow, IsJudgedByTheLayerTable) {
    EXPECT_EQ(mayInclude(GetParam().file, GetParam().included, SomeFolders), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(Rule, IncludeArrow, ::testing::ValuesIn(Arrows), test::RowName{});

// The file named by a line of the form  #include "name", or nothing.
std::optional<std::string> quotedInclude(const std::string& line) {
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + 1);
    const std::string keyword = "include";
    if (at == std::string::npos || line.compare(at, keyword.size(), keyword) != 0) {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + keyword.size());
    if (at == std::string::npos || line[at] != '"') {
        return std::nullopt;
    }
    const std::size_t end = line.find('"', at + 1);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    return line.substr(at + 1, end - at - 1);
}

TEST(IncludeLine, GivesTheQuotedNameAndNothingElse) {
    struct Line {
        const char* name;
        std::string text;
        std::optional<std::string> included;
    };
    const Line lines[] = {
        {"Plain", R"(#include "chord/keytable.h")", "chord/keytable.h"},
        {"Spaced", R"(  #  include  "ui/platform/window.h" // why)", "ui/platform/window.h"},
        {"AngleBrackets", "#include <QWidget>", std::nullopt},
        {"CommentedOut", R"(// #include "ui/tooldata.h")", std::nullopt},
        {"Unterminated", R"(#include "ui/tooldata.h)", std::nullopt},
        {"OtherDirective", R"(#pragma once)", std::nullopt},
    };
    for (const Line& line : lines) {
        EXPECT_EQ(quotedInclude(line.text), line.included) << line.name;
    }
}

// Every quoted include of a file, with its line number.
std::vector<std::pair<int, std::string>> includesOf(const std::filesystem::path& file) {
    std::vector<std::pair<int, std::string>> includes;
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (std::optional<std::string> included = quotedInclude(line)) {
            includes.emplace_back(number, *included);
        }
    }
    return includes;
}

TEST(IncludeArrows, EveryFileOfEveryLayerPointsDown) {
    namespace fs = std::filesystem;
    const fs::path root = KLANGLUPE_SOURCE_DIR;
    std::vector<std::string> ourFolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        if (entry.is_directory() && entry.path().filename().string().front() != '.') {
            ourFolders.push_back(entry.path().filename().string());
        }
    }
    int filesRead = 0;
    for (const Layer& layer : Layers) {
        if (!fs::is_directory(root / layer.name)) {
            continue; // a layer still to come
        }
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(root / layer.name)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
                continue;
            }
            const std::string file = fs::relative(entry.path(), root).generic_string();
            ++filesRead;
            for (const auto& [line, included] : includesOf(entry.path())) {
                EXPECT_TRUE(mayInclude(file, included, ourFolders))
                    << file << ":" << line << " includes " << included;
            }
        }
    }
    EXPECT_GT(filesRead, 50) << "the source root " << root << " holds the layers";
}

} // namespace
} // namespace klanglupe

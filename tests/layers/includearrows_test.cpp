// SPDX-License-Identifier: GPL-3.0-or-later
// The layers' include arrows point one way: a folder's #includes reach only the folders below
// it, and only the layers that are allowed to know the toolkit include its headers. A new folder
// gets a row in Layers; tests/ and bench/ may include anything.

#include "tests/support/rowname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

// How much of the toolkit a layer may include: nothing (the models), its core module (no
// windows, no drawing), or all of it.
enum class Toolkit { None, Core, Any };

// One row of the layer table. The folders in below are not followed further: harmony may include
// chord because it lists chord itself, not because notation does. A row that gives no toolkit
// value gets None and may include no toolkit header.
struct Layer {
    std::string name;               // the folder, relative to the source root
    std::vector<std::string> below; // the folders it may include besides its own
    Toolkit toolkit = Toolkit::None;
};

// The folders shared by the rows of ui/practicewindow and ui/app. It has to stand above Layers,
// since objects at this level are initialised in the order they are written and Layers copies from
// it.
const std::vector<std::string> Models = {"practice", "keyboard", "controls",
                                         "harmony",  "notation", "chord"};

// Works on its own copy of folders, so the lists handed in stay as they are; more is appended
// behind them in its own order, which is the order the picture shows.
std::vector<std::string> join(std::vector<std::string> folders,
                              const std::vector<std::string>& more) {
    folders.insert(folders.end(), more.begin(), more.end());
    return folders;
}

// The one source for the include rules and for the picture in docs/architecture.md. The order of
// the rows does not change a verdict, but layerPicture prints them from the last to the first, and
// the folders of a row as listed here. Changing a row, or just its order, therefore calls for the
// picture in the notes to be changed as well, or the LayerPicture test fails.
const std::vector<Layer> Layers = {
    {"chord", {}},
    {"notation", {"chord"}},
    {"harmony", {"notation", "chord"}},
    {"keyboard", {"chord"}},
    {"controls", {"chord"}},
    {"practice", {"chord"}},
    {"keypractice", {"harmony", "practice", "notation", "chord"}},
    {"midi", {"chord"}},
    {"modules", {}, Toolkit::Core},
    {"sound", {"modules", "chord"}, Toolkit::Core},
    {"ui/platform", {"keyboard"}, Toolkit::Any},
    {"ui/options", {"sound", "harmony", "notation", "chord"}, Toolkit::Core},
    {"ui/mainwindow", {"ui/platform", "controls", "keyboard", "chord"}},
    {"ui/dialogs", {"ui/options", "keyboard", "chord"}, Toolkit::Any},
    {"ui/practicewindow",
     join({"ui/mainwindow", "ui/staff", "ui/dialogs", "ui/options", "ui/platform", "sound",
           "modules"},
          Models),
     Toolkit::Any},
    {"ui/staff", {"notation", "chord"}, Toolkit::Any},
    {"ui/worksheet", {"ui/staff", "ui/dialogs", "ui/options", "notation", "chord"}, Toolkit::Any},
    {"ui/dictionary",
     {"ui/worksheet", "ui/staff", "ui/dialogs", "ui/options", "sound", "keyboard", "notation",
      "chord"},
     Toolkit::Any},
    {"ui/keys",
     {"ui/dictionary", "ui/staff", "ui/dialogs", "ui/options", "ui/platform", "sound", "harmony",
      "notation", "keyboard", "chord"},
     Toolkit::Any},
    {"ui/keypractice",
     {"ui/dictionary", "ui/dialogs", "ui/options", "sound", "keypractice", "harmony", "practice",
      "notation", "keyboard", "chord"},
     Toolkit::Any},
    {"ui/app",
     join({"ui/practicewindow", "ui/dictionary", "ui/keys", "ui/keypractice", "keypractice",
           "ui/dialogs", "ui/mainwindow", "ui/options", "ui/platform", "midi", "sound", "modules"},
          Models),
     Toolkit::Any},
    {"harness", {"controls", "chord"}, Toolkit::Any},
    {"tools", {"keyboard", "chord"}, Toolkit::Any},
};

// True for a path strictly below folder. The size test comes first so that path[folder.size()] is
// a real character of the path. The slash keeps whole folder names apart: "chordbook/a.h" begins
// with "chord", but the character after it is 'b', so it is not inside.
bool isInside(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The innermost layer that holds path ("ui/platform" before "ui"); none for tests/ and bench/.
std::optional<Layer> layerOf(const std::string& path) {
    std::optional<Layer> found;
    for (const Layer& layer : Layers) {
        // The longest matching name wins, wherever its row stands in the table.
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
    // A file that no row holds, such as tests/ui/window_test.cpp, is free to include anything.
    if (!from) {
        return true;
    }
    // Just the part before the first slash is looked up: "ui/platform/window.h" gives "ui", which
    // is ours, while "QtWidgets/QWidget" gives "QtWidgets", which is not. A name without a slash
    // names no folder and passes as not ours.
    const auto slash = included.find('/');
    const bool ours = slash != std::string::npos &&
                      std::find(ourFolders.begin(), ourFolders.end(), included.substr(0, slash)) !=
                          ourFolders.end();
    if (!ours) {
        return true;
    }
    const std::optional<Layer> to = layerOf(included);
    // A layer does not list itself in below, so its own folder is let through here.
    if (to && to->name == from->name) {
        return true;
    }
    // An include from one of our folders that has no row leaves to empty and is refused. That is
    // how "tests/support/rowname.h" is kept out of keyboard.
    return to && std::find(from->below.begin(), from->below.end(), to->name) != from->below.end();
}

// One include judged by name alone: file and included are never opened, so a row may use paths
// that do not exist. The verdict in allowed is what mayInclude must return.
struct ArrowCase {
    std::string name;
    std::string file;
    std::string included;
    bool allowed;
};

// GoogleTest finds this overload through the namespace of ArrowCase and prints the arrow when a
// row fails, in place of the raw bytes of the struct.
void PrintTo(const ArrowCase& row, std::ostream* os) {
    *os << row.file << " -> " << row.included;
}

// Takes the place of the folders read from disk, so that the rows of Arrows do not depend on the
// source tree. A folder left out here counts as not ours and its headers are allowed: without
// "tests", the row LayerIncludesNoTest would get true. A row that includes from a further folder
// needs that folder added.
const std::vector<std::string> SomeFolders = {"chord", "keyboard", "controls", "ui",      "tests",
                                              "sound", "harness",  "midi",     "practice"};

// Both directions of a pair are worth a row: ui/dictionary may include ui/worksheet, yet
// ui/worksheet may not include ui/dictionary.
const ArrowCase Arrows[] = {
    {"OwnFolder", "chord/chordbuilder.cpp", "chord/keytable.h", true},
    {"ModelIncludesNothingOfOurs", "chord/keytable.h", "keyboard/image.h", false},
    {"ModelIncludesNoWindow", "chord/chordselection.h", "controls/gadgetnumber.h", false},
    {"DownOneLayer", "keyboard/chordmarking.h", "chord/chordresult.h", true},
    {"Sideways", "keyboard/chordmarking.cpp", "controls/gadgetnumber.h", false},
    {"UpToTheWindow", "controls/readchordselection.cpp", "ui/mainwindow/mainwindowstate.h", false},
    {"PlatformIncludesNoControlRules", "ui/platform/window.cpp", "ui/mainwindow/controlrules.h",
     false},
    {"PlatformUsesTheSurfaceInterface", "ui/platform/windowsurface.h", "keyboard/drawingsurface.h",
     true},
    {"WindowUsesItsPlatform", "ui/mainwindow/mainwindow.h", "ui/platform/window.h", true},
    {"MainWindowKnowsNoPracticeWindow", "ui/mainwindow/controlrules.cpp",
     "ui/practicewindow/practicewindow.h", false},
    {"MainWindowKnowsNoSound", "ui/mainwindow/startup.cpp", "sound/chordplayer.h", false},
    {"MainWindowKnowsNoOptions", "ui/mainwindow/mainwindow.cpp", "ui/options/toolkeys.h", false},
    {"PracticeWindowUsesTheMainWindowsPlaces", "ui/practicewindow/practicewindow.cpp",
     "ui/mainwindow/mainwindow.h", true},
    {"PracticeWindowKnowsNoApp", "ui/practicewindow/practicewindow.cpp", "ui/app/featurewiring.h",
     false},
    {"DialogsKnowNoMainWindow", "ui/dialogs/settingsdialog.cpp", "ui/mainwindow/mainwindowstate.h",
     false},
    {"OptionsKnowNoDialog", "ui/options/toolsettings.cpp", "ui/dialogs/settingsdialog.h", false},
    {"DictionaryUsesTheVocabulary", "ui/dictionary/dictionarywindow.cpp",
     "chord/chordidentification.h", true},
    {"DictionaryKnowsNoMainWindow", "ui/dictionary/dictionarywindow.cpp",
     "ui/mainwindow/mainwindowstate.h", false},
    {"DictionaryDrawsTheStaff", "ui/dictionary/dictionarywindow.cpp", "ui/staff/staffview.h", true},
    {"DictionaryOpensTheWorksheet", "ui/dictionary/dictionarywindow.cpp",
     "ui/worksheet/worksheetdialog.h", true},
    {"WorksheetKnowsNoDictionary", "ui/worksheet/worksheetdialog.cpp",
     "ui/dictionary/dictionarywindow.h", false},
    {"KeysWindowDrawsTheStaff", "ui/keys/keyswindow.cpp", "ui/staff/staffview.h", true},
    {"StaffKnowsNoDictionary", "ui/staff/staffview.cpp", "ui/dictionary/dictionarywindow.h", false},
    {"DictionaryKnowsNoMidi", "ui/dictionary/dictionarywindow.cpp", "midi/heldnotes.h", false},
    {"DictionaryKnowsNoKeysWindow", "ui/dictionary/dictionarywindow.cpp", "ui/keys/keyswindow.h",
     false},
    {"PracticeWindowSharesTheDictionarysLegend", "ui/practicewindow/practicequestionpage.cpp",
     "ui/dialogs/marklegend.h", true},
    {"PracticeWindowKnowsNoDictionary", "ui/practicewindow/practicequestionpage.cpp",
     "ui/dictionary/dictionarywindow.h", false},
    {"PlatformKnowsNoControls", "ui/platform/window.cpp", "controls/gadgetnumber.h", false},
    {"AppOpensTheDictionary", "ui/app/featurewiring.cpp", "ui/dictionary/dictionarywindow.h", true},
    {"OnlyTheAppKnowsMidi", "ui/practicewindow/practicewindow.cpp", "midi/heldnotes.h", false},
    {"AppWiresMidi", "ui/app/midilistener.h", "midi/heldnotes.h", true},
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

// The file named by a line of the form  #include "name"  (or, with open '<', <name>), or nothing.
std::optional<std::string> includedName(const std::string& line, char open = '"') {
    // Blanks are allowed before the '#', between it and the keyword, and before the name, as the
    // preprocessor allows them. Anything else in front, such as the slashes of a commented line,
    // makes the line no include.
    std::size_t at = line.find_first_not_of(" \t");
    if (at == std::string::npos || line[at] != '#') {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + 1);
    const std::string keyword = "include";
    // A rest shorter than the keyword compares as unequal, so a lone "#" or "#inc" ends here.
    if (at == std::string::npos || line.compare(at, keyword.size(), keyword) != 0) {
        return std::nullopt;
    }
    at = line.find_first_not_of(" \t", at + keyword.size());
    // The opening mark must follow directly after the blanks. This also turns away longer keywords
    // that begin with "include", since their next letter is not the mark.
    if (at == std::string::npos || line[at] != open) {
        return std::nullopt;
    }
    // The search begins behind the opening mark, so a quote does not find itself. What follows the
    // closing mark, such as a comment, is ignored.
    const std::size_t end = line.find(open == '<' ? '>' : '"', at + 1);
    if (end == std::string::npos) {
        return std::nullopt;
    }
    // Both marks are left out: in #include "a.h" the opening one is at 9 and the closing one at
    // 13, so 3 characters are taken from 10.
    return line.substr(at + 1, end - at - 1);
}

std::optional<std::string> quotedInclude(const std::string& line) {
    return includedName(line);
}

// A header of the toolkit: <QWidget>, <QtCore/QString>, <QtGlobal>.
bool isToolkitHeader(const std::string& header) {
    // The second character decides: 'W' in QWidget and 't' in QtGlobal pass, while a name like
    // "Queue.h" does not. The size is tested first because header[1] is read, and the cast is
    // needed because std::isupper is undefined for negative char values.
    return header.size() > 1 && header[0] == 'Q' &&
           (std::isupper(static_cast<unsigned char>(header[1])) || header[1] == 't');
}

// False when file's layer may not include the toolkit's header. isCoreHeader says whether a
// header belongs to the toolkit's core module (strings, settings, files; no windows, no drawing).
bool mayIncludeToolkit(const std::string& file, const std::string& header,
                       const std::function<bool(const std::string&)>& isCoreHeader) {
    const std::optional<Layer> from = layerOf(file);
    // Both ways out come before the row's toolkit value is read, so <string> is fine even in a
    // layer set to None.
    if (!from || !isToolkitHeader(header)) {
        return true;
    }
    switch (from->toolkit) {
    case Toolkit::None:
        return false;
    case Toolkit::Core:
        // The caller decides what is core: one test passes a fixed list of three names, the other
        // looks into the installed headers.
        return isCoreHeader(header);
    case Toolkit::Any:
        return true;
    }
    // The cases above cover the whole enum; this line gives a result for a value outside it, and
    // refuses.
    return false;
}

// Judges fixed pairs with a small list of core headers, so it runs in a build without the toolkit
// too.
TEST(ToolkitInclude, IsJudgedByTheLayersToolkit) {
    const auto core = [](const std::string& header) {
        return header == "QString" || header == "QSettings" || header == "QtGlobal";
    };
    struct Case {
        const char* name;
        std::string file;
        std::string header;
        bool allowed;
    };
    const Case cases[] = {
        {"ModelKnowsNoToolkit", "chord/chordbuilder.cpp", "QString", false},
        {"MidiKnowsNoToolkit", "midi/heldnotes.cpp", "QtGlobal", false},
        {"MainWindowOnlyThroughItsPlatform", "ui/mainwindow/controlrules.cpp", "QWidget", false},
        {"OptionsUseTheCore", "ui/options/toolsettings.cpp", "QSettings", true},
        {"OptionsOpenNoWindow", "ui/options/commandline.cpp", "QWidget", false},
        {"SoundLoaderUsesTheCore", "sound/chordplayerloader.cpp", "QString", true},
        {"PlatformUsesWidgets", "ui/platform/window.cpp", "QWidget", true},
        {"DialogsUseWidgets", "ui/dialogs/helpwindow.cpp", "QDialog", true},
        {"StandardLibraryIsNoToolkit", "chord/chordbuilder.cpp", "string", true},
        {"TestsUseAnything", "tests/chord/keytable_test.cpp", "QWidget", true},
    };
    for (const Case& row : cases) {
        EXPECT_EQ(mayIncludeToolkit(row.file, row.header, core), row.allowed) << row.name;
    }
}

// The rows cover both ways a line can fail: it is no include at all, or it is one whose name is
// not in a closed pair of quotes.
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
        {"CommentedOut", R"(// #include "ui/mainwindow/mainwindowstate.h")", std::nullopt},
        {"Unterminated", R"(#include "ui/mainwindow/mainwindowstate.h)", std::nullopt},
        {"OtherDirective", R"(#pragma once)", std::nullopt},
    };
    for (const Line& line : lines) {
        EXPECT_EQ(quotedInclude(line.text), line.included) << line.name;
    }
}

// Every include of a file of one form ('"' or '<'), with its line number.
std::vector<std::pair<int, std::string>> includesOf(const std::filesystem::path& file,
                                                    char open = '"') {
    std::vector<std::pair<int, std::string>> includes;
    std::ifstream in(file);
    std::string line;
    // Lines are counted from 1, as editors count them, so a failure message can be followed to its
    // place. Each line is read on its own: an include inside an #if branch is listed whether or
    // not the branch is built. A file that cannot be opened gives an empty list.
    for (int number = 1; std::getline(in, line); ++number) {
        if (std::optional<std::string> included = includedName(line, open)) {
            includes.emplace_back(number, *included);
        }
    }
    return includes;
}

// The source files (.h, .cpp) of every layer, relative to the source root.
std::vector<std::string> layerFiles(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    for (const Layer& layer : Layers) {
        // The iterator below throws on a folder that does not exist, so a row without one is
        // passed over first.
        if (!fs::is_directory(root / layer.name)) {
            continue; // a layer still to come
        }
        // Subfolders are walked as well. No row's folder lies within another's at present; if one
        // did, its files would be listed twice.
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(root / layer.name)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                // Paths are made relative to the root and written with forward slashes, since
                // layerOf compares them with names such as "ui/platform".
                files.push_back(fs::relative(entry.path(), root).generic_string());
            }
        }
    }
    return files;
}

TEST(IncludeArrows, EveryFileOfEveryLayerPointsDown) {
    namespace fs = std::filesystem;
    const fs::path root = KLANGLUPE_SOURCE_DIR;
    std::vector<std::string> ourFolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(root)) {
        // The folders come from the disk, not from the table, so an include from a new folder
        // without a row is still recognised as ours and refused. Names starting with a dot, such
        // as .git, are left out.
        if (entry.is_directory() && entry.path().filename().string().front() != '.') {
            ourFolders.push_back(entry.path().filename().string());
        }
    }
    const std::vector<std::string> files = layerFiles(root);
    for (const std::string& file : files) {
        for (const auto& [line, included] : includesOf(root / file)) {
            EXPECT_TRUE(mayInclude(file, included, ourFolders))
                << file << ":" << line << " includes " << included;
        }
    }
    // With a wrong root the loop above would have nothing to check and the test would pass; a
    // minimum number of files rules that out.
    EXPECT_GT(files.size(), 50U) << "the source root " << root << " holds the layers";
}

TEST(ToolkitIncludes, OnlyTheLayersThatMayKnowTheToolkitIncludeIt) {
#ifndef KLANGLUPE_QT_CORE_INCLUDE_DIR
    // Reported as skipped, not as passed, when the build names no folder of core headers.
    GTEST_SKIP() << "built without the toolkit";
#else
    namespace fs = std::filesystem;
    const fs::path root = KLANGLUPE_SOURCE_DIR;
    const fs::path coreHeaders = KLANGLUPE_QT_CORE_INCLUDE_DIR;
    // Stops here if the folder is wrong. Otherwise isCore would not find QString there, and
    // correct includes of the Core layers would be reported as errors.
    ASSERT_TRUE(fs::exists(coreHeaders / "QString")) << coreHeaders;
    // A header counts as core if it is written with the QtCore/ prefix or if a file of that name
    // lies in the core module's folder. <QString> is found there.
    const auto isCore = [&coreHeaders](const std::string& header) {
        const std::string prefix = "QtCore/";
        return header.compare(0, prefix.size(), prefix) == 0 || fs::exists(coreHeaders / header);
    };
    for (const std::string& file : layerFiles(root)) {
        for (const auto& [line, header] : includesOf(root / file, '<')) {
            EXPECT_TRUE(mayIncludeToolkit(file, header, isCore))
                << file << ":" << line << " includes <" << header << ">";
        }
    }
#endif
}

// The picture of the layers in docs/architecture.md, drawn from the table, so that it cannot
// tell another story: one line a layer, the last row first, with how much of the toolkit it may
// use and the folders it may include besides its own.
std::string layerPicture() {
    // The longest name sets the first column. It is "ui/practicewindow" with 17 characters, so two
    // blanks of space put the second column at 19.
    std::size_t width = 0;
    for (const Layer& layer : Layers) {
        width = std::max(width, layer.name.size());
    }
    std::string picture;
    for (auto layer = Layers.rbegin(); layer != Layers.rend(); ++layer) {
        const std::string toolkit = layer->toolkit == Toolkit::Any    ? "Qt"
                                    : layer->toolkit == Toolkit::Core ? "Qt Core"
                                                                      : "-";
        // For chord that is 5 letters and 14 blanks, then "-" and 8 blanks. The toolkit label must
        // not be longer than 9 characters: the subtraction is unsigned and would wrap to a huge
        // count.
        std::string line = layer->name + std::string(width + 2 - layer->name.size(), ' ') +
                           toolkit + std::string(9 - toolkit.size(), ' ');
        for (std::size_t i = 0; i < layer->below.size(); ++i) {
            // The arrow stands before the first folder and commas before the others: harmony ends
            // in "─► notation, chord".
            line += (i == 0 ? "─► " : ", ") + layer->below[i];
        }
        // A row without folders, such as modules, would end in the padding of its toolkit column.
        // It is cut off so that the notes need no blanks at the end of a line.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        picture += line + "\n";
    }
    return picture;
}

// The fenced block that follows the marker line in text; nullopt without one.
std::optional<std::string> blockAfter(const std::string& text, const std::string& marker) {
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    // The newline belongs to the fence, so an opening fence followed by a language name does not
    // match; the block in the notes has to open with the bare marks.
    const std::string fence = "```\n";
    const std::size_t open = text.find(fence, at);
    // The search goes on 4 characters later, behind the opening fence, so that it is not taken for
    // the closing one. If no opening fence was found, close becomes npos as well and one check
    // covers both cases.
    const std::size_t close = open == std::string::npos ? open : text.find(fence, open + 4);
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // With the fences at 10 and 30 this takes 16 characters from 14. The newline before the
    // closing fence is kept, as layerPicture also ends its last line with one.
    return text.substr(open + fence.size(), close - open - fence.size());
}

TEST(LayerPicture, TheArchitectureNotesDrawTheTable) {
    const std::filesystem::path notes =
        std::filesystem::path(KLANGLUPE_SOURCE_DIR) / "docs" / "architecture.md";
    std::ifstream in(notes);
    ASSERT_TRUE(in) << notes;
    // The parentheses around the first iterator are needed: without them the line would declare a
    // function.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::optional<std::string> drawn =
        blockAfter(text, "<!-- the layers, drawn by tests/layers from its table -->");
    ASSERT_TRUE(drawn) << notes << " has no picture of the layers";
    // The texts must match to the character. On failure the message holds the whole picture as the
    // table draws it, ready to be put into the notes.
    EXPECT_EQ(*drawn, layerPicture()) << "The picture in " << notes << " should read:\n"
                                      << layerPicture();
}

} // namespace
} // namespace klanglupe

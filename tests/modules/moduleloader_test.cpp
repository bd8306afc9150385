// SPDX-License-Identifier: GPL-3.0-or-later
// The modules' loader against whatever lies in a module's place. A module is used only when it
// comes from this build: everything else is refused before any of its code runs (the refused
// files' function aborts), with a sentence the user can act on, and the failure is kept for the
// help and the settings window.

#include "modules/moduleloader.h"

#include "sound/soundmodule.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace klanglupe {
namespace {

constexpr ModuleIdentity SoundModule{"das Tonmodul", KLANGLUPE_SOUND_MODULE_FILE,
                                     KLANGLUPE_SOUND_MODULE_FROM_PROGRAM,
                                     KLANGLUPE_SOUND_MODULE_BUILD_ID};

struct LoaderCase {
    const char* name;
    std::vector<std::string> candidates; // "<scratch>/" is the test's own folder
    const char* failureHas;              // empty: the module loads
    bool foundAFile;
};

const std::vector<LoaderCase> LoaderCases{
    {"NoneInstalled", {"<scratch>/missing.so"}, "Das Tonmodul ist nicht installiert.", false},
    {"NoCandidates", {}, "ist nicht installiert", false},
    {"NotALibrary", {"<scratch>/text.so"}, "lässt sich nicht laden", true},
    {"AnotherProgram", {"<scratch>/program.so"}, "lässt sich nicht laden", true},
    {"ALibraryOfSomethingElse",
     {KLANGLUPE_FOREIGN_LIBRARY_PATH},
     "ist kein Modul dieses Programms",
     true},
    {"OfABuildWithAnotherInterface",
     {KLANGLUPE_STALE_MODULE_PATH},
     "gehört zu einem anderen Build",
     true},
    {"OfThisBuild", {KLANGLUPE_SOUND_MODULE_PATH}, "", true},
    {"MissingThenOfThisBuild", {"<scratch>/missing.so", KLANGLUPE_SOUND_MODULE_PATH}, "", true},
    // The first file found decides: a stale module in the build tree is not passed over for an
    // installed one.
    {"StaleBeforeOfThisBuild",
     {KLANGLUPE_STALE_MODULE_PATH, KLANGLUPE_SOUND_MODULE_PATH},
     "gehört zu einem anderen Build",
     true},
};

class ModuleLoaderTest : public ::testing::TestWithParam<LoaderCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.isValid());
        QFile text(scratch_.filePath(QStringLiteral("text.so")));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a shared library\n");
        text.close();
        // An ELF file of another kind: this test's own program.
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(),
                                scratch_.filePath(QStringLiteral("program.so"))));
    }

    [[nodiscard]] std::vector<std::string> candidates() const {
        std::vector<std::string> paths;
        for (std::string path : GetParam().candidates) {
            if (path.starts_with("<scratch>/")) {
                path = scratch_.filePath(QString::fromStdString(path.substr(10))).toStdString();
            }
            paths.push_back(path);
        }
        return paths;
    }

    QTemporaryDir scratch_;
};

TEST_P(ModuleLoaderTest, UsesAModuleOfThisBuildOnlyAndSaysWhyNot) {
    const LoaderCase& row = GetParam();
    const std::size_t failuresBefore = moduleFailures().size();
    const ModuleSymbol found =
        loadModuleFunction(SoundModule, candidates(), sound::CreateChordPlayerSymbol);
    const std::vector<std::string> failures = moduleFailures();
    if (std::string(row.failureHas).empty()) {
        EXPECT_NE(found.function, nullptr);
        EXPECT_EQ(found.failure, "");
        EXPECT_LE(failures.size(), failuresBefore) << "an earlier failure of it is gone";
    } else {
        EXPECT_EQ(found.function, nullptr);
        EXPECT_NE(found.failure.find(row.failureHas), std::string::npos) << found.failure;
        EXPECT_NE(std::find(failures.begin(), failures.end(), found.failure), failures.end())
            << "kept for the windows";
    }
    EXPECT_EQ(found.module.empty(), !row.foundAFile);
    if (row.foundAFile && found.function == nullptr) {
        EXPECT_NE(found.failure.find(found.module), std::string::npos) << "names the file";
    }
}

INSTANTIATE_TEST_SUITE_P(Candidates, ModuleLoaderTest, ::testing::ValuesIn(LoaderCases),
                         [](const auto& named) { return std::string(named.param.name); });

// Asked again, a refused module is refused again and told once; once loaded, it is told no more.
TEST(ModuleFailures, TellEachModulesLastFailure) {
    for (int time = 0; time < 2; ++time) {
        EXPECT_EQ(loadModuleFunction(SoundModule, {KLANGLUPE_STALE_MODULE_PATH},
                                     sound::CreateChordPlayerSymbol)
                      .function,
                  nullptr);
    }
    const std::vector<std::string> failures = moduleFailures();
    const auto stale = [](const std::string& failure) {
        return failure.find(KLANGLUPE_STALE_MODULE_PATH) != std::string::npos;
    };
    ASSERT_EQ(std::count_if(failures.begin(), failures.end(), stale), 1);
    // Both builds named, so that the user can tell which is the stale one.
    const std::string& failure = *std::find_if(failures.begin(), failures.end(), stale);
    EXPECT_NE(failure.find(KLANGLUPE_SOUND_MODULE_BUILD_ID), std::string::npos) << failure;
    EXPECT_NE(failure.find(KLANGLUPE_STALE_SOUND_MODULE_BUILD_ID), std::string::npos) << failure;

    ASSERT_NE(loadModuleFunction(SoundModule, {KLANGLUPE_SOUND_MODULE_PATH},
                                 sound::CreateChordPlayerSymbol)
                  .function,
              nullptr);
    const std::vector<std::string> after = moduleFailures();
    EXPECT_EQ(std::count_if(after.begin(), after.end(), stale), 0);
}

} // namespace
} // namespace klanglupe

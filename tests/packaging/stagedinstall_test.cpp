// An install of the build tree into a staging folder, as a package build makes it: the files it
// puts in place, their names and sizes, and what the desktop's validators say of them.

#include "tests/packaging/command.h"
#include "tests/packaging/installedtool.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace klanglupe::packaging {
namespace {

constexpr int InstallTimeoutMs = 120000;

// Every file and link below root, as paths relative to it, sorted.
QStringList filesBelow(const QString& root) {
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        files << QDir(root).relativeFilePath(it.next());
    }
    files.sort();
    return files;
}

class StagedInstall : public ::testing::Test {
protected:
    // One install for the whole suite: cmake --install with prefix /usr into a staging folder.
    static void SetUpTestSuite() {
        staging_ = std::make_unique<QTemporaryDir>();
        install_ =
            runCommand(QStringLiteral(KLANGLUPE_CMAKE_COMMAND),
                       {"--install", QStringLiteral(KLANGLUPE_BUILD_DIR), "--prefix", "/usr"},
                       InstallTimeoutMs, {"DESTDIR=" + staging_->path()});
    }
    static void TearDownTestSuite() { staging_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(install_.succeeded()) << install_.describe().toStdString();
    }

    [[nodiscard]] static InstalledTool tool() { return InstalledTool(staging_->path()); }

    static inline std::unique_ptr<QTemporaryDir> staging_;
    static inline CommandResult install_;
};

TEST_F(StagedInstall, PutsExactlyTheProgramEntryMetainfoAndIconsInPlace) {
    EXPECT_EQ(filesBelow(staging_->path()), InstalledTool::expectedFiles());
}

TEST_F(StagedInstall, IconsAreThePngsOfTheirFoldersSizes) {
    EXPECT_TRUE(iconsFitTheirFolders(tool()));
}

TEST_F(StagedInstall, EntryStartsTheProgramWithItsIconAndMetainfoLaunchesTheEntry) {
    EXPECT_TRUE(entryFitsTheInstall(tool()));
}

TEST_F(StagedInstall, DesktopValidatorsPass) {
    EXPECT_TRUE(desktopFilesValidate(tool()));
}

} // namespace
} // namespace klanglupe::packaging

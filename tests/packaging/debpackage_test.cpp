// SPDX-License-Identifier: GPL-3.0-or-later
// The Debian package on this machine, as a user gets it: built by CPack from the build tree,
// checked by lintian, installed with dpkg, validated, started under a private X server, and
// removed again. Installing goes into the machine's own /usr, so that test runs only as root and
// only when no klanglupe package is there already; whatever happens, the package is purged
// before the test ends.

#include "tests/e2e/toolwindow.h"
#include "harness/xsession.h"
#include "tests/packaging/command.h"
#include "tests/packaging/installedtool.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <unistd.h>

namespace klanglupe::packaging {
namespace {

constexpr int PackageTimeoutMs = 240000;
constexpr int DpkgTimeoutMs = 120000;
constexpr int LintianTimeoutMs = 240000;
constexpr int ExitTimeoutMs = 5000;

const QStringList DpkgEnvironment{"DEBIAN_FRONTEND=noninteractive"};

bool packageInstalled() {
    const auto query = runCommand("dpkg-query", {"-W", "-f=${Status}", ProgramName}, DpkgTimeoutMs);
    return query.succeeded() && query.output.contains(QLatin1String("install ok installed"));
}

// The package names in a Depends field, without versions; of alternatives, each one.
QSet<QString> dependedOnNames(const QString& field) {
    QSet<QString> names;
    for (const QString& alternatives : field.split(',', Qt::SkipEmptyParts)) {
        for (const QString& dependency : alternatives.split('|', Qt::SkipEmptyParts)) {
            names.insert(dependency.trimmed().section(' ', 0, 0).section(':', 0, 0));
        }
    }
    return names;
}

// The package names of a Depends or Recommends field of the package.
QSet<QString> fieldNames(const QString& deb, const char* field) {
    const auto read = runCommand("dpkg-deb", {"--field", deb, field}, DpkgTimeoutMs);
    EXPECT_TRUE(read.succeeded()) << read.describe().toStdString();
    return dependedOnNames(read.output);
}

// The package's state in dpkg's database, as dpkg-query abbreviates it ("ii ", "rc "); empty when
// dpkg knows nothing of it.
QString packageState() {
    const auto query =
        runCommand("dpkg-query", {"-W", "-f=${db:Status-Abbrev}", ProgramName}, DpkgTimeoutMs);
    return query.succeeded() ? query.output.trimmed() : QString();
}

// The package, made once from the build tree as it is, for all tests of the suite.
class DebPackage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        output_ = std::make_unique<QTemporaryDir>();
        cpack_ = runCommand(QStringLiteral(KLANGLUPE_CPACK_COMMAND),
                            {"-G", "DEB", "-B", output_->path(), "--config",
                             QStringLiteral(KLANGLUPE_BUILD_DIR "/CPackConfig.cmake")},
                            PackageTimeoutMs);
        const QStringList debs = QDir(output_->path()).entryList({"klanglupe_*.deb"}, QDir::Files);
        deb_ = debs.size() == 1 ? QDir(output_->path()).filePath(debs.first()) : QString();
    }
    static void TearDownTestSuite() { output_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(cpack_.succeeded()) << cpack_.describe().toStdString();
        ASSERT_FALSE(deb_.isEmpty())
            << "not one klanglupe_*.deb in " << output_->path().toStdString();
    }

    static inline std::unique_ptr<QTemporaryDir> output_;
    static inline CommandResult cpack_;
    static inline QString deb_;
};

// Debian's own checks find nothing: no error, no warning.
TEST_F(DebPackage, LintianFindsNoErrorAndNoWarning) {
    const auto lintian = runCommand("lintian", {"--no-tag-display-limit", deb_}, LintianTimeoutMs);
    ASSERT_TRUE(lintian.finished) << lintian.describe().toStdString();
    QStringList complaints;
    for (const QString& line : lintian.output.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("E: ")) || line.startsWith(QLatin1String("W: "))) {
            complaints << line;
        }
    }
    EXPECT_TRUE(complaints.isEmpty()) << complaints.join('\n').toStdString();
    EXPECT_EQ(lintian.exitCode, 0) << lintian.describe().toStdString();
}

// What the windows need is depended on; sound and the progress chart, which the tool loads only
// when asked and does without, are recommended; nothing only a build needs is asked for.
TEST_F(DebPackage, DependsOnWhatTheWindowsNeedAndRecommendsSoundAndTheChart) {
    const QSet<QString> depends = fieldNames(deb_, "Depends");
    const QSet<QString> recommends = fieldNames(deb_, "Recommends");
    for (const char* needed : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libstdc++6", "libc6",
                               "fonts-liberation"}) {
        EXPECT_TRUE(depends.contains(needed)) << needed << " is not depended on";
    }
    for (const char* optional :
         {"libfluidsynth3", "libpulse0", "libqt6charts6", "timgm6mb-soundfont", "qt6-wayland"}) {
        EXPECT_TRUE(recommends.contains(optional)) << optional << " is not recommended";
        EXPECT_FALSE(depends.contains(optional)) << optional << " is depended on";
    }
    const QRegularExpression buildOnly("-dev$|^lib(a|ub|l|t)san");
    for (const QString& name : depends + recommends) {
        EXPECT_FALSE(buildOnly.match(name).hasMatch())
            << "a build-time package: " << name.toStdString();
    }
}

// Purges the package at the end, whatever the test did with it.
class InstalledPackage {
public:
    explicit InstalledPackage(const QString& debFile)
        : install_(runCommand("dpkg", {"--install", debFile}, DpkgTimeoutMs, DpkgEnvironment)) {}
    ~InstalledPackage() {
        runCommand("dpkg", {"--purge", ProgramName}, DpkgTimeoutMs, DpkgEnvironment);
    }
    InstalledPackage(const InstalledPackage&) = delete;
    InstalledPackage& operator=(const InstalledPackage&) = delete;

    [[nodiscard]] const CommandResult& install() const { return install_; }

    // Removed as apt-get remove does, without purging.
    CommandResult remove() {
        return runCommand("dpkg", {"--remove", ProgramName}, DpkgTimeoutMs, DpkgEnvironment);
    }

private:
    CommandResult install_;
};

TEST_F(DebPackage, InstallsValidatesStartsTheWindowAndRemovesCleanly) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "installing the package into /usr needs root; run the tests as root "
                        "(as CI does) to test the .deb";
    }
    if (packageInstalled()) {
        GTEST_SKIP() << "a klanglupe package is installed on this machine already; the test "
                        "does not replace it (dpkg --purge klanglupe first)";
    }
    const QString& deb = deb_;

    InstalledPackage package(deb);
    ASSERT_TRUE(package.install().succeeded()) << package.install().describe().toStdString();

    // Exactly the tool's files, in the machine's /usr.
    const auto listed = runCommand("dpkg", {"--listfiles", ProgramName}, DpkgTimeoutMs);
    ASSERT_TRUE(listed.succeeded()) << listed.describe().toStdString();
    QStringList files;
    for (const QString& line : listed.output.split('\n', Qt::SkipEmptyParts)) {
        if (QFileInfo(line).isFile()) {
            files << line.mid(1);
        }
    }
    files.sort();
    EXPECT_EQ(files, InstalledTool::expectedFiles());

    const InstalledTool tool(QStringLiteral("/"));
    EXPECT_TRUE(iconsFitTheirFolders(tool));
    EXPECT_TRUE(entryFitsTheInstall(tool));
    EXPECT_TRUE(desktopFilesValidate(tool));

    // The installed program opens its window, which the desktop matches to the entry by its
    // class, and ends with exit code 0 when the window is closed.
    {
        harness::XSession session;
        ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
        e2e::ToolWindow window(session, tool.program());
        const QString notShown = window.waitForWindow();
        ASSERT_TRUE(notShown.isEmpty()) << notShown.toStdString() << '\n'
                                        << window.errorOutput().toStdString();
        EXPECT_EQ(window.title(), "KLANGLUPE");
        const auto windowClass = session.run("xprop", {"-id", window.windowId(), "WM_CLASS"});
        ASSERT_TRUE(windowClass.has_value());
        const QString startupClass = tool.desktopEntryValue("StartupWMClass");
        EXPECT_TRUE(windowClass->trimmed().endsWith(", \"" + startupClass + "\""))
            << windowClass->toStdString()
            << " against StartupWMClass=" << startupClass.toStdString();
        // F1 opens the help, part of the program.
        window.key("F1");
        const QString noHelp = window.waitForWindow(QStringLiteral("^Hilfe"));
        EXPECT_TRUE(noHelp.isEmpty()) << noHelp.toStdString() << '\n'
                                      << window.errorOutput().toStdString();
        window.key("alt+F4"); // the help
        ASSERT_TRUE(window.waitForWindow().isEmpty()) << window.errorOutput().toStdString();
        window.key("alt+F4");
        EXPECT_EQ(window.waitForExit(ExitTimeoutMs), 0) << window.errorOutput().toStdString();
    }

    // Removed, the machine is as it was: no file and no configuration left, so that dpkg
    // forgets the package instead of keeping it as removed with its configuration ("rc").
    const auto removal = package.remove();
    EXPECT_TRUE(removal.succeeded()) << removal.describe().toStdString();
    EXPECT_FALSE(packageInstalled());
    EXPECT_EQ(packageState(), "") << "dpkg keeps the package as " << packageState().toStdString();
    for (const QString& file : InstalledTool::expectedFiles()) {
        EXPECT_FALSE(QFileInfo::exists(tool.path(file))) << file.toStdString() << " is left behind";
    }
}

} // namespace
} // namespace klanglupe::packaging

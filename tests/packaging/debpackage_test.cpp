// The Debian package on this machine, as a user gets it: built by CPack from the build tree,
// installed with dpkg, validated, started under a private X server, and removed again. It
// installs into the machine's own /usr, so it runs only as root and only when no klanglupe
// package is there already; whatever happens, the package is purged before the test ends.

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

#include <unistd.h>

namespace klanglupe::packaging {
namespace {

constexpr int PackageTimeoutMs = 240000;
constexpr int DpkgTimeoutMs = 120000;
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

// Purges the package when the test leaves before it removed it itself.
class InstalledPackage {
public:
    explicit InstalledPackage(const QString& debFile)
        : install_(runCommand("dpkg", {"--install", debFile}, DpkgTimeoutMs, DpkgEnvironment)) {}
    ~InstalledPackage() {
        if (!removed_) {
            remove();
        }
    }
    InstalledPackage(const InstalledPackage&) = delete;
    InstalledPackage& operator=(const InstalledPackage&) = delete;

    [[nodiscard]] const CommandResult& install() const { return install_; }

    CommandResult remove() {
        removed_ = true;
        return runCommand("dpkg", {"--purge", ProgramName}, DpkgTimeoutMs, DpkgEnvironment);
    }

private:
    CommandResult install_;
    bool removed_ = false;
};

TEST(DebPackage, InstallsValidatesStartsTheWindowAndRemovesCleanly) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "installing the package into /usr needs root; run the tests as root "
                        "(as CI does) to test the .deb";
    }
    if (packageInstalled()) {
        GTEST_SKIP() << "a klanglupe package is installed on this machine already; the test "
                        "does not replace it (dpkg --purge klanglupe first)";
    }

    // The package, from the build tree as it is.
    QTemporaryDir output;
    const auto cpack = runCommand(QStringLiteral(KLANGLUPE_CPACK_COMMAND),
                                  {"-G", "DEB", "-B", output.path(), "--config",
                                   QStringLiteral(KLANGLUPE_BUILD_DIR "/CPackConfig.cmake")},
                                  PackageTimeoutMs);
    ASSERT_TRUE(cpack.succeeded()) << cpack.describe().toStdString();
    const QStringList debs = QDir(output.path()).entryList({"klanglupe_*.deb"}, QDir::Files);
    ASSERT_EQ(debs.size(), 1) << debs.join(' ').toStdString();
    const QString deb = QDir(output.path()).filePath(debs.first());

    // What it needs: Qt's libraries found in the program, and the faces it draws with.
    const auto depends = runCommand("dpkg-deb", {"--field", deb, "Depends"}, DpkgTimeoutMs);
    ASSERT_TRUE(depends.succeeded()) << depends.describe().toStdString();
    const QSet<QString> names = dependedOnNames(depends.output);
    for (const char* needed : {"libqt6core6", "libqt6gui6", "libqt6widgets6", "libstdc++6", "libc6",
                               "fonts-liberation"}) {
        EXPECT_TRUE(names.contains(needed))
            << needed << " missing in: " << depends.output.toStdString();
    }
    const QRegularExpression buildOnly("-dev$|^lib(a|ub|l|t)san");
    for (const QString& name : names) {
        EXPECT_FALSE(buildOnly.match(name).hasMatch())
            << "a build-time package: " << name.toStdString();
    }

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

    // Removed, the machine is as it was.
    const auto removal = package.remove();
    EXPECT_TRUE(removal.succeeded()) << removal.describe().toStdString();
    EXPECT_FALSE(packageInstalled());
    for (const QString& file : InstalledTool::expectedFiles()) {
        EXPECT_FALSE(QFileInfo::exists(tool.path(file))) << file.toStdString() << " is left behind";
    }
}

} // namespace
} // namespace klanglupe::packaging

// SPDX-License-Identifier: GPL-3.0-or-later
// An install of the build tree into a staging folder, as a package build makes it: the files it
// puts in place, their names and sizes, what the desktop's validators and man say of them, and
// the package's copyright.

#include "tests/packaging/command.h"
#include "tests/packaging/installedtool.h"
#include "ui/options/commandline.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace klanglupe::packaging {
namespace {

constexpr int InstallTimeoutMs = 120000;
constexpr int ManTimeoutMs = 60000;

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

// The text with every run of white space made one blank, so that line breaks do not count.
QString collapsed(const QString& text) {
    return text.simplified();
}

// The manual page as man shows it, as plain text on lines too long to be broken.
QString renderedManualPage(const QString& page) {
    const CommandResult shown = runCommand("man", {"-l", page}, ManTimeoutMs, {"MANWIDTH=2000"});
    return shown.succeeded() ? collapsed(shown.output) : QString();
}

struct ManualLanguage {
    const char* name;
    const char* folder; // below usr/share/man; empty for the English page
    NoteLanguage language;
};

// The page is made from the table --help is made from: every option of the usage is on it, in
// the page's language, and man reads it without a warning (as lintian checks it).
TEST_F(StagedInstall, ManualPagesNameEveryOptionOfTheUsageAndReadWithoutWarnings) {
    for (const ManualLanguage& manual : {ManualLanguage{"English", "", NoteLanguage::English},
                                         ManualLanguage{"German", "de", NoteLanguage::German}}) {
        SCOPED_TRACE(manual.name);
        const QString page = tool().manualPage(QString::fromLatin1(manual.folder));
        const CommandResult warnings =
            runCommand("sh", {"-c", "man --warnings -E UTF-8 -l -Tutf8 -Z \"$0\" >/dev/null", page},
                       ManTimeoutMs);
        EXPECT_TRUE(warnings.succeeded() && warnings.output.isEmpty())
            << warnings.describe().toStdString();
        const QString shown = renderedManualPage(page);
        ASSERT_FALSE(shown.isEmpty()) << page.toStdString();
        for (const OptionUsage& usage : optionUsages()) {
            const QString description = QString::fromStdString(
                manual.language == NoteLanguage::English ? usage.description : usage.german);
            EXPECT_TRUE(
                shown.contains(QString::fromStdString(usage.names) + ' ' + collapsed(description)))
                << usage.names << " is not on the page as the usage has it";
            EXPECT_NE(usageText(manual.language).find(usage.names), std::string::npos);
        }
    }
}

// The metainfo states the project's licence and its own, and its screenshots are pictures the
// project has, of the main window and of the further windows, not of the main window alone.
TEST_F(StagedInstall, MetainfoStatesTheLicencesAndShowsTheFurtherWindows) {
    QFile file(tool().metainfo());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> licences;
    QStringList screenshots;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        if (xml.name() == u"project_license" || xml.name() == u"metadata_license") {
            licences[xml.name().toString()] = xml.readElementText();
        } else if (xml.name() == u"image") {
            screenshots << xml.readElementText().section('/', -1);
        }
    }
    EXPECT_EQ(licences.value("project_license"), "GPL-3.0-or-later");
    EXPECT_TRUE(QStringList({"CC0-1.0", "FSFAP"}).contains(licences.value("metadata_license")));
    const QDir docs(QStringLiteral(KLANGLUPE_SOURCE_DIR "/docs"));
    for (const QString& screenshot : screenshots) {
        EXPECT_TRUE(docs.exists(screenshot)) << screenshot.toStdString();
    }
    for (const char* window : {"screenshot.png", "screenshot-practice", "screenshot-dictionary"}) {
        EXPECT_TRUE(std::any_of(screenshots.begin(), screenshots.end(),
                                [&](const QString& shown) { return shown.startsWith(window); }))
            << "no screenshot " << window;
    }
}

// A paragraph of the copyright file: its fields by name, continuation lines joined by newlines.
using Paragraph = QMap<QString, QString>;

QList<Paragraph> paragraphsOf(const QString& text) {
    QList<Paragraph> paragraphs;
    Paragraph current;
    QString field;
    for (const QString& line : text.split('\n')) {
        if (line.trimmed().isEmpty()) {
            if (!current.isEmpty()) {
                paragraphs << current;
            }
            current.clear();
        } else if (line.startsWith(' ') && !field.isEmpty()) {
            current[field] += '\n' + line.mid(1);
        } else {
            field = line.section(':', 0, 0);
            current[field] = line.section(':', 1).trimmed();
        }
    }
    if (!current.isEmpty()) {
        paragraphs << current;
    }
    return paragraphs;
}

// The licences Debian ships the text of, which a copyright file may name without their text.
const QStringList CommonLicences{"GPL-3+"};

// Files the project did not write: fonts and soundfonts, wherever the sources hold them.
QStringList thirdPartyFilesInTheSources() {
    QStringList files;
    const QDir sources(QStringLiteral(KLANGLUPE_SOURCE_DIR));
    QDirIterator it(sources.filePath("resources"), {"*.otf", "*.ttf", "*.woff", "*.woff2", "*.sf2"},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = sources.relativeFilePath(it.next());
        // What npm installs to check a committed file against is no part of the sources.
        if (!file.contains(QStringLiteral("/node_modules/"))) {
            files << file;
        }
    }
    return files;
}

// Machine-readable (DEP-5): a header naming the format, then paragraphs of files, each with its
// copyright and a licence whose text is given or common; the project's own files under the
// GPL, version 3 or later, and every file of others in a paragraph of its own.
TEST_F(StagedInstall, CopyrightIsMachineReadableAndNamesEveryFileOfOthers) {
    QFile file(tool().copyright());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QList<Paragraph> paragraphs = paragraphsOf(QString::fromUtf8(file.readAll()));
    ASSERT_FALSE(paragraphs.isEmpty());
    EXPECT_EQ(paragraphs.first().value("Format"),
              "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/");
    QStringList licencesWithText = CommonLicences;
    for (const Paragraph& paragraph : paragraphs) {
        if (!paragraph.contains("Files") && paragraph.contains("License")) {
            EXPECT_TRUE(paragraph.value("License").contains('\n'));
            licencesWithText << paragraph.value("License").section('\n', 0, 0);
        }
    }
    QMap<QString, QString> licenceOfPattern;
    for (const Paragraph& paragraph : paragraphs) {
        if (!paragraph.contains("Files")) {
            continue;
        }
        EXPECT_FALSE(paragraph.value("Copyright").isEmpty())
            << paragraph.value("Files").toStdString();
        const QString licence = paragraph.value("License").section('\n', 0, 0);
        EXPECT_TRUE(licencesWithText.contains(licence)) << licence.toStdString() << " has no text";
        for (const QString& pattern :
             paragraph.value("Files").split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
            licenceOfPattern[pattern] = licence;
        }
    }
    EXPECT_EQ(licenceOfPattern.value("*"), "GPL-3+");
    for (const QString& thirdParty : thirdPartyFilesInTheSources()) {
        EXPECT_TRUE(licenceOfPattern.contains(thirdParty))
            << thirdParty.toStdString() << " is not named in the copyright";
    }
}

} // namespace
} // namespace klanglupe::packaging

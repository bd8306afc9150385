// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/savedfile.h"

#include "tests/support/refusingfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <optional>
#include <ostream>
#include <string>

namespace klanglupe {
namespace {

const std::string Score(3000, 'x'); // more than a block, so a full disk cannot take it

// Where the file is to go, and what stands in its way.
enum class Place {
    NewFile,        // a folder that is there and can be written
    OlderFile,      // the same, with an older file of that name
    MissingFolder,  // a folder that is not there
    Folder,         // the path is a folder
    ReadOnlyFolder, // an older file in a file system mounted read-only (needs root)
    FullDisk,       // an older file in a file system filled to the last byte (needs root)
};

struct SaveRow {
    std::string name;
    friend void PrintTo(const SaveRow& row, std::ostream* os) { *os << row.name; }
    Place place;
    NoteLanguage language;
    std::string reason; // empty: saved
};

class SavedFile : public ::testing::TestWithParam<SaveRow> {
protected:
    void SetUp() override {
        ASSERT_TRUE(temporary.isValid());
        const Place place = GetParam().place;
        folder = temporary.path() + QStringLiteral("/scores");
        if (place == Place::ReadOnlyFolder || place == Place::FullDisk) {
            refusing.emplace(folder);
            if (!refusing->mounted()) {
                GTEST_SKIP() << refusing->problem();
            }
        } else if (place != Place::MissingFolder) {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        path = folder + (place == Place::Folder ? QString() : QStringLiteral("/C.musicxml"));
        if (place == Place::OlderFile || place == Place::ReadOnlyFolder ||
            place == Place::FullDisk) {
            QFile older(path);
            ASSERT_TRUE(older.open(QIODevice::WriteOnly));
            older.write(OlderText);
        }
        if (place == Place::ReadOnlyFolder) {
            ASSERT_TRUE(refusing->makeReadOnly()) << std::strerror(errno);
        } else if (place == Place::FullDisk) {
            refusing->fill();
        }
        before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    }

    static QByteArray contentsOf(const QString& file) {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }

    static constexpr const char* OlderText = "older score";
    QTemporaryDir temporary;
    std::optional<test::RefusingFolder> refusing;
    QString folder;
    QString path;
    QStringList before;
};

TEST_P(SavedFile, IsWrittenWholeOrNotAtAllAndSaysWhy) {
    const SaveRow& row = GetParam();
    EXPECT_EQ(saveTextFile(path, Score, row.language), row.reason);
    QStringList after = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    if (row.reason.empty()) {
        EXPECT_EQ(contentsOf(path).toStdString(), Score);
        after.removeAll(QStringLiteral("C.musicxml"));
        before.removeAll(QStringLiteral("C.musicxml"));
    } else if (row.place != Place::Folder && row.place != Place::MissingFolder) {
        EXPECT_EQ(contentsOf(path), OlderText) << "the older file is as it was";
    }
    EXPECT_EQ(after, before) << "no temporary file is left";
    EXPECT_EQ(QFileInfo::exists(folder), row.place != Place::MissingFolder);
}

INSTANTIATE_TEST_SUITE_P(
    SavedFile, SavedFile,
    ::testing::Values(
        SaveRow{"NewFile", Place::NewFile, NoteLanguage::German, ""},
        SaveRow{"ReplacesAnOlderFile", Place::OlderFile, NoteLanguage::German, ""},
        SaveRow{"MissingFolder", Place::MissingFolder, NoteLanguage::German,
                "den Ordner gibt es nicht"},
        SaveRow{"MissingFolderInEnglish", Place::MissingFolder, NoteLanguage::English,
                "the folder does not exist"},
        SaveRow{"PathIsAFolder", Place::Folder, NoteLanguage::German, "das ist ein Ordner"},
        SaveRow{"ReadOnlyFolder", Place::ReadOnlyFolder, NoteLanguage::German,
                "der Ordner ist schreibgeschützt"},
        SaveRow{"FullDisk", Place::FullDisk, NoteLanguage::German, "der Datenträger ist voll"},
        SaveRow{"FullDiskInEnglish", Place::FullDisk, NoteLanguage::English, "the disk is full"}),
    [](const auto& row) { return row.param.name; });

// A device cannot be replaced by a file: it is written as it is, and stays a device.
TEST(SavedFileOnADevice, AFullDeviceSaysSoAndStaysADevice) {
    EXPECT_EQ(saveTextFile(QStringLiteral("/dev/full"), Score, NoteLanguage::German),
              "der Datenträger ist voll");
    struct stat status {};
    ASSERT_EQ(::stat("/dev/full", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    EXPECT_EQ(saveTextFile(QStringLiteral("/dev/null"), Score, NoteLanguage::German), "");
}

TEST(SavedFileMessage, NamesTheFileOrStandardOutput) {
    EXPECT_EQ(cannotWriteLine(QStringLiteral("/a/C.musicxml"), "den Ordner gibt es nicht",
                              NoteLanguage::German),
              "kann „/a/C.musicxml“ nicht schreiben: den Ordner gibt es nicht");
    EXPECT_EQ(cannotWriteLine(QStringLiteral("-"), "the disk is full", NoteLanguage::English),
              "cannot write standard output: the disk is full");
}

} // namespace
} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the tool's built-in resources: the keyboard picture as a BMP file and the icon as an ICO
// file, and on request PNG views of them. The same fonts give the same bytes on every run.
#include "tools/bmpencoder.h"
#include "tools/iconrenderer.h"
#include "tools/keyboardrenderer.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

#include <array>

namespace {

constexpr int BuiltInIconSize = 32;
constexpr std::array IconPngSizes{KLANGLUPE_ICON_SIZES};
constexpr int ZoomFactor = 4;

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

bool writePng(const QString& path, const QImage& image) {
    if (!image.save(path, "PNG")) {
        QTextStream(stderr) << "cannot write " << path << '\n';
        return false;
    }
    return true;
}

// The family of the font file, loaded by path so that no other face can stand in for it.
QString loadFontFamily(const QString& path) {
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    return families.isEmpty() ? QString() : families.first();
}

} // namespace

int main(int argc, char* argv[]) {
    // Always render off screen: a display's font settings must not change the bytes.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription("Writes the keyboard picture and the icon.");
    parser.addHelpOption();
    const QCommandLineOption resources("resources",
                                       "Write keyboard.bmp and klanglupe.ico to <dir>.", "dir");
    const QCommandLineOption docs("docs", "Write keyboard.png and keyboard-4x.png to <dir>.",
                                  "dir");
    const QCommandLineOption iconPngs(
        "icon-pngs", "Write the icon as klanglupe-<size>.png (16 to 256 pixels) to <dir>.", "dir");
    const QCommandLineOption font(
        "font", "The sans-serif font file for the labels.", "file",
        "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    parser.addOptions({resources, docs, iconPngs, font});
    parser.process(app);

    const QString family = loadFontFamily(parser.value(font));
    if (family.isEmpty()) {
        QTextStream(stderr) << "cannot load the font " << parser.value(font) << '\n';
        return 1;
    }

    bool ok = true;
    const QImage picture = klanglupe::renderKeyboardPicture(family);
    if (parser.isSet(resources)) {
        const QDir dir(parser.value(resources));
        ok = writeFile(dir.filePath("keyboard.bmp"), klanglupe::encodeBmpFile(picture)) && ok;
        ok = writeFile(dir.filePath("klanglupe.ico"),
                       klanglupe::encodeIconFile(klanglupe::renderIcon(BuiltInIconSize))) &&
             ok;
    }
    if (parser.isSet(docs)) {
        const QDir dir(parser.value(docs));
        ok = writePng(dir.filePath("keyboard.png"), picture) && ok;
        ok = writePng(dir.filePath("keyboard-4x.png"),
                      picture.scaled(picture.size() * ZoomFactor, Qt::IgnoreAspectRatio,
                                     Qt::FastTransformation)) &&
             ok;
    }
    if (parser.isSet(iconPngs)) {
        const QDir dir(parser.value(iconPngs));
        for (const int size : IconPngSizes) {
            ok = writePng(dir.filePath(QStringLiteral("klanglupe-%1.png").arg(size)),
                          klanglupe::renderIcon(size)) &&
                 ok;
        }
    }
    return ok ? 0 : 1;
}

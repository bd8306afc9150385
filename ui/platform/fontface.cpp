// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/fontface.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QScreen>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace klanglupe::platform {

namespace {

struct FaceSubstitute {
    std::string_view requested;
    const char* installed;
};

// Metric-compatible faces, so that texts measured for the requested face still fit.
constexpr std::array<FaceSubstitute, 3> FaceSubstitutes{{
    {"Arial", "Liberation Sans"},
    {"MS Serif", "Liberation Serif"},
    {"MS Sans Serif", "Liberation Sans"},
}};

constexpr std::string_view DefaultGuiFace = "MS Sans Serif";
constexpr int DefaultGuiPoints = 8;

QString lookUpFace(std::string_view face) {
    const QString requested = QString::fromLatin1(face.data(), static_cast<qsizetype>(face.size()));
    // Where the face itself is installed (as on Windows) it is used as it is. Looked for in the
    // list of installed families, which the font database reads once: asking hasFamily() would
    // have the font configuration resolve the name as an alias first, a query as costly as a
    // font match, at every start, for every face.
    if (QFontDatabase::families().contains(requested, Qt::CaseInsensitive)) {
        return requested;
    }
    for (const FaceSubstitute& substitute : FaceSubstitutes) {
        if (substitute.requested == face) {
            return QString::fromLatin1(substitute.installed);
        }
    }
    return requested;
}

} // namespace

QString installedFace(std::string_view face) {
    // Each look-up is a query of the font configuration, and every control creation asks for
    // the default GUI face: the answers are kept. The tool adds no fonts while it runs.
    static std::map<std::string, QString, std::less<>> found;
    if (const auto known = found.find(face); known != found.end()) {
        return known->second;
    }
    const QString installed = lookUpFace(face);
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        found.emplace(std::string(face), installed);
    }
    return installed;
}

int pixelHeight(int points, double dotsPerInch) {
    return static_cast<int>(std::lround(points * dotsPerInch / 72.0));
}

double verticalDotsPerInch() {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

QFont loadQFont(std::string_view face, int points) {
    QFont font(installedFace(face));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setPixelSize(std::max(1, pixelHeight(points, verticalDotsPerInch())));
    return font;
}

QFont defaultGuiFont() {
    return loadQFont(DefaultGuiFace, DefaultGuiPoints);
}

} // namespace klanglupe::platform

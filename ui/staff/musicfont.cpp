#include "ui/staff/musicfont.h"

#include <QFile>

namespace klanglupe {

namespace {

// The font's data, read once from the compiled-in resource.
const QRawFont& loadedFont() {
    static const QRawFont font = [] {
        QFile file(QStringLiteral(":/musicfont/Bravura.otf"));
        if (!file.open(QIODevice::ReadOnly)) {
            return QRawFont();
        }
        return QRawFont(file.readAll(), StaffSpacesPerEm * 10.0);
    }();
    return font;
}

} // namespace

QRawFont musicFont(double staffSpace) {
    QRawFont font = loadedFont();
    if (font.isValid()) {
        font.setPixelSize(StaffSpacesPerEm * staffSpace);
    }
    return font;
}

const std::array<quint32, musicfont::MusicGlyphCount>& musicGlyphIndexes() {
    static const std::array<quint32, musicfont::MusicGlyphCount> indexes = [] {
        std::array<quint32, musicfont::MusicGlyphCount> found{};
        const QRawFont& font = loadedFont();
        for (std::size_t i = 0; i < found.size() && font.isValid(); ++i) {
            const char32_t codePoint = musicfont::Glyphs[i].codePoint;
            const QList<quint32> glyphs =
                font.glyphIndexesForString(QString::fromUcs4(&codePoint, 1));
            found[i] = glyphs.isEmpty() ? 0 : glyphs.front();
        }
        return found;
    }();
    return indexes;
}

} // namespace klanglupe

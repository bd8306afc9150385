// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/staff/musicfont.h"

#include <QResource>

#include <algorithm>
#include <deque>

namespace klanglupe {

namespace {

// The font, made once from the compiled-in resource. It is stored uncompressed, so that its bytes
// are used where they lie, not copied.
const QRawFont& loadedFont() {
    static const QRawFont font = [] {
        const QResource resource(QStringLiteral(":/musicfont/Bravura.otf"));
        if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
            return QRawFont();
        }
        return QRawFont(QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                                static_cast<qsizetype>(resource.size())),
                        StaffSpacesPerEm * 10.0);
    }();
    return font;
}

} // namespace

QRawFont musicFont(double staffSpace) {
    // A font at a new size makes its glyphs' outlines anew: the few sizes in use are kept, so that
    // every window of the process shares them. Only the thread of the windows asks.
    constexpr std::size_t KeptSizes = 8;
    static std::deque<QRawFont> kept;
    const double pixelSize = StaffSpacesPerEm * staffSpace;
    const auto found = std::find_if(kept.begin(), kept.end(), [pixelSize](const QRawFont& font) {
        return font.pixelSize() == pixelSize;
    });
    if (found != kept.end()) {
        return *found;
    }
    QRawFont font = loadedFont();
    if (!font.isValid()) {
        return font;
    }
    font.setPixelSize(pixelSize);
    if (kept.size() == KeptSizes) {
        kept.pop_front();
    }
    kept.push_back(font);
    return font;
}

const std::array<quint32, musicfont::MusicGlyphCount>& musicGlyphIndexes() {
    static const std::array<quint32, musicfont::MusicGlyphCount> indexes = [] {
        // All in one question to the font: each asks its character map anew.
        std::array<char32_t, musicfont::MusicGlyphCount> codePoints{};
        for (std::size_t i = 0; i < codePoints.size(); ++i) {
            codePoints[i] = musicfont::Glyphs[i].codePoint;
        }
        const QList<quint32> glyphs = loadedFont().glyphIndexesForString(
            QString::fromUcs4(codePoints.data(), static_cast<qsizetype>(codePoints.size())));
        std::array<quint32, musicfont::MusicGlyphCount> found{};
        if (glyphs.size() == static_cast<qsizetype>(found.size())) {
            std::copy(glyphs.begin(), glyphs.end(), found.begin());
        }
        return found;
    }();
    return indexes;
}

} // namespace klanglupe

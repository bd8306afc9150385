// SPDX-License-Identifier: GPL-3.0-or-later
#include "tools/bmpencoder.h"

#include <cstdint>

namespace klanglupe {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(QByteArray& out) : out_(out) {}

    void u8(unsigned value) { out_.append(static_cast<char>(value & 0xFFu)); }
    void u16(unsigned value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(std::uint32_t value) {
        u16(value & 0xFFFFu);
        u16(value >> 16);
    }

private:
    QByteArray& out_;
};

int rowStride(int width) {
    return (width * 3 + 3) / 4 * 4;
}

// The info header. An icon's image counts its colour rows and its mask rows in the height.
void writeInfoHeader(LittleEndianWriter& out, int width, int storedHeight, int pixelBytes) {
    out.u32(InfoHeaderSize);
    out.u32(static_cast<std::uint32_t>(width));
    out.u32(static_cast<std::uint32_t>(storedHeight));
    out.u16(1);  // colour planes
    out.u16(24); // bits per pixel
    out.u32(0);  // uncompressed
    out.u32(static_cast<std::uint32_t>(pixelBytes));
    out.u32(0); // horizontal resolution
    out.u32(0); // vertical resolution
    out.u32(0); // colours used
    out.u32(0); // important colours
}

// Bottom row first, each pixel blue, green, red.
void writePixels(QByteArray& out, const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int padding = rowStride(rgb.width()) - rgb.width() * 3;
    LittleEndianWriter writer(out);
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            writer.u8(static_cast<unsigned>(qBlue(row[x])));
            writer.u8(static_cast<unsigned>(qGreen(row[x])));
            writer.u8(static_cast<unsigned>(qRed(row[x])));
        }
        for (int i = 0; i < padding; ++i) {
            writer.u8(0);
        }
    }
}

} // namespace

QByteArray encodeBmpFile(const QImage& image) {
    const int pixelOffset = FileHeaderSize + InfoHeaderSize;
    const int fileSize = pixelOffset + rowStride(image.width()) * image.height();
    QByteArray out;
    out.reserve(fileSize);
    LittleEndianWriter writer(out);
    writer.u8('B');
    writer.u8('M');
    writer.u32(static_cast<std::uint32_t>(fileSize));
    writer.u16(0);
    writer.u16(0);
    writer.u32(pixelOffset);
    // A pixel-array size of 0 is allowed for uncompressed data.
    writeInfoHeader(writer, image.width(), image.height(), 0);
    writePixels(out, image);
    return out;
}

QByteArray encodeIconFile(const QImage& image) {
    constexpr int DirectorySize = 6;
    constexpr int EntrySize = 16;
    const int size = image.width();
    const int colourBytes = rowStride(size) * size;
    const int maskBytes = (size + 31) / 32 * 4 * size;
    const int imageBytes = InfoHeaderSize + colourBytes + maskBytes;

    QByteArray out;
    LittleEndianWriter writer(out);
    writer.u16(0); // reserved
    writer.u16(1); // type: icon
    writer.u16(1); // one image
    // A width or height of 256 is written as 0.
    writer.u8(static_cast<unsigned>(size % 256));
    writer.u8(static_cast<unsigned>(size % 256));
    writer.u8(0); // no palette
    writer.u8(0); // reserved
    writer.u16(1);
    writer.u16(24);
    writer.u32(static_cast<std::uint32_t>(imageBytes));
    writer.u32(DirectorySize + EntrySize);

    writeInfoHeader(writer, size, 2 * size, colourBytes + maskBytes);
    writePixels(out, image);
    out.append(maskBytes, '\0');
    return out;
}

} // namespace klanglupe

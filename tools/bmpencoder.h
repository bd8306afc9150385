// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>

namespace klanglupe {

// A complete BMP file: 14-byte file header, 40-byte info header, 24-bit pixels stored bottom-up
// in blue-green-red order, rows padded to 4 bytes. Only the image's colours are written, so the
// same image always gives the same bytes.
[[nodiscard]] QByteArray encodeBmpFile(const QImage& image);

// A complete ICO file holding the one image at 24 bits per pixel with an all-zero AND mask, so
// the icon is fully opaque. The image must be square and at most 256 pixels wide.
[[nodiscard]] QByteArray encodeIconFile(const QImage& image);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/appicon.h"

#include "keyboard/iconfile.h"

#include <QImage>
#include <QPixmap>

#include <cstddef>

namespace klanglupe {
extern const unsigned char IconData[];
extern const std::size_t IconDataSize;
} // namespace klanglupe

namespace klanglupe::platform {

QIcon applicationIcon() {
    // Read by the tool's own small reader: Qt's reader of icon files is a plugin, which would be
    // looked for, loaded and set up at every start for this one 32 x 32 image.
    const Image icon = loadIcon({IconData, IconDataSize});
    if (icon.isEmpty()) {
        return {};
    }
    const QImage image(reinterpret_cast<const uchar*>(icon.pixels.data()), icon.width, icon.height,
                       static_cast<qsizetype>(icon.width) * 4, QImage::Format_ARGB32);
    return QIcon(QPixmap::fromImage(image));
}

} // namespace klanglupe::platform

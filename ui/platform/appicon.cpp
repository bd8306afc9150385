#include "ui/platform/appicon.h"

#include <QPixmap>

#include <cstddef>

namespace klanglupe {
extern const unsigned char IconData[];
extern const std::size_t IconDataSize;
} // namespace klanglupe

namespace klanglupe::platform {

QIcon applicationIcon() {
    QPixmap pixmap;
    if (pixmap.loadFromData(IconData, static_cast<uint>(IconDataSize), "ICO")) {
        return QIcon(pixmap);
    }
    return {};
}

} // namespace klanglupe::platform

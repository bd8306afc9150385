#include "ui/platform/appicon.h"

#include <QPixmap>

#include <cstddef>

#ifdef KLANGLUPE_HAS_ICON_DATA
namespace klanglupe {
extern const unsigned char IconData[];
extern const std::size_t IconDataSize;
} // namespace klanglupe
#endif

namespace klanglupe::platform {

QIcon applicationIcon() {
#ifdef KLANGLUPE_HAS_ICON_DATA
    QPixmap pixmap;
    if (pixmap.loadFromData(IconData, static_cast<uint>(IconDataSize), "ICO")) {
        return QIcon(pixmap);
    }
#endif
    return {};
}

} // namespace klanglupe::platform

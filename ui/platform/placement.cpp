#include "ui/platform/placement.h"

#include <algorithm>

namespace klanglupe::platform {

namespace {

int centredOffset(int screen, int outer) {
    const int room = screen - std::min(outer, screen);
    return room / 2; // room >= 0, so this rounds down
}

} // namespace

QPoint centredTopLeft(QSize screen, QSize outer) {
    return {centredOffset(screen.width(), outer.width()),
            centredOffset(screen.height(), outer.height())};
}

} // namespace klanglupe::platform

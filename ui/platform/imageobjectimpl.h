#pragma once

#include "ui/platform/window.h"

#include <QImage>

namespace klanglupe::platform {

struct ImageObject::Impl {
    QImage image; // null when the decoded image was empty
};

} // namespace klanglupe::platform

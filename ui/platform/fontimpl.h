/*
 * Defines what a Font holds inside: one QFont, by value.
 */
#pragma once

#include "ui/platform/window.h"

#include <QFont>

namespace klanglupe::platform {

struct Font::Impl {
    QFont font;
};

} // namespace klanglupe::platform

#include "ui/platform/window.h"

#include "ui/platform/fontface.h"
#include "ui/platform/fontimpl.h"

namespace klanglupe::platform {

Font::Font(std::string_view face, int points)
    : impl_(std::make_unique<Impl>(Impl{loadQFont(face, points)})) {}

Font::~Font() = default;

} // namespace klanglupe::platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

#include <string_view>

namespace klanglupe::platform {

// A font loaded by face name and size in points, with a character height of
// round(points * vertical DPI / 72) pixels.
class Font {
public:
    Font(std::string_view face, int points);
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    [[nodiscard]] const QFont& qFont() const { return font_; }

private:
    QFont font_;
};

} // namespace klanglupe::platform

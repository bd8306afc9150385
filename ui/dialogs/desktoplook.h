// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QStyle;
class QWidget;

// The windows beyond the main window look like the desktop's other programs, not like the
// classic look the application as a whole has: the desktop's style, its palette and its font.
namespace klanglupe {

// The style the toolkit picks for this desktop when no program sets one: the one named in
// QT_STYLE_OVERRIDE when it exists, else the platform's native style, else "Fusion". It lives as
// long as the application.
[[nodiscard]] QStyle& desktopStyle();

// Gives window and every widget in it the desktop's style, palette and font. A widget's style
// does not pass to its children, so call it once the window's widgets are made.
void applyDesktopLook(QWidget& window);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QBoxLayout>
#include <QSize>

#include <functional>

class QLayout;
class QScrollArea;
class QWidget;

// Windows beside the main window fit a small screen, or one at a large scale: they take the size
// they want where it fits, and their content scrolls where it cannot shrink further.
namespace klanglupe {

// Sizes the top-level widget, not yet shown, to the size it wants where its screen's free area has
// room for that and a window manager's frame, else to as much as that area holds, and centres it
// there, clear of a panel. Only the wanted size without a screen.
void fitIntoFreeArea(QWidget& top, QSize wanted);

// A frameless scroll area holding the layout's widgets: they take the area's size down to their
// least one, and scroll below it.
[[nodiscard]] QScrollArea* scrolling(QLayout* content);

// Lays the columns, which the scroll area holds, one above the other (in the stacked direction)
// while its view is narrower than they need side by side, so that a narrow window scrolls one way
// only; rearranged, when given, is told of each change (true: stacked), for further moves.
void stackWhenNarrow(QScrollArea& area, QBoxLayout& columns,
                     QBoxLayout::Direction stacked = QBoxLayout::TopToBottom,
                     std::function<void(bool)> rearranged = {});

} // namespace klanglupe

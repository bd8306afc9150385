// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QRadioButton>
#include <QRect>
#include <QString>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

// The order a reader goes through a window's controls, found from their places alone: rows top
// to bottom, within a row left to right, the controls of a group together. Compared with where
// Tab and Shift+Tab actually go.
namespace klanglupe::test {

// Whether Tab stops at widget now: shown, enabled and taking the focus by Tab.
inline bool isTabStop(const QWidget& widget) {
    return widget.isVisible() && widget.isEnabled() && widget.focusProxy() == nullptr &&
           (widget.focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

// Controls that stand together without a parent of their own, such as those placed side by side
// on a board; later groups may hold earlier ones' controls, and then hold those groups whole.
using VisualGroups = std::vector<std::vector<const QWidget*>>;

namespace readingorder {

struct Block {
    QRect place;                       // in the window's coordinates
    std::vector<const QWidget*> stops; // in reading order
};

inline QRect placeInWindow(const QWidget& widget) {
    return {widget.mapTo(widget.window(), QPoint(0, 0)), widget.size()};
}

// Rows: a block joins the row of the topmost one left while its top lies in that one's upper
// half; a row is read left to right.
inline std::vector<const QWidget*> read(std::vector<Block> blocks) {
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const Block& a, const Block& b) { return a.place.top() < b.place.top(); });
    std::vector<const QWidget*> order;
    for (std::size_t first = 0; first < blocks.size();) {
        const QRect& head = blocks[first].place;
        std::size_t end = first + 1;
        while (end < blocks.size() && blocks[end].place.top() < head.top() + head.height() / 2) {
            ++end;
        }
        std::stable_sort(blocks.begin() + static_cast<std::ptrdiff_t>(first),
                         blocks.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Block& a, const Block& b) {
                             return a.place.left() != b.place.left()
                                        ? a.place.left() < b.place.left()
                                        : a.place.top() < b.place.top();
                         });
        for (std::size_t i = first; i < end; ++i) {
            order.insert(order.end(), blocks[i].stops.begin(), blocks[i].stops.end());
        }
        first = end;
    }
    return order;
}

inline bool holdsAny(const Block& block, const std::vector<const QWidget*>& group) {
    return std::any_of(block.stops.begin(), block.stops.end(), [&group](const QWidget* stop) {
        return std::find(group.begin(), group.end(), stop) != group.end();
    });
}

// Each group's blocks read as one block, at the place they take together.
inline std::vector<Block> joinGroups(std::vector<Block> blocks, const VisualGroups& groups) {
    for (const auto& group : groups) {
        std::vector<Block> joined;
        std::vector<Block> rest;
        for (Block& block : blocks) {
            (holdsAny(block, group) ? joined : rest).push_back(std::move(block));
        }
        if (!joined.empty()) {
            Block together{joined.front().place, {}};
            for (const Block& member : joined) {
                together.place = together.place.united(member.place);
            }
            together.stops = read(std::move(joined));
            rest.push_back(std::move(together));
        }
        blocks = std::move(rest);
    }
    return blocks;
}

// The stops within parent: each child a block, a child that holds stops read as a whole.
inline std::vector<const QWidget*> readWithin(const QWidget& parent, const VisualGroups& groups) {
    std::vector<Block> blocks;
    for (const QObject* object : parent.children()) {
        const auto* child = qobject_cast<const QWidget*>(object);
        if (child == nullptr || !child->isVisible() || child->isWindow()) {
            continue;
        }
        std::vector<const QWidget*> stops;
        if (isTabStop(*child)) {
            stops.push_back(child);
        }
        const std::vector<const QWidget*> inner = readWithin(*child, groups);
        stops.insert(stops.end(), inner.begin(), inner.end());
        if (!stops.empty()) {
            blocks.push_back({placeInWindow(*child), std::move(stops)});
        }
    }
    return read(joinGroups(std::move(blocks), groups));
}

} // namespace readingorder

// The window's Tab stops in reading order.
inline std::vector<const QWidget*> readingOrder(const QWidget& window,
                                                const VisualGroups& groups = {}) {
    return readingorder::readWithin(window, groups);
}

inline std::string describe(const QWidget* widget) {
    if (widget == nullptr) {
        return "<none>";
    }
    QString name = widget->accessibleName();
    if (name.isEmpty()) {
        name = widget->objectName();
    }
    return (name.isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : name)
        .toStdString();
}

inline std::vector<std::string> describe(const std::vector<const QWidget*>& widgets) {
    std::vector<std::string> names;
    for (const QWidget* widget : widgets) {
        names.push_back(describe(widget));
    }
    return names;
}

// Where `count` presses of Tab (Shift+Tab when backwards) take the focus from `from`.
inline std::vector<const QWidget*> tabWalk(QWidget& from, std::size_t count, bool backwards) {
    from.setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    std::vector<const QWidget*> visited{QApplication::focusWidget()};
    for (std::size_t i = 1; i < count; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) {
            break;
        }
        QTest::keyClick(focus, backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                        backwards ? Qt::ShiftModifier : Qt::NoModifier);
        visited.push_back(QApplication::focusWidget());
    }
    return visited;
}

// Empty when Tab goes through the window's stops in reading order, round to the first again,
// and Shift+Tab the other way; else both orders.
inline std::string tabOrderMismatch(QWidget& window, const VisualGroups& groups = {}) {
    const std::vector<const QWidget*> expected = readingOrder(window, groups);
    if (expected.empty()) {
        return "no control takes the focus";
    }
    for (const QWidget* stop : expected) {
        const auto* option = qobject_cast<const QRadioButton*>(stop);
        if (option == nullptr || option->isChecked() || !option->autoExclusive()) {
            continue;
        }
        for (const QRadioButton* other : option->parentWidget()->findChildren<const QRadioButton*>(
                 Qt::FindDirectChildrenOnly)) {
            if (other->autoExclusive() && other->isChecked()) {
                return "Tab lands on " + describe(option) + ", not on the checked " +
                       describe(other);
            }
        }
    }
    auto* first = const_cast<QWidget*>(expected.front());
    std::vector<const QWidget*> forwards = expected;
    forwards.push_back(expected.front());
    std::vector<const QWidget*> backwards{expected.front()};
    backwards.insert(backwards.end(), expected.rbegin(), expected.rend());
    const auto tabbed = tabWalk(*first, forwards.size(), false);
    const auto backTabbed = tabWalk(*first, backwards.size(), true);
    if (tabbed == forwards && backTabbed == backwards) {
        return {};
    }
    const auto join = [](const std::vector<const QWidget*>& widgets) {
        std::string text;
        for (const std::string& name : describe(widgets)) {
            text += (text.empty() ? "" : " | ") + name;
        }
        return text;
    };
    return "reading order: " + join(forwards) + "\nTab:           " + join(tabbed) +
           "\nShift+Tab:     " + join(backTabbed) + "\nexpected back: " + join(backwards);
}

} // namespace klanglupe::test

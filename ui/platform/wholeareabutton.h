// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

namespace klanglupe::platform {

// A check box or option button that takes a click anywhere in its rectangle, as the classic
// controls do; Qt's own ones react only on the box and the text.
template <class Button> class WholeAreaButton : public Button {
public:
    using Button::Button;

protected:
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

} // namespace klanglupe::platform

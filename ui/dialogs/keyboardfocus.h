// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QWidget;

namespace klanglupe {

// Tab stops at the checked one of each row of exclusive option buttons under root, from the
// start and whenever the check moves, the arrows choosing within the row. The toolkit itself
// moves that stop only to an option that takes the focus, so that Tab would first land on a row's
// first option, checked or not, where Space would change the choice.
void keepTabOnCheckedOptions(QWidget& root);

// Return and Enter anywhere on page (the keypad's too) call act.
void onReturn(QWidget& page, std::function<void()> act);

// Return and Enter on page press its focused push button, as Space does; a window that is no
// dialog has no default button to do it.
void pressFocusedButtonOnReturn(QWidget& page);

} // namespace klanglupe

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractButton;
class QButtonGroup;

namespace klanglupe::platform {

// Unchecks button, also in an exclusive group, which by a click never lets its last checked
// button go: the program may still ask for none checked.
void uncheckButton(QAbstractButton& button);

// Unchecks whichever button of group is checked; nothing when none is.
void uncheckGroup(QButtonGroup& group);

} // namespace klanglupe::platform

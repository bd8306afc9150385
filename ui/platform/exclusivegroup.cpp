// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/exclusivegroup.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace klanglupe::platform {

// Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is lifted around
// the change.
void uncheckButton(QAbstractButton& button) {
    QButtonGroup* group = button.group();
    if (group == nullptr || !group->exclusive()) {
        button.setChecked(false);
        return;
    }
    group->setExclusive(false);
    button.setChecked(false);
    // Restored at once, so that later clicks again leave one button checked.
    group->setExclusive(true);
}

void uncheckGroup(QButtonGroup& group) {
    if (QAbstractButton* checked = group.checkedButton()) {
        uncheckButton(*checked);
    }
}

} // namespace klanglupe::platform

// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dictionary/replaybutton.h"

#include <QPushButton>

namespace klanglupe {

void showReplayAvailability(QPushButton& button, const sound::ChordPlayer* player) {
    button.setEnabled(player != nullptr);
    button.setToolTip(player != nullptr
                          ? QString()
                          : QStringLiteral("Ton ist aus: mit F6 oder in den Einstellungen (F8) "
                                           "einschalten."));
}

} // namespace klanglupe

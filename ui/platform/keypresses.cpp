// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/platform/keypresses.h"

#include <cstddef>

namespace klanglupe::platform {

bool KeyPresses::pressCounts(int number, bool autoRepeat, std::uint64_t timestampMs) {
    if (number < 1 || number > static_cast<int>(keys_.size())) {
        return false;
    }
    Hold& hold = keys_[static_cast<std::size_t>(number - 1)];
    // The window system's clock is 32 bits of milliseconds; the difference survives its wrap.
    const auto now = static_cast<std::uint32_t>(timestampMs);
    // A repeat of a key pressed before the window had it, or held past the repeat delay.
    if (autoRepeat &&
        (!hold.down || hold.repeating || now - hold.lastCountedMs >= ShortestRepeatDelayMs)) {
        hold.repeating = hold.down;
        return false;
    }
    hold.lastCountedMs = now;
    hold.down = true;
    hold.repeating = false;
    return true;
}

void KeyPresses::released(int number, bool autoRepeat) {
    if (!autoRepeat && number >= 1 && number <= static_cast<int>(keys_.size())) {
        keys_[static_cast<std::size_t>(number - 1)] = Hold{};
    }
}

} // namespace klanglupe::platform

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace klanglupe::platform {

// Which presses of the function keys F1 to F12 count. A key held down is repeated by the window
// system; its repeats count as nothing, so holding a key acts once. Qt on X11 cannot tell a
// repeat from a release and a new press less than 10 ms apart, and marks both as repeats: keys
// pressed that fast (by scripts, remote desktops, or queued while the window was busy) would be
// lost. A "repeat" that comes sooner after the key's last counted press than any keyboard
// begins to repeat is therefore a press of its own.
class KeyPresses {
public:
    // The shortest time from pressing a key to its first repeat that desktops offer; keys held
    // this long before a repeat arrives are held, not pressed anew.
    static constexpr std::uint32_t ShortestRepeatDelayMs = 50;

    // Whether this press of function key number (1..12) counts; timestampMs as the event
    // carries it (the window system's clock, which may wrap around). Other numbers never count.
    bool pressCounts(int number, bool autoRepeat, std::uint64_t timestampMs);
    // A release that is not a repeat's ends the key's hold.
    void released(int number, bool autoRepeat);

private:
    struct Hold {
        std::uint32_t lastCountedMs = 0;
        bool down = false;      // a counted press, and no release yet but a repeat's
        bool repeating = false; // held down past the repeat delay: its repeats count as nothing
    };
    std::array<Hold, 12> keys_{};
};

} // namespace klanglupe::platform

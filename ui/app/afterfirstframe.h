// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;
class QWidget;

namespace klanglupe {

// Makes call once window's first frame has been painted and is on the screen, so that work a
// feature can put off (reading its settings, opening MIDI, loading the sound) never delays the
// start-up. A window already on the screen has the call made right after the current event. Once
// context is destroyed the call is not made.
void callAfterFirstFrame(QWidget& window, QObject& context, std::function<void()> call);

} // namespace klanglupe

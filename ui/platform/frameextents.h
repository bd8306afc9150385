// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/platform/x11frameextents.h"

#include <QMargins>

#include <optional>

class QWindow;

namespace klanglupe::platform {

// The border and caption the window manager will put around a window, asked for before the
// window is mapped and taken when it is about to be, so that the start-up can do other work while
// the window manager answers.
class FrameExtentsQuestion {
public:
    // Asks at once. The window must have its native window already, and outlive the question.
    explicit FrameExtentsQuestion(QWindow& window);

    // On X11 the window manager's own answer (waited for a short while after the question at
    // most), otherwise what the toolkit knows of the frame, else none.
    [[nodiscard]] QMargins answer() const;

private:
    QWindow& window_;
    std::optional<X11FrameExtentsQuestion> x11_;
};

} // namespace klanglupe::platform

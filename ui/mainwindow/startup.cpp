// SPDX-License-Identifier: GPL-3.0-or-later
// The tool's main sequence. Start-up makes the long-lived MainWindowState (picture, fonts, key
// table, window) and opens the window; Qt's event loop then hands every control event, by control
// number, to handleControlEvent, which keeps the controls consistent and answers the inversion
// clicks through the chord builder and the chord marking. The close request leaves the loop, and
// the shutdown releases what the start-up made.

#include "ui/mainwindow/startup.h"

#include "keyboard/chordmarking.h"
#include "keyboard/crispgrid.h"
#include "keyboard/keyboardpicture.h"
#include "ui/mainwindow/controlrules.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/platform/application.h"

namespace klanglupe {

std::unique_ptr<MainWindowState> startTool(std::unique_ptr<platform::Window> prepared) {
    auto tool = std::make_unique<MainWindowState>();
    if (prepared) {
        tool->window = std::move(prepared);
    } else {
        tool->window = std::make_unique<platform::Window>();
        prepareMainWindow(*tool->window);
    }
    tool->markRadius = MarkRadius;
    tool->keyboardPicture =
        std::make_unique<platform::ImageObject>(loadKeyboardPicture(), KeyboardStructureRows);
    tool->noteFont = std::make_unique<platform::Font>("Arial", 14);
    tool->answerFont = std::make_unique<platform::Font>("MS Serif", 26);
    tool->keyTable = loadKeyTable();
    if (openMainWindow(*tool->window, *tool->noteFont, tool->keyboardPicture.get())) {
        drawLegend(tool->window->surface());
    }
    tool->window->setState(gadget::CButton, 1);
    tool->pressedNoteButton = gadget::CButton;
    return tool;
}

void routeEvents(MainWindowState& tool) {
    platform::Window& window = *tool.window;
    window.setControlEventHandler([&tool](int number) { handleControlEvent(tool, number); });
    window.setCloseRequestHandler([] { platform::leaveEventLoop(); });
}

void runEventLoop(MainWindowState& tool) {
    routeEvents(tool);
    platform::runEventLoop();
    // Nothing is handled after the loop: the shutdown follows.
    tool.window->setControlEventHandler({});
    tool.window->setCloseRequestHandler({});
}

void shutDownTool(MainWindowState& tool) {
    tool.keyboardPicture.reset();
    if (tool.window) {
        tool.window->close();
        tool.window.reset();
    }
    tool.noteFont.reset();
    tool.answerFont.reset();
}

} // namespace klanglupe

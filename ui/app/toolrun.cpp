// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app/toolrun.h"

#include "ui/app/featurewiring.h"
#include "ui/platform/application.h"
#include "ui/mainwindow/mainwindow.h"
#include "ui/mainwindow/startup.h"

namespace klanglupe {

int runTool(int& argc, char** argv, const RunOptions& options) {
    // The window is made and the window manager asked for its frame as soon as Qt is up: the
    // window manager answers while the fonts of the classic look are read. The window goes into
    // the tool at once, which ends before the application does.
    auto window = std::make_unique<platform::Window>();
    platform::Application application(argc, argv, [&window] { prepareMainWindow(*window); });
    if (!application.isReady()) {
        platform::reportNoWindow(application.failure());
        return platform::NoWindowExitCode;
    }
    const auto tool = startTool(std::move(window));
    if (!tool->window->isOpen()) {
        // No window means no events to wait for.
        shutDownTool(*tool);
        platform::reportNoWindow("das Fenstersystem lässt es nicht zu");
        return platform::NoWindowExitCode;
    }
    {
        FeatureWiring features(*tool, nullptr, options, systemFeatureServices(options));
        runEventLoop(*tool);
    }
    shutDownTool(*tool);
    return 0;
}

} // namespace klanglupe

#include "ui/app/toolrun.h"

#include "ui/app/featurewiring.h"
#include "ui/platform/application.h"
#include "ui/mainwindow/startup.h"

namespace klanglupe {

int runTool(int& argc, char** argv, const RunOptions& options) {
    platform::Application application(argc, argv);
    if (!application.isReady()) {
        platform::reportNoWindow(application.failure());
        return platform::NoWindowExitCode;
    }
    const auto tool = startTool();
    if (!tool->window->isOpen()) {
        // No window means no events to wait for.
        shutDownTool(*tool);
        platform::reportNoWindow("the window system refused to open it");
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

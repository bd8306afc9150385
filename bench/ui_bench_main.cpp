// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the benchmarks that drive the tool in this process, on Qt set up as the tool sets
// it up: on the offscreen platform, or with --xcb on the X11 platform under a private X server
// with a window manager.

#include "bench/clickbenchmarks.h"
#include "bench/xroundtrips.h"
#include "harness/xsession.h"
#include "ui/platform/application.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--xcb") == 0) {
        // The round trips per click are counted inside this process.
        klanglupe::bench::loadRoundTripCounter(argv);
    }
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<klanglupe::harness::XSession> xsession;
    std::string platform = "offscreen";
    if (argc > 1 && std::strcmp(argv[1], "--xcb") == 0) {
        platform = "xcb";
        xsession = std::make_unique<klanglupe::harness::XSession>();
        if (!xsession->isReady()) {
            std::fprintf(stderr, "no X server: %s\n", qPrintable(xsession->failure()));
            return 1;
        }
        // The toolkit in this process is a client of the session like any other.
        const QProcessEnvironment client = xsession->clientEnvironment();
        for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS"}) {
            if (client.contains(name)) {
                qputenv(name, client.value(name).toLocal8Bit());
            }
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    klanglupe::platform::Application application;
    if (!application.isReady()) {
        std::fprintf(stderr, "no window: %s\n", application.failure().c_str());
        return 1;
    }
    klanglupe::bench::registerClickBenchmarks(platform);
    klanglupe::bench::registerMemoryBenchmarks(platform);
    klanglupe::bench::registerLiveSoundBenchmarks(platform);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

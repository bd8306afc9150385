// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/options/commandline.h"
#include "ui/app/toolrun.h"

#include <cstdio>
#include <string>
#include <variant>

namespace {

void print(const std::string& text, std::FILE* stream) {
    if (!text.empty()) {
        std::fputs(text.c_str(), stream);
        std::fflush(stream);
    }
}

} // namespace

// The command line is read before anything else, so that --help and --version answer without a
// display; Qt then gets the arguments as they are, for its own options.
int main(int argc, char** argv) {
    const klanglupe::CommandLineResult parsed =
        klanglupe::parseCommandLine(klanglupe::argumentList(argc, argv));
    if (const auto* exit = std::get_if<klanglupe::CommandLineExit>(&parsed)) {
        print(exit->standardOutput, stdout);
        print(exit->standardError, stderr);
        return exit->exitCode;
    }
    if (const auto* output = std::get_if<klanglupe::MusicXmlOutput>(&parsed)) {
        const klanglupe::CommandLineExit written = klanglupe::writeMusicXml(*output);
        print(written.standardError, stderr);
        return written.exitCode;
    }
    return klanglupe::runTool(argc, argv, std::get<klanglupe::RunOptions>(parsed));
}

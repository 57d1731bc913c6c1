// The game's entry point: the desktop host, or the headless host with --headless.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/UnhandledException.h"
#include "host/GameHost.h"
#include "host/HostOptions.h"
#include "host/desktop/DesktopHost.h"

int main(int argc, char** argv) {
    engine::InstallTerminateHandler();
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = host::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "runner: %s\n%s", error.c_str(), host::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s", host::Usage().c_str());
        return 0;
    }
    if (options->headless) return host::RunHeadless(*options);
    return host::RunDesktop(*options);
}

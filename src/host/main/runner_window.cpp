// The game in a desktop window (started by `runner` without --headless, with the same options).
// It takes --headless too, and then runs as `runner --headless` does.
#include <cstdio>
#include <string>
#include <vector>

#include "host/GameHost.h"
#include "host/HostOptions.h"
#include "host/desktop/DesktopHost.h"

int main(int argc, char** argv) {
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

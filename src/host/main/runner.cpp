// The game's entry point. Headless (--headless) it runs the game here; for the window it hands
// over to the window program beside it ("runner-window", the same options), so that this program
// links none of the desktop libraries and starts as fast as a headless run or --help needs.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/UnhandledException.h"
#include "host/GameHost.h"
#include "host/HostOptions.h"
#include "host/StopSignals.h"

namespace {

// The window program: beside this one.
std::filesystem::path WindowProgram(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv0, ec);
    return self.parent_path() / "runner-window";
}

}  // namespace

int main(int argc, char** argv) {
    engine::InstallTerminateHandler();
    host::InstallStopSignals();
    int exitCode = 0;
    auto options = host::OptionsFromCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    if (options->headless) return host::RunHeadless(*options);

    std::string window = WindowProgram(argv[0]).string();
    std::vector<char*> windowArgs;
    windowArgs.push_back(window.data());
    for (int i = 1; i < argc; ++i)
        windowArgs.push_back(argv[i]);
    windowArgs.push_back(nullptr);
    ::execv(window.c_str(), windowArgs.data());
    std::fprintf(stderr,
                 "runner: the window program %s cannot be started (%s); build it with "
                 "`cmake --build --preset release --target runner-window`, or run --headless\n",
                 window.c_str(), std::strerror(errno));
    return 1;
}

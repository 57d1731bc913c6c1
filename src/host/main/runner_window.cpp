// The game in a desktop window (started by `runner` without --headless, with the same options).
// It takes --headless too, and then runs as `runner --headless` does.
#include "engine/UnhandledException.h"
#include "host/GameHost.h"
#include "host/HostOptions.h"
#include "host/StopSignals.h"
#include "host/desktop/DesktopHost.h"

int main(int argc, char** argv) {
    engine::InstallTerminateHandler();
    host::InstallStopSignals();
    int exitCode = 0;
    auto options = host::OptionsFromCommandLine(argc, argv, exitCode);
    if (!options) return exitCode;
    if (options->headless) return host::RunHeadless(*options);
    return host::RunDesktop(*options);
}

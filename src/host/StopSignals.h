// The process's signals. SIGINT (Ctrl-C) and SIGTERM ask the game to stop: the handler only
// notes the signal, and the host's frame loop then quits as the game does (the quit calls save
// the profile and the preferences) and exits with 128 + the signal's number (130, 143), or 1
// when a save failed. A second such signal while the quit runs ends the process at once. SIGXFSZ
// is ignored, so a write beyond the file-size limit fails with EFBIG and the save reports it
// instead of the process dying.
#pragma once

namespace host {

// Installs the handlers; the programs call it once, first thing.
void InstallStopSignals();
// The signal that asked the game to stop, or 0.
int StopSignal();
// "SIGINT", "SIGTERM", or "a signal".
const char* SignalName(int signal);

}  // namespace host

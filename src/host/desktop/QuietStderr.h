// Keeps the standard error stream closed for a while: the system libraries SDL probes (ALSA, the
// display servers) print their own complaints when a device is missing, and the game reports the
// outcome itself in one line. Not for use while other threads may write to standard error.
#pragma once

namespace host {

class QuietStderr {
public:
    QuietStderr();
    ~QuietStderr();
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;  // the stream as it was, restored at the end
};

}  // namespace host

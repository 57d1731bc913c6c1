// The headless host's input script: the whole text as a script file holds it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "host/PlayScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (fuzz::QuietProcess(), true);
    (void)quiet;
    fuzz::Input in(data, size);
    std::string error;
    const auto lines = host::ParseScript(in.Rest(), error);
    // A refused script always says why; an accepted one numbers its lines from 1 upwards.
    if (!lines && error.empty()) __builtin_trap();
    if (lines) {
        int last = 0;
        for (const host::ScriptLine& line : *lines) {
            if (line.lineNumber <= last) __builtin_trap();
            last = line.lineNumber;
        }
    }
    return 0;
}

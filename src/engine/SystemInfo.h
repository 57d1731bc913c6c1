// Facts about the device the game runs on. The host fills them in (or leaves the defaults: this
// machine's processor count, the rest fixed); tests set them to stand in for other devices.
#pragma once

#include <string>

namespace engine {

struct SystemInfo {
    int processorCount = 1;
    std::string processorType;           // the processor's description text
    int systemMemorySize = 0;            // megabytes
    int graphicsMemorySize = 0;          // megabytes
    std::string deviceUniqueIdentifier;  // the device's own id; empty when it offers none

    // The facts in use.
    static const SystemInfo& Current();
    // Replaces the facts in use; Reset goes back to the defaults.
    static void Set(const SystemInfo& info);
    static void Reset();
    // Bytes of heap memory in use by the process now.
    static long long UsedHeapBytes();
};

}  // namespace engine

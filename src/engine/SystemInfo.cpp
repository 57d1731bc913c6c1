#include "engine/SystemInfo.h"

#include <thread>

namespace engine {
namespace {

SystemInfo Defaults() {
    SystemInfo info;
    unsigned cores = std::thread::hardware_concurrency();
    info.processorCount = cores > 0 ? static_cast<int>(cores) : 1;
    info.processorType = "desktop";
    info.systemMemorySize = 4096;
    info.graphicsMemorySize = 1024;
    return info;
}

SystemInfo& Facts() {
    static SystemInfo facts = Defaults();
    return facts;
}

}  // namespace

const SystemInfo& SystemInfo::Current() {
    return Facts();
}
void SystemInfo::Set(const SystemInfo& info) {
    Facts() = info;
}
void SystemInfo::Reset() {
    Facts() = Defaults();
}

}  // namespace engine

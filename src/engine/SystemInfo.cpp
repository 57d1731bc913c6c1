/*
 * Keeps one process-wide set of device facts, made from the defaults on first use. Set overwrites
 * it in place and Reset rebuilds it, so a reference held from Current sees later changes.
 */
#include "engine/SystemInfo.h"

#include <malloc.h>

#include <thread>

namespace engine {
namespace {

SystemInfo Defaults() {
    SystemInfo info;
    unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency may return 0 when the count is unknown; callers can rely on at least 1.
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

long long SystemInfo::UsedHeapBytes() {
    struct mallinfo2 m = mallinfo2();
    // Large blocks that malloc maps separately are counted in hblkhd, not in uordblks, so the sum
    // needs both.
    return static_cast<long long>(m.uordblks + m.hblkhd);
}

}  // namespace engine

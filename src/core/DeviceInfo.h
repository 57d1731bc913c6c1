// What kind of device this is, classified once: performance level, form factor and whether the
// screen counts as high resolution. Weak devices get fewer effects.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Enum.h"
#include "engine/SystemInfo.h"

class DeviceInfo {
public:
#define DEVICE_INFO_PERFORMANCE_LEVEL(X) X(Low, 0) X(Medium, 1) X(High, 2)
    ENGINE_NESTED_ENUM(PerformanceLevel, DEVICE_INFO_PERFORMANCE_LEVEL)
#define DEVICE_INFO_FORM_FACTOR(X) \
    X(iPhone, 0)                   \
    X(iPad, 1) X(small, 2) X(medium, 3) X(large, 4) X(iPhone5, 5) X(iPhone6, 6) X(iPhone6Plus, 7)
    ENGINE_NESTED_ENUM(FormFactor, DEVICE_INFO_FORM_FACTOR)

    // The instance, classified from the engine's system facts on first access.
    static DeviceInfo& Instance();

    // Classifies a device from its facts.
    explicit DeviceInfo(const engine::SystemInfo& facts);

    // The low-performance test: processor count, processor type text, system and graphics
    // memory in megabytes.
    static bool IsLowPerformance(int processorCount, std::string_view processorType,
                                 int systemMemory, int graphicsMemory);

    PerformanceLevel performanceLevel = PerformanceLevel::High;
    FormFactor formFactor = FormFactor::small;  // always small
    bool isHighres = false;                     // always false

private:
    static std::unique_ptr<DeviceInfo> _instance;
};

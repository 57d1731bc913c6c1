/*
 * Checks how a device is classed as low or high performance from its core count, processor text
 * and two memory sizes. Each row goes through the static rule and then through a DeviceInfo built
 * from the same facts, so the two must agree. A last test checks that the shared instance is one
 * object.
 */
#include "core/DeviceInfo.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DeviceCase {
    const char* what;
    int cores;
    std::string processor;
    int memory;
    int graphics;
    bool low;
};

class DeviceInfoLowTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(DeviceInfoLowTest, ClassifiesTheDeviceFromItsFacts) {
    const DeviceCase& c = GetParam();
    EXPECT_EQ(DeviceInfo::IsLowPerformance(c.cores, c.processor, c.memory, c.graphics), c.low)
        << c.what;

    // Only the four facts of the row are filled in; the rest keep their defaults, which give the
    // small form factor and no high resolution below.
    engine::SystemInfo facts;
    facts.processorCount = c.cores;
    facts.processorType = c.processor;
    facts.systemMemorySize = c.memory;
    facts.graphicsMemorySize = c.graphics;
    DeviceInfo info(facts);
    EXPECT_EQ(info.performanceLevel,
              c.low ? DeviceInfo::PerformanceLevel::Low : DeviceInfo::PerformanceLevel::High);
    EXPECT_EQ(info.formFactor, DeviceInfo::FormFactor::small);
    EXPECT_FALSE(info.isHighres);
}

// A processor text that passes: a revision number that is high enough, with more text after it.
const std::string kGood = "ARMv7 Processor rev 10 (v7l)";

// Four or more cores are never low here, whatever the other facts say. Below that, one failing
// fact is enough: 3 cores with 512 and 250 pass, while 511 of system memory or 249 of graphics
// memory fails. The revision counts only if it is a number with text after it.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceInfoLowTest,
    ::testing::Values(DeviceCase{"four cores, tiny memory", 4, "", 100, 100, false},
                      DeviceCase{"eight cores, old revision", 8, "ARMv7 rev 1 x", 1, 1, false},
                      DeviceCase{"two cores, no revision text", 2, "Intel Core", 4096, 1024, true},
                      DeviceCase{"two cores, good revision and memory", 2, kGood, 2048, 512, false},
                      DeviceCase{"at the limits", 3, kGood, 512, 250, false},
                      DeviceCase{"nothing after the revision number", 2, "ARMv7 Processor rev 10",
                                 2048, 512, true},
                      DeviceCase{"old revision", 2, "ARMv7 Processor rev 5 (v7l)", 2048, 512, true},
                      DeviceCase{"revision is no number", 2, "ARMv7 Processor rev x1 (v7l)", 2048,
                                 512, true},
                      DeviceCase{"little graphics memory", 2, kGood, 2048, 249, true},
                      DeviceCase{"little system memory", 2, kGood, 511, 512, true},
                      DeviceCase{"one core", 1, kGood, 2048, 512, true}),
    [](const auto& p) { return testsupport::CaseName(p.param.what); });

TEST(DeviceInfoTest, TheInstanceIsMadeOnceFromTheEngineFacts) {
    DeviceInfo& first = DeviceInfo::Instance();
    EXPECT_EQ(&DeviceInfo::Instance(), &first);
}

}  // namespace

/*
 * Makes the single DeviceInfo on first access and lowers its performanceLevel from the High
 * default to Low when the processor and memory figures fail one test.
 */
#include "core/DeviceInfo.h"

#include <charconv>
#include <string>

#include "core/StringUtility.h"

std::unique_ptr<DeviceInfo> DeviceInfo::_instance;

DeviceInfo& DeviceInfo::Instance() {
    if (!_instance) _instance = std::make_unique<DeviceInfo>(engine::SystemInfo::Current());
    return *_instance;
}

DeviceInfo::DeviceInfo(const engine::SystemInfo& facts) {
    if (IsLowPerformance(facts.processorCount, facts.processorType, facts.systemMemorySize,
                         facts.graphicsMemorySize))
        performanceLevel = PerformanceLevel::Low;
}

// Four or more processors pass at once, whatever the memory. Otherwise the text must hold a
// readable revision followed by a space, or the device counts as low. With "Processor rev 4 (v7l)"
// the text after "rev" trims to "4 (v7l)", the digits are "4", and 4 < 6 gives true.
bool DeviceInfo::IsLowPerformance(int processorCount, std::string_view processorType,
                                  int systemMemory, int graphicsMemory) {
    if (processorCount > 3) return false;
    size_t rev = processorType.find("rev");
    if (rev == std::string_view::npos) return true;
    // The revision number: the text after "rev" up to the next space.
    std::string_view rest = StringUtility::TrimWhiteSpace(processorType.substr(rev + 3));
    size_t space = rest.find(' ');
    if (space == std::string_view::npos) return true;
    std::string_view digits = StringUtility::TrimWhiteSpace(rest.substr(0, space));
    int revision = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), revision);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return true;
    return graphicsMemory < 250 || systemMemory < 512 || processorCount < 2 || revision < 6;
}

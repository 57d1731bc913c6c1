// The player-name filter: the sensitive-word list as the game loads it from the resource folder
// (words split at ideographic commas), and a typed name masked with it. The first byte is the
// name's length, then the name, the rest is the list's text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "core/CoreComponents.h"
#include "core/GlobalInit.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "social/SentiWords.h"

namespace {

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        std::filesystem::create_directories(fuzz::TempFolder() / "resources" / "Text");
        engine::Resources::SetRoot(fuzz::TempFolder() / "resources");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    const size_t length = in.Byte();
    std::string name;
    for (size_t i = 0; i < length; ++i)
        name += static_cast<char>(in.Byte());
    fuzz::WriteFile(fuzz::TempFolder() / "resources" / "Text" / "SensitiveWords.txt", in.Rest());
    engine::World world;
    auto* boot = world.CreateObject("Boot", nullptr, true)->AddComponent<GlobalInit>();
    boot->sensitivewords = "Text/SensitiveWords";
    boot->LoadSensitiveWords();
    social::MaskSensitiveWords(name, boot->SentiWords);
    return 0;
}

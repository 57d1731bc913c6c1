// Templates and scenes as the platform layer reads them: the input is one object tree (JSON),
// built with every component type of the game registered (fields set by name, enumerations,
// lists, nested records, references by path), without running any lifecycle call, then removed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/GameObject.h"
#include "engine/Json.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "host/GameHost.h"

namespace {

struct Process {
    Process() {
        fuzz::QuietProcess();
        host::RegisterGameComponents();
    }
    engine::World world;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    const auto tree = engine::ParseJson(in.Rest(), "fuzz");
    if (!tree) return 0;
    if (engine::GameObject* root = engine::Templates::Build(*tree, nullptr, "fuzz"))
        engine::Destroy(root);
    process.world.Step(1.0 / 60.0);
    return 0;
}

// The whole localisation table as the game loads it from the resource folder ("Text/language"),
// then looked up in a stored language: the first byte picks the language (a value past the
// fifteen stands for an unknown stored name), the second how many of the table's own keys are
// looked up, the rest is the table's text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "FuzzSupport.h"
#include "core/CoreComponents.h"
#include "core/LanguageManager.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/PrefStore.h"
#include "engine/Resources.h"
#include "engine/World.h"

namespace {

struct Process {
    Process() {
        fuzz::QuietProcess();
        engine::RegisterEngineComponents();
        core::RegisterCoreComponents();
        std::filesystem::create_directories(fuzz::TempFolder() / "resources" / "Text");
        engine::Resources::SetRoot(fuzz::TempFolder() / "resources");
        store = std::make_unique<engine::PrefStore>(fuzz::TempFolder() / "prefs.sqlite");
        engine::PlayerPrefs::SetStore(store.get());
    }
    std::unique_ptr<engine::PrefStore> store;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Process process;
    fuzz::Input in(data, size);
    const size_t language = in.Pick(LanguageNames().size() + 1);
    const size_t lookups = in.Pick(8);
    fuzz::WriteFile(fuzz::TempFolder() / "resources" / "Text" / "language.json", in.Rest());
    engine::PlayerPrefs::SetString("locallanguage", language < LanguageNames().size()
                                                        ? std::string(LanguageNames()[language])
                                                        : std::string("Klingon"));
    engine::World world;
    auto* manager = world.CreateObject("LanguageManager")->AddComponent<LanguageManager>();
    manager->LoadTable();
    size_t n = 0;
    for (const auto& [key, row] : manager->languageLocalDict) {
        if (n++ >= lookups) break;
        manager->GetLanguageStringByCountry("", key);
    }
    manager->GetLanguageStringByCountry("", "no such key in any table");
    LanguageManager::instance.Reset();
    return 0;
}

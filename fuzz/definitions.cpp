// The game's definition and content tables as their loaders read them from the resource folder:
// upgrades, characters and their outfits, the sign-in awards, box bags, boards and their order,
// the chest prizes and symbol weights, the task sets and templates, and a row of the language
// table. The first byte picks the table, the rest is the asset's text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/LanguageManager.h"
#include "engine/Resources.h"
#include "definitions/BoxBags.h"
#include "definitions/Characters.h"
#include "definitions/Chest.h"
#include "definitions/DailyLandingAwards.h"
#include "definitions/Upgrades.h"
#include "profile/Helmets.h"
#include "run/TasksData.h"

namespace {

struct Table {
    const char* asset;  // the resource path the loader reads ("" for a text read directly)
    std::function<void(const std::string& text)> load;
};

const std::array<Table, 13>& Tables() {
    static const std::array<Table, 13> tables = {{
        {"Text/Upgrades", [](const std::string&) { Upgrades::LoadFile(); }},
        {"Characters/character", [](const std::string&) { Characters::LoadFile(); }},
        {"Characters/theme", [](const std::string&) { CharacterThemes::LoadFile(); }},
        {"Text/dailyLanding", [](const std::string&) { DailyLandingAwards::LoadFile(); }},
        {"Text/BoxBags", [](const std::string&) { BoxBags::LoadFile(); }},
        {"Text/Helm", [](const std::string&) { Helmets::Load(); }},
        {"Text/HelmOrder", [](const std::string&) { Helmets::Load(); }},
        {"Text/Chest", [](const std::string&) { Chest::LoadPrizeTables(); }},
        {"Text/CharacterSymbolWeight",
         [](const std::string&) { Chest::LoadCharacterSymbolWeight(); }},
        {"Text/Task/repeatableTasks", [](const std::string&) { TasksData::LoadRepeatableTasks(); }},
        {"Text/Task/storylineTasks", [](const std::string&) { TasksData::LoadStorylineTasks(); }},
        {"Text/Task/taskTemplates", [](const std::string&) { TasksData::LoadTaskTemplates(); }},
        {"", [](const std::string& text) {
             LanguageKeyValueData row;
             row.Parse(text);
         }},
    }};
    return tables;
}

// The game's own resources copied once, so a table whose loader also reads a neighbour (the
// boards and their order) finds the real one.
const std::filesystem::path& Resources() {
    static const std::filesystem::path root = [] {
        const std::filesystem::path copy = fuzz::TempFolder() / "resources";
        std::filesystem::create_directories(copy);
        for (const char* folder : {"Text", "Characters"})
            std::filesystem::copy(fuzz::RepoResources() / folder, copy / folder,
                                  std::filesystem::copy_options::recursive);
        return copy;
    }();
    return root;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        fuzz::QuietProcess();
        engine::Resources::SetRoot(Resources());
        return true;
    }();
    (void)ready;
    fuzz::Input in(data, size);
    const Table& table = Tables()[in.Pick(Tables().size())];
    const std::string text = in.Rest();
    const std::string asset(table.asset);
    std::filesystem::path file;
    std::string original;
    if (!asset.empty()) {
        file = Resources() / (asset + ".json");
        if (std::filesystem::exists(file)) {
            std::ifstream old(file, std::ios::binary);
            original.assign(std::istreambuf_iterator<char>(old), std::istreambuf_iterator<char>());
        }
        fuzz::WriteFile(file, text);
        engine::Resources::ClearCache();
    }
    table.load(text);
    // The next input finds the game's own table again.
    if (!asset.empty()) fuzz::WriteFile(file, original);
    return 0;
}

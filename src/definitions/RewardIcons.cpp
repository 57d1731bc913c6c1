#include "definitions/RewardIcons.h"

#include <mutex>
#include <set>

#include "definitions/GlobalData.h"
#include "engine/Enum.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace rewardicons {

bool Exists(const std::string& sprite) {
    return !sprite.empty() && engine::Resources::Exists("Sprites/" + sprite + ".png");
}

std::string OrFallback(const std::string& sprite, const char* fallback, std::string_view what) {
    if (Exists(sprite)) return sprite;
    static std::mutex mutex;
    static std::set<std::string> logged;
    // The key joins purpose and name, so one missing sprite wanted by two rewards gives a line for
    // each.
    const std::string key = std::string(what) + "|" + sprite;
    std::lock_guard<std::mutex> lock(mutex);
    if (logged.insert(key).second)
        engine::Debug::LogWarning("reward icon: no sprite '" + sprite + "' for " + std::string(what) +
                           ", showing " + fallback);
    return fallback;
}

std::string Ingredient(IngredientType type) {
    const GlobalData* data = GlobalData::Instance();
    // Without GlobalData the name is empty, which Exists rejects, so the fallback is shown.
    const std::string sprite = data != nullptr ? data->GetIngredientSprite(type) : "";
    return OrFallback(sprite, kIngredientFallback,
                      "ingredient " + std::string(engine::EnumName(type)));
}

std::string SymbolHead(SymbolType type) {
    const GlobalData* data = GlobalData::Instance();
    const std::string sprite = data != nullptr ? data->GetCharacterSymbolHeadIconSprite(type) : "";
    return OrFallback(sprite, kSymbolFallback, "symbol " + std::string(engine::EnumName(type)));
}

}  // namespace rewardicons

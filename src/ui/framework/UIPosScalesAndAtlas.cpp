/*
 * Hands out reward amounts and strip colours from the settings component in the scene, or built-in
 * constants when there is none. The static getters go through Instance(), which finds the
 * component on first need and remembers it until it is destroyed.
 */
#include "ui/framework/UIPosScalesAndAtlas.h"

#include "engine/World.h"

void UIPosScalesAndAtlas::Reflect(engine::FieldList<UIPosScalesAndAtlas>& f) {
    f("freeViewCoinReward", &UIPosScalesAndAtlas::freeViewCoinReward)(
        "freeViewGemReward", &UIPosScalesAndAtlas::freeViewGemReward)(
        "ingameHighScorePointsColor", &UIPosScalesAndAtlas::ingameHighScorePointsColor)(
        "ingameHighScoreScoreTxtColor", &UIPosScalesAndAtlas::ingameHighScoreScoreTxtColor);
}

UIPosScalesAndAtlas* UIPosScalesAndAtlas::Instance() {
    if (UIPosScalesAndAtlas* s = instance_.Get()) return s;
    UIPosScalesAndAtlas* found = engine::FindObjectOfType<UIPosScalesAndAtlas>(true);
    // A failed search is not remembered, so a component that appears later is still found by the
    // next call.
    if (found != nullptr) instance_ = engine::Ref<UIPosScalesAndAtlas>(found);
    return found;
}

void UIPosScalesAndAtlas::OnDestroy() {
    if (instance_.Get() == this) instance_ = nullptr;
}

int UIPosScalesAndAtlas::FreeViewCoinReward() {
    const UIPosScalesAndAtlas* s = Instance();
    // With no settings in the scene this gives 400; otherwise the component's own value wins, even
    // if it is 0.
    return s != nullptr ? s->freeViewCoinReward : kFreeViewCoinReward;
}

int UIPosScalesAndAtlas::FreeViewGemReward() {
    const UIPosScalesAndAtlas* s = Instance();
    return s != nullptr ? s->freeViewGemReward : kFreeViewGemReward;
}

engine::Color UIPosScalesAndAtlas::IngameHighScorePointsColor() {
    const UIPosScalesAndAtlas* s = Instance();
    return s != nullptr ? s->ingameHighScorePointsColor : kIngameHighScorePointsColor;
}

engine::Color UIPosScalesAndAtlas::IngameHighScoreScoreTxtColor() {
    const UIPosScalesAndAtlas* s = Instance();
    return s != nullptr ? s->ingameHighScoreScoreTxtColor : kIngameHighScoreScoreTxtColor;
}

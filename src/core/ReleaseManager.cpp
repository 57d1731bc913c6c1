/*
 * Registers itself at creation and takes each listed pickup from the effect cache as many times as
 * its entry says.
 */
#include "core/ReleaseManager.h"

#include "core/GameLogic.h"
#include "engine/Time.h"

void ReleaseManager::Awake() {
    // Comes before the loop, whose EffectGet calls draw on the cache this component owns.
    GameLogic::SetRelease(this);
    const std::string folder = GameNode::PickupFolder();
    for (const GameNode::WarmUpEntry& entry : GameNode::PickupWarmUp()) {
        const std::string path = folder + std::string(entry.templateName);
        for (int i = 0; i < entry.count; ++i)
            GameLogic::EffectGet(path);
    }
}

void ReleaseManager::Update() {}

EffectManager& ReleaseManager::Effect() {
    if (!effect_) effect_ = std::make_unique<EffectManager>();
    return *effect_;
}

void ReleaseManager::Release() {
    engine::Time::SetTimeScale(1);
}

void ReleaseManager::GameCache() {
    engine::Time::SetTimeScale(1);
}

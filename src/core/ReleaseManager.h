// The scene component that owns the effect cache. At creation it registers itself with GameLogic
// and takes the pickups of the first run from the cache (they wait, active, far off the track,
// until the loading screen's CacheAll sends them back), so the first run clones none of them.
#pragma once

#include <memory>

#include "core/EffectManager.h"
#include "engine/Component.h"

class ReleaseManager : public engine::Component {
public:
    void Awake() override;
    void Update() override;  // does nothing

    // The effect cache, made on first access.
    EffectManager& Effect();

    // Both set the game's time scale to 1.
    void Release();
    void GameCache();

private:
    std::unique_ptr<EffectManager> effect_;
};

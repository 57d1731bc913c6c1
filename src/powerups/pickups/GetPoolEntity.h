// A pool placeholder on the track: when its track object is activated it takes a pickup of its
// kind from the effect cache, holds it at its own place and shows it (visible, collectable);
// when its track object is deactivated the pickup is hidden and goes back to the cache. A
// pickup collected in between has already returned itself: the placeholder then gives nothing
// back, so an object is never cached twice nor taken from another placeholder. A basket place
// takes a basket only when the run controller says one is due (Game::TakeBasketPlace).
#pragma once

#include <string>

#include "engine/Enum.h"
#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/track/TrackObject.h"

class TrackPickup;

#define POWERUPS_PICKUP_ENTITY_TYPE(X)                                                           \
    X(None, 0)                                                                                   \
    X(pickup_basket, 1)                                                                          \
    X(doubleScoreMultiplier, 2)                                                                  \
    X(gem, 3) X(superShoes, 4) X(Chest, 5) X(flypackpickup, 6) X(magnetBooster, 7) X(CardBag, 8) \
        X(doubleCoin, 9)
ENGINE_ENUM(PickUPEntityType, POWERUPS_PICKUP_ENTITY_TYPE)

class GetPoolEntity : public BaseO {
public:
    // Makes its pool path and room for the held object: laying it allocates nothing.
    void Awake() override;
    void OnActivate() override { GetObject(); }
    void OnDeactivate() override { CacheObject(); }

    void GetObject();
    void CacheObject();
    // The effect-cache path of a kind; empty for None.
    static std::string PoolPath(PickUPEntityType type);

    engine::GameObject* entity() const { return entity_.Get(); }
    TrackPickup* tempPickup() const { return tempPickup_.Get(); }

    static void Reflect(engine::FieldList<GetPoolEntity>& f) {
        f("curType", &GetPoolEntity::curType);
    }

    PickUPEntityType curType = PickUPEntityType::None;

private:
    // The held object is still ours: under this placeholder and not given back by its pickup.
    bool Holds() const;

    std::string path_;  // PoolPath(pathType_)
    PickUPEntityType pathType_ = PickUPEntityType::None;
    engine::Ref<engine::GameObject> entity_;
    engine::Ref<TrackPickup> tempPickup_;
};

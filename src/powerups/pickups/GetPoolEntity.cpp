/*
 * Keeps one pooled pickup under a placeholder for as long as the placeholder's track object is
 * active. Activation runs GetObject, which borrows an object from the effect cache, parents it
 * here and starts its TrackPickup; deactivation runs CacheObject, which undoes this in reverse.
 * Both rely on Holds to tell whether the borrowed object is still under this placeholder, since a
 * reference alone does not prove it. The cache path is kept with the kind it was built for and is
 * rebuilt when curType changes.
 */
#include "powerups/pickups/GetPoolEntity.h"

#include "core/GameLogic.h"
#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "powerups/pickups/TrackPickup.h"
#include "run/Game.h"

std::string GetPoolEntity::PoolPath(PickUPEntityType type) {
    switch (type) {
        case PickUPEntityType::doubleScoreMultiplier:
            return GameNode::Pickup_doubleScoreMultiplier();
        case PickUPEntityType::gem:
            return GameNode::Pickup_gem();
        case PickUPEntityType::superShoes:
            return GameNode::Pickup_superShoes();
        case PickUPEntityType::Chest:
            return GameNode::Pickup_Chest();
        case PickUPEntityType::flypackpickup:
            return GameNode::Pickup_flypack();
        case PickUPEntityType::magnetBooster:
            return GameNode::Pickup_magnetBooster();
        case PickUPEntityType::CardBag:
            return GameNode::Pickup_CardBag();
        case PickUPEntityType::doubleCoin:
            return GameNode::Pickup_doubleCoin();
        case PickUPEntityType::pickup_basket:
            return GameNode::Pickup_Basket_effect();
        case PickUPEntityType::None:
            break;
    }
    return {};
}

// Two conditions must hold: the reference still resolves, and the object's parent is this
// transform. An object that has moved elsewhere counts as lost, even though entity_ still points
// to it.
bool GetPoolEntity::Holds() const {
    engine::GameObject* o = entity_.Get();
    return o != nullptr && o->transform().parent() == &transform();
}

void GetPoolEntity::Awake() {
    BaseO::Awake();
    path_ = PoolPath(curType);
    pathType_ = curType;
    transform().ReserveChildren(transform().childCount() + 1);
}

void GetPoolEntity::GetObject() {
    // An object still held is not fetched again: the fetch is skipped, and the steps below just
    // show and reset it.
    if (!Holds()) {
        entity_.Reset();
        tempPickup_.Reset();
        // The path is made once per kind: laying a piece builds no strings.
        if (pathType_ != curType) {
            path_ = PoolPath(curType);
            pathType_ = curType;
        }
        const std::string& path = path_;
        if (path.empty()) return;  // nothing of this kind is placed from the pool
        // A basket place stays empty unless the run is due its next basket.
        if (curType == PickUPEntityType::pickup_basket)
            if (Game* g = Game::Instance(); g != nullptr && !g->TakeBasketPlace()) return;
        // Reached only with nothing held, so showing a held basket again does not ask for another
        // basket place.
        engine::GameObject* o = GameLogic::EffectGet(path);
        if (o == nullptr) {
            GlobalInit::LogError("GetPoolEntity " + gameObject().name() + ": no pickup '" + path +
                                 "' in the effect cache");
            return;
        }
        entity_ = engine::Ref<engine::GameObject>(o);
    }
    engine::GameObject* o = entity_.Get();
    o->SetActive(true);
    o->transform().SetParent(&transform());
    // Position and scale are local, so they are set after SetParent; they put the object exactly
    // on the placeholder.
    o->transform().SetLocalPosition({0, 0, 0});
    o->transform().SetLocalScale({1, 1, 1});
    if (TrackPickup* p = o->GetComponentInChildren<TrackPickup>(true)) {
        tempPickup_ = engine::Ref<TrackPickup>(p);
        // The flag is set before OnActivate and cleared after OnDeactivate in CacheObject, so it
        // is on during both calls.
        p->SetTempPoolEntity(true);
        p->OnActivate();
    }
}

void GetPoolEntity::CacheObject() {
    if (Holds()) {
        if (TrackPickup* p = tempPickup_.Get()) {
            p->OnDeactivate();
            p->SetTempPoolEntity(false);
        }
        GameLogic::EffectCache(entity_.Get(), false);
    }
    // Cleared even when nothing was held, so a second CacheObject call returns nothing.
    entity_.Reset();
    tempPickup_.Reset();
}

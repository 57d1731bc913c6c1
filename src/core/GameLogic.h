// The static door to the effect cache of the scene's ReleaseManager, the game's random numbers,
// and (GameNode) the resource paths of the pickups and the parent of idle effect objects.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/GameObject.h"

class ReleaseManager;

class GameLogic {
public:
    GameLogic() = delete;

    // An object for the resource path from the registered effect cache; nullptr without one.
    static engine::GameObject* EffectGet(std::string_view key);
    // Returns an object to the registered effect cache; without one the object is destroyed.
    static void EffectCache(engine::GameObject* o, bool isUI);
    // Tops the registered effect cache's idle objects of `key` up to `count` (none without one).
    static void EffectReserve(std::string_view key, size_t count);

    static void SetRelease(ReleaseManager* release);
    // The registered ReleaseManager; nullptr before one registered or once it is gone.
    static ReleaseManager* Release();

    // A uniform integer in [min, max).
    static int Random(int min, int max);
    // A uniform float in [min, max].
    static float Random(float min, float max);
    // Deliberate: the integer form on the bounds narrowed to 32 bits, widened back.
    static int64_t Random(int64_t min, int64_t max);
};

class GameNode {
public:
    GameNode() = delete;

    // The parent of idle effect objects: a hidden object "PoolParent", made when there is none
    // (it is not kept across scene loads).
    static engine::Transform* m_PoolParentP();

    // The pickup-template folder: the setting "pickupFolder", "Prefabs/RandomPickup/" without it.
    static std::string PickupFolder();

    // Resource paths of the pickups (the folder followed by a fixed template name).
    static std::string Pickup_CardBag();
    static std::string Pickup_Chest();
    static std::string Pickup_doubleCoin();
    static std::string Pickup_doubleScoreMultiplier();
    static std::string Pickup_flypack();
    static std::string Pickup_gem();
    static std::string Pickup_magnetBooster();
    static std::string Pickup_superShoes();
    static std::string Pickup_Basket_effect();
    static std::string Pickup_Coin();

    // The pickups made ahead of the first run: template name and how many, in making order.
    struct WarmUpEntry {
        std::string_view templateName;
        int count;
    };
    static std::span<const WarmUpEntry> PickupWarmUp();
};

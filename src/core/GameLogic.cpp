/*
 * Forwards effect calls to the registered ReleaseManager and builds the pickup paths that serve as
 * cache keys. The manager and the pool parent are held as engine references and fetched anew on
 * each use, so callers get the current object. Without a manager, taking yields null, reserving
 * does nothing and returning destroys the object.
 */
#include "core/GameLogic.h"

#include <array>

#include "core/EffectManager.h"
#include "core/ReleaseManager.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace {

// A function-local static is built on first use, so a call during static initialisation elsewhere
// still finds it constructed.
engine::Ref<ReleaseManager>& Registered() {
    static engine::Ref<ReleaseManager> release;
    return release;
}

engine::Ref<engine::Transform>& PoolParent() {
    static engine::Ref<engine::Transform> parent;
    return parent;
}

// The names lack the folder: PickupFolder() must go in front to give the same key as the Pickup_
// functions, or the warmed objects wait under a name that no take asks for. The counts add up to
// 73 objects.
constexpr std::array<GameNode::WarmUpEntry, 10> kWarmUp = {{
    {"Coin_bag", 5},
    {"Chest", 1},
    {"doubleCoin", 2},
    {"doubleScoreMultiplier", 2},
    {"flypack pickup", 2},
    {"gem", 2},
    {"magnetBooster", 2},
    {"superShoes", 2},
    {"prop_Basket", 5},
    {"Prop_Coin", 50},
}};

}  // namespace

// ---- GameLogic ----

engine::GameObject* GameLogic::EffectGet(std::string_view key) {
    ReleaseManager* release = Release();
    return release ? release->Effect().Get(key) : nullptr;
}

void GameLogic::EffectCache(engine::GameObject* o, bool isUI) {
    if (ReleaseManager* release = Release()) {
        release->Effect().Cache(o, isUI);
        return;
    }
    if (o != nullptr) engine::Destroy(o);
}

void GameLogic::EffectReserve(std::string_view key, size_t count) {
    if (ReleaseManager* release = Release()) release->Effect().Reserve(key, count);
}

void GameLogic::SetRelease(ReleaseManager* release) {
    Registered() = engine::Ref<ReleaseManager>(release);
}

ReleaseManager* GameLogic::Release() {
    return Registered().Get();
}

int GameLogic::Random(int min, int max) {
    return engine::Random::Range(min, max);
}

float GameLogic::Random(float min, float max) {
    return engine::Random::Range(min, max);
}

int64_t GameLogic::Random(int64_t min, int64_t max) {
    // The casts also select the int overload; passing int64_t values would call this function
    // again without end. Bounds beyond 32 bits wrap: 0 and 4294967301 become 0 and 5, giving 0 to
    // 4.
    return Random(static_cast<int>(static_cast<int32_t>(min)),
                  static_cast<int>(static_cast<int32_t>(max)));
}

// ---- GameNode ----

engine::Transform* GameNode::m_PoolParentP() {
    engine::Transform* parent = PoolParent().Get();
    // A parent already being destroyed is replaced too, so that new effects are not attached to an
    // object about to vanish.
    if (parent == nullptr || parent->IsDestroying()) {
        parent = &engine::GameObject::Create("PoolParent")->transform();
        PoolParent() = engine::Ref<engine::Transform>(parent);
    }
    return parent;
}

std::string GameNode::PickupFolder() {
    // Read on each call, so a changed setting changes the cache keys from then on.
    return engine::Settings::GetString("pickupFolder", "Prefabs/RandomPickup/");
}

std::string GameNode::Pickup_CardBag() {
    return PickupFolder() + "Coin_bag";
}
std::string GameNode::Pickup_Chest() {
    return PickupFolder() + "Chest";
}
std::string GameNode::Pickup_doubleCoin() {
    return PickupFolder() + "doubleCoin";
}
std::string GameNode::Pickup_doubleScoreMultiplier() {
    return PickupFolder() + "doubleScoreMultiplier";
}
std::string GameNode::Pickup_flypack() {
    return PickupFolder() + "flypack pickup";
}
std::string GameNode::Pickup_gem() {
    return PickupFolder() + "gem";
}
std::string GameNode::Pickup_magnetBooster() {
    return PickupFolder() + "magnetBooster";
}
std::string GameNode::Pickup_superShoes() {
    return PickupFolder() + "superShoes";
}
std::string GameNode::Pickup_Basket_effect() {
    return PickupFolder() + "prop_Basket";
}
// Cache keys are compared exactly, so the capital P here and the small one in "prop_Basket" both
// matter.
std::string GameNode::Pickup_Coin() {
    return PickupFolder() + "Prop_Coin";
}

std::span<const GameNode::WarmUpEntry> GameNode::PickupWarmUp() {
    return kWarmUp;
}

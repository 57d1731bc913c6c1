// Which pickup a power-up spawn point of a laid track piece shows. A spawn point holds one
// candidate object per kind; the manager chooses at most one, keeping a least distance between
// any two random pickups (300 meters, none in the first 250) and one per kind (the kind's
// `minMeters`), drawing by the kinds' weights from the upgrade table, with the sections that
// forbid some kinds, the run character's trait that raises some weights, and spawn points that
// force a kind (a card bag, or `OnlyType`).
//
// The track's spawn-point randomizer calls PerformSelection in z order after the piece's other
// objects; the run's intro calls Restart.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/Enum.h"

namespace engine {
class GameObject;
}

#define RUN_PROP_TYPE_PICKUP(X) \
    X(None, 0)                  \
    X(doubleScoreMultiplier, 1) \
    X(flypackPickup, 2)         \
    X(superShoes, 3) X(magnetBooster, 4) X(mysteryBox, 5) X(gem, 6) X(cardBag, 7) X(doubleCoin, 8)
ENGINE_ENUM(propTypePickUp, RUN_PROP_TYPE_PICKUP)

// One spawn point: its candidate object of each kind (any may be absent) and what it forces.
struct SpawnUpgrade {
    std::array<engine::GameObject*, 9> candidates{};  // indexed by propTypePickUp
    propTypePickUp OnlyType = propTypePickUp::None;
    bool IsHaveCardBag = false;
    float z = 0;  // the spawn point's world z
};

struct PickupType {
    propTypePickUp kind = propTypePickUp::None;
    int spawnProbability = 0;    // the current weight
    float spawnDistanceMin = 0;  // least distance between two pickups of this kind
    float spawnZ = 0;            // z beyond which this kind may appear again
};

class SpawnUpgradeManager {
public:
    static SpawnUpgradeManager& Instance();
    // A manager read afresh from the upgrade table (tests, and a table loaded late).
    static void ResetInstance();

    void Restart();
    // The weight a kind starts from (the table's), before sections and the trait.
    void SetBaseWeight(propTypePickUp kind, int weight);
    // Chooses the spawn point's pickup (None for none) and updates `objects`: the chosen
    // candidate is added (to be activated), every other candidate is deactivated.
    propTypePickUp PerformSelection(const SpawnUpgrade& spawn,
                                    std::vector<engine::GameObject*>& objects);

    const PickupType& Kind(propTypePickUp kind) const;
    PickupType& Kind(propTypePickUp kind);
    float SpawnZ() const { return spawnZ; }
    // Whether a random pickup may stand at `z` (beyond the next spawn position), and moving the
    // next spawn position to one spacing beyond `z`, as a selection at `z` does.
    bool CanSpawnPickup(float z) const { return spawnZ < z; }
    void SetNextSpawnPositionZ(float z) { spawnZ = z + spawnSpacing; }

    // The random draw: an integer from 0 to `count` - 1 (the candidates' total weight, at least
    // 1); none: the game's random source.
    std::function<int(int count)> randomGen;

    float spawnSpacing = 0;
    float spawnZ = 0;

private:
    SpawnUpgradeManager();
    void CheckSpawnRates();
    void CheckRate(PickupType& kind, int baseWeight, bool allowed, int trait);

    // The kinds in the order of the draw.
    std::vector<propTypePickUp> pickups;
    std::vector<propTypePickUp> candidates_;  // the kinds a selection draws from
    std::array<PickupType, 9> kinds{};
    int flypackSpawnProbability = 0, superShoesSpawnProbability = 0, coinMagnetSpawnProbability = 0,
        doubleCoinSpawnProbability = 0, doubleScoreSpawnProbability = 0,
        cardBagSpawnProbability = 0;
};

/*
 * Chooses which pickup a spawn point of the track offers. The constructor takes weights and
 * minimum distances from the upgrades table, and Restart reopens the distance limits for a new
 * run. For each spawn point PerformSelection refreshes the weights, draws among the kinds that are
 * far enough from their last appearance, applies the point's own overrides and hides the objects
 * that lost. Weights exist twice: a base value per adjustable kind, and the live value in `kinds`
 * that the draw reads.
 */
#include "run/SpawnUpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/GlobalInit.h"
#include "definitions/Upgrades.h"
#include "engine/GameObject.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "run/track/TrackRandom.h"

namespace {

std::unique_ptr<SpawnUpgradeManager>& Slot() {
    static std::unique_ptr<SpawnUpgradeManager> instance;
    return instance;
}

// Track units per meter. The fallback of 8 also covers a Game whose value is zero or negative, so
// the distances built from it stay positive.
float MeterLength() {
    Game* g = Game::Instance();
    return g != nullptr && g->distancePerMeter > 0 ? g->distancePerMeter : 8.0f;
}

// The empty test must come first: calling an empty std::function throws.
bool Allowed(const std::function<bool()>& hook) {
    return !hook || hook();
}

}  // namespace

SpawnUpgradeManager& SpawnUpgradeManager::Instance() {
    if (!Slot()) Slot().reset(new SpawnUpgradeManager());
    return *Slot();
}

// References from an earlier Instance() dangle after this; the next call builds a new manager from
// the table.
void SpawnUpgradeManager::ResetInstance() {
    Slot().reset();
}

SpawnUpgradeManager::SpawnUpgradeManager() {
    struct Row {
        propTypePickUp kind;
        PropType definition;
    };
    // Pairs the pickup enum with the enum that keys the upgrades table. The row order becomes the
    // order of `pickups`, and so the order in which the draw adds up weights.
    const Row rows[] = {{propTypePickUp::doubleScoreMultiplier, PropType::doubleMultiplier},
                        {propTypePickUp::flypackPickup, PropType::flypack},
                        {propTypePickUp::superShoes, PropType::supershoes},
                        {propTypePickUp::magnetBooster, PropType::coinmagnet},
                        {propTypePickUp::gem, PropType::gem},
                        {propTypePickUp::mysteryBox, PropType::chest},
                        {propTypePickUp::cardBag, PropType::cardbag},
                        {propTypePickUp::doubleCoin, PropType::doubleCoins}};
    const float meter = MeterLength();
    for (const Row& r : rows) {
        PickupType& k = kinds[static_cast<size_t>(engine::EnumInt(r.kind))];
        k.kind = r.kind;
        // A kind missing from the table keeps PickupType's initial distance and weight, but still
        // joins `pickups`.
        if (const Upgrade* u = Upgrades::Get(r.definition)) {
            k.spawnDistanceMin = meter * static_cast<float>(u->minMeters);
            k.spawnProbability = u->spawnProbability;
        }
        pickups.push_back(r.kind);
    }
    // These copies must be taken before Restart, which writes the card bag's base weight back into
    // its live one.
    superShoesSpawnProbability = Kind(propTypePickUp::superShoes).spawnProbability;
    flypackSpawnProbability = Kind(propTypePickUp::flypackPickup).spawnProbability;
    coinMagnetSpawnProbability = Kind(propTypePickUp::magnetBooster).spawnProbability;
    doubleCoinSpawnProbability = Kind(propTypePickUp::doubleCoin).spawnProbability;
    doubleScoreSpawnProbability = Kind(propTypePickUp::doubleScoreMultiplier).spawnProbability;
    cardBagSpawnProbability = Kind(propTypePickUp::cardBag).spawnProbability;
    Restart();
}

const PickupType& SpawnUpgradeManager::Kind(propTypePickUp kind) const {
    return kinds[static_cast<size_t>(engine::EnumInt(kind))];
}

PickupType& SpawnUpgradeManager::Kind(propTypePickUp kind) {
    return kinds[static_cast<size_t>(engine::EnumInt(kind))];
}

// Writes the live and the base weight together; with the live one alone, the next CheckSpawnRates
// would overwrite it. Kinds in the default branch have no base copy, so their live weight is all
// there is.
void SpawnUpgradeManager::SetBaseWeight(propTypePickUp kind, int weight) {
    Kind(kind).spawnProbability = weight;
    switch (kind) {
        case propTypePickUp::flypackPickup:
            flypackSpawnProbability = weight;
            break;
        case propTypePickUp::superShoes:
            superShoesSpawnProbability = weight;
            break;
        case propTypePickUp::magnetBooster:
            coinMagnetSpawnProbability = weight;
            break;
        case propTypePickUp::doubleCoin:
            doubleCoinSpawnProbability = weight;
            break;
        case propTypePickUp::doubleScoreMultiplier:
            doubleScoreSpawnProbability = weight;
            break;
        case propTypePickUp::cardBag:
            cardBagSpawnProbability = weight;
            break;
        default:
            break;
    }
}

void SpawnUpgradeManager::Restart() {
    const float meter = MeterLength();
    // At 8 units per meter the spacing is 2400 and the first draw needs a z beyond 2000.
    spawnSpacing = meter * 300;
    spawnZ = meter * 250;  // no random pickup in the first 250 meters
    // lowest() is the most negative float, whereas min() is a tiny positive one. It lets each kind
    // pass its own distance test at the start.
    for (PickupType& k : kinds)
        k.spawnZ = std::numeric_limits<float>::lowest();
    // A spawn point without a card bag zeroes the card bag's weight for the rest of the run;
    // each run starts from the table's weight again.
    Kind(propTypePickUp::cardBag).spawnProbability = cardBagSpawnProbability;
}

void SpawnUpgradeManager::CheckRate(PickupType& kind, int baseWeight, bool allowed, int trait) {
    // The run character's trait raises the weight whenever the kind may appear, not only
    // after a section that forbade it.
    kind.spawnProbability = allowed ? baseWeight + trait : 0;
}

// Starts from the base weights each time, so a trait's bonus does not pile up from one spawn point
// to the next. Gems, mystery boxes and card bags are not touched.
void SpawnUpgradeManager::CheckSpawnRates() {
    Game* g = Game::Instance();
    // Turns a fractional trait value into whole weight points, cutting off the rest: 0.25 adds 25.
    // No Game or another trait adds 0.
    auto trait = [g](TraitType t) {
        if (g == nullptr || !g->RunTraitIs(t)) return 0;
        return static_cast<int>(g->selectRunCharacterTriatSkill->characterTraitSkill.traitValue *
                                100);
    };
    CheckRate(Kind(propTypePickUp::flypackPickup), flypackSpawnProbability,
              Allowed(RunHooks::allowFlypack), trait(TraitType::FlyProbilityAdd));
    CheckRate(Kind(propTypePickUp::superShoes), superShoesSpawnProbability,
              Allowed(RunHooks::allowSuperShoes), trait(TraitType::SuperShoeProbilityAdd));
    CheckRate(Kind(propTypePickUp::magnetBooster), coinMagnetSpawnProbability,
              Allowed(RunHooks::allowCoinMagnet), trait(TraitType::MagnetProbilityAdd));
    CheckRate(Kind(propTypePickUp::doubleScoreMultiplier), doubleScoreSpawnProbability, true,
              trait(TraitType::DoubleScoreProbilityAdd));
    CheckRate(Kind(propTypePickUp::doubleCoin), doubleCoinSpawnProbability, true,
              trait(TraitType::DoubleCoinProbilityAdd));
}

propTypePickUp SpawnUpgradeManager::PerformSelection(const SpawnUpgrade& spawn,
                                                     std::vector<engine::GameObject*>& objects) {
    CheckSpawnRates();
    if (!spawn.IsHaveCardBag) Kind(propTypePickUp::cardBag).spawnProbability = 0;
    const float z = spawn.z;
    propTypePickUp chosen = propTypePickUp::None;
    // The shared limit for all kinds. After a draw at 5000 with a spacing of 2400, the next needs
    // a z above 7400.
    if (z > spawnZ) {
        int total = 0;
        std::vector<propTypePickUp>& candidates = candidates_;  // reused: no allocation a laying
        candidates.clear();
        for (propTypePickUp k : pickups) {
            if (Kind(k).spawnZ < z) {
                candidates.push_back(k);
                // Negative weights count as 0 both here and in the walk below. The two must agree,
                // or the running sum would not end at `total`.
                total += std::max(Kind(k).spawnProbability, 0);
            }
        }
        // A draw over [0, total): each kind wins as many of the draws as it weighs, so a kind
        // of weight 0 (forbidden by its section) is never chosen, and with no weight at all
        // nothing is, and the spacing stays where it was.
        if (total > 0) {
            int r = randomGen ? randomGen(total) : TrackRandom::Range(0, total);
            if (r < 0 || r >= total) {
                GlobalInit::LogError("SpawnUpgradeManager: a draw of " + std::to_string(r) +
                                     " lies outside 0.." + std::to_string(total - 1));
                r = std::clamp(r, 0, total - 1);
            }
            // With weights 30, 0 and 20 the total is 50: draws 0 to 29 take the first kind and 30
            // to 49 the third. A draw of 30 passes the second because its sum is still 30.
            int sum = 0;
            for (propTypePickUp k : candidates) {
                sum += std::max(Kind(k).spawnProbability, 0);
                if (r < sum) {
                    chosen = k;
                    break;
                }
            }
            // Since r is below `total`, the walk has found a kind by now, so `chosen` is not None.
            Kind(chosen).spawnZ = z + Kind(chosen).spawnDistanceMin;
            spawnZ = z + spawnSpacing;
        }
    }
    // The overrides apply even where no draw took place, and OnlyType comes last so that it wins
    // over the card bag. They leave the distance limits as the draw set them.
    if (spawn.IsHaveCardBag) chosen = propTypePickUp::cardBag;
    if (spawn.OnlyType != propTypePickUp::None) chosen = spawn.OnlyType;
    // Asked after the overrides, so a forced jet pack is reported and one that was replaced is
    // not.
    if (chosen == propTypePickUp::flypackPickup && RunHooks::flypackSpawnedAt)
        RunHooks::flypackSpawnedAt(z);
    for (propTypePickUp k : pickups) {
        engine::GameObject* candidate = spawn.candidates[static_cast<size_t>(engine::EnumInt(k))];
        // A spawn point need not hold an object for each kind. If the chosen one is absent nothing
        // is listed, yet the kind is still returned.
        if (candidate == nullptr) continue;
        if (k == chosen) {
            // The winner is only handed to the caller through `objects`, not activated here. One
            // that the hook refuses is neither listed nor hidden.
            if (!RunHooks::isTrackObject || RunHooks::isTrackObject(candidate))
                objects.push_back(candidate);
        } else {
            candidate->SetActive(false);
        }
    }
    return chosen;
}

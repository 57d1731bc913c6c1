// A power-up spawn point on a track piece. Its children named after the pickup kinds
// ("doubleScoreMultiplier", "flypackPickup", "superShoes", "magnetBooster", "mysteryBox", "gem",
// "cardBag", "doubleCoin") are the candidates, each a track object of its own (usually a pool
// placeholder that fetches the pickup). When the piece activates the spawn point, the spawn
// manager chooses at most one candidate; that one is activated, the others are switched off.
// Recycling the piece deactivates the chosen one (a pooled pickup goes back to its pool) and
// switches the candidates on again for the next laying.
//
// The piece activates its spawn points after its other objects, in z order; the candidates are
// not objects of the piece: only their spawn point drives them.
#pragma once

#include <vector>

#include "engine/Object.h"
#include "engine/Reflect.h"
#include "run/SpawnUpgradeManager.h"
#include "run/track/TrackObject.h"

class SpawnUpgradePoint : public BaseO {
public:
    void Awake() override;
    void OnActivate() override;
    void OnDeactivate() override;

    // The kind shown since the last activation (None for none).
    propTypePickUp Shown() const { return shown_; }
    engine::GameObject* Candidate(propTypePickUp kind) const;

    static void Reflect(engine::FieldList<SpawnUpgradePoint>& f) {
        f("OnlyType", &SpawnUpgradePoint::OnlyType)("IsHaveCardBag",
                                                    &SpawnUpgradePoint::IsHaveCardBag);
    }

    propTypePickUp OnlyType = propTypePickUp::None;
    bool IsHaveCardBag = false;

private:
    void FindCandidates();

    std::array<engine::Ref<engine::GameObject>, 9> candidates_{};
    std::vector<engine::GameObject*> chosen_;  // capacity kept: laying again allocates nothing
    std::vector<engine::Ref<TrackObject>> active_;
    propTypePickUp shown_ = propTypePickUp::None;
    bool found_ = false;
};

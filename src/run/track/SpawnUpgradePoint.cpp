/*
 * Looks up a spawn point's candidate children once, hands them to the spawn manager on each
 * activation and activates the track objects on what it chose. Activation first undoes the
 * previous choice, so `active_` and `shown_` describe only the latest laying.
 */
#include "run/track/SpawnUpgradePoint.h"

#include "engine/Enum.h"
#include "engine/GameObject.h"

void SpawnUpgradePoint::Awake() {
    BaseO::Awake();
    FindCandidates();
    chosen_.reserve(candidates_.size());
    active_.reserve(candidates_.size());
}

void SpawnUpgradePoint::FindCandidates() {
    // Awake and OnActivate both call this, so whichever runs first does the search and the other
    // returns here.
    if (found_) return;
    found_ = true;
    for (const auto& e : engine::EnumValues<propTypePickUp>()) {
        if (e.value == propTypePickUp::None) continue;
        // A kind without a child of its name leaves its slot empty, which OnActivate passes on as
        // null.
        if (engine::Transform* t = transform().Find(e.name))
            candidates_[static_cast<size_t>(engine::EnumInt(e.value))] =
                engine::Ref<engine::GameObject>(&t->gameObject());
    }
}

engine::GameObject* SpawnUpgradePoint::Candidate(propTypePickUp kind) const {
    return candidates_[static_cast<size_t>(engine::EnumInt(kind))].Get();
}

void SpawnUpgradePoint::OnActivate() {
    FindCandidates();
    OnDeactivate();  // laid again without a recycle in between: start clean
    SpawnUpgrade spawn;
    for (size_t i = 0; i < candidates_.size(); ++i) {
        engine::GameObject* c = candidates_[i].Get();
        if (c != nullptr) c->SetActive(true);  // the last laying switched the others off
        spawn.candidates[i] = c;
    }
    spawn.OnlyType = OnlyType;
    spawn.IsHaveCardBag = IsHaveCardBag;
    spawn.z = transform().position().z;
    chosen_.clear();
    shown_ = SpawnUpgradeManager::Instance().PerformSelection(spawn, chosen_);
    for (engine::GameObject* o : chosen_) {
        if (TrackObject* t = o->GetComponent<TrackObject>()) {
            active_.emplace_back(t);
            t->Activate();
        }
    }
    // A chosen object without a TrackObject was never activated, so it does not count as shown.
    if (active_.empty()) shown_ = propTypePickUp::None;
}

void SpawnUpgradePoint::OnDeactivate() {
    for (auto& ref : active_)
        if (TrackObject* t = ref.Get()) t->Deactivate();
    active_.clear();
    shown_ = propTypePickUp::None;
}

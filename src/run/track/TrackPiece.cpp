/*
 * Builds a piece once and then lets it be reused: it makes the parts, collects the track objects
 * and obstacles among its children, and later switches, hides and moves them. Prepare has to make
 * the parts before it searches the tree, or their objects would be absent from both lists. Hiding
 * and restoring obstacles share one record list, which keeps each original position until the
 * restore.
 */
#include "run/track/TrackPiece.h"

#include <algorithm>

#include "core/GlobalInit.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/Template.h"
#include "run/track/SpawnUpgradePoint.h"
#include "run/track/Track.h"
#include "run/track/TrackObject.h"
#include "run/track/TrackObstacle.h"
#include "run/track/TrackPieceController.h"

namespace {
constexpr float kHiddenY = -20000;
constexpr int kKeepLayer = 16;  // objects of this layer are never hidden as obstacles

// Whether a spawn point above the object (not on it) drives it.
bool UnderSpawnPoint(const TrackObject& o) {
    // The walk starts at the parent, so a spawn point on the object itself does not count and that
    // object stays in the piece's list.
    for (const engine::Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
        if (t->gameObject().GetComponent<SpawnUpgradePoint>() != nullptr) return true;
    return false;
}
}  // namespace

void TrackPiece::Reflect(engine::FieldList<TrackPiece>& f) {
    f("subscene", &TrackPiece::subscene)("curRemoteConfigType", &TrackPiece::curRemoteConfigType)(
        "curRemote_Subscene_ConfigType", &TrackPiece::curRemote_Subscene_ConfigType)(
        "trackPieceType", &TrackPiece::trackPieceType)("zSize", &TrackPiece::zSize)(
        "probability", &TrackPiece::probability)("zMinimum", &TrackPiece::zMinimum)(
        "zMaximumActive", &TrackPiece::zMaximumActive)("zMaximum", &TrackPiece::zMaximum)(
        "CheckPoints", &TrackPiece::CheckPoints)("objects", &TrackPiece::objects)(
        "trackUpdateFuncScript", &TrackPiece::trackUpdateFuncScript)(
        "trackAllColliders", &TrackPiece::trackAllColliders)(
        "trackAllParticles", &TrackPiece::trackAllParticles)("parts", &TrackPiece::parts)(
        "cityOnce", &TrackPiece::cityOnce)("enterSpace", &TrackPiece::enterSpace)(
        "bossHighLife", &TrackPiece::bossHighLife)("bossLowLife", &TrackPiece::bossLowLife);
}

void TrackPiece::Awake() {
    Prepare();
    if (Track* track = gameObject().GetComponentInParent<Track>()) track->AddToChunks(this);
    UpdateTrackFuncState(false);
}

void TrackPiece::Prepare() {
    // This and the sort run on each call, even once the parts are made. Without an active maximum
    // the upper limit becomes the largest float, and both checkpoint searches below need ascending
    // Z.
    if (!zMaximumActive) zMaximum = std::numeric_limits<float>::max();
    std::stable_sort(CheckPoints.begin(), CheckPoints.end(),
                     [](const TrackCheckPoint& a, const TrackCheckPoint& b) { return a.Z < b.Z; });
    if (prepared_) return;
    prepared_ = true;
    for (const TrackPiecePart& part : parts) {
        engine::GameObject* made = engine::Instantiate(part.prefab, &transform());
        if (made == nullptr) {
            GlobalInit::LogError("TrackPiece " + gameObject().name() + ": part template '" +
                                 part.prefab + "' is missing");
            continue;
        }
        made->transform().SetLocalPosition(part.position);
        made->transform().SetLocalScale(part.scale);
    }
    // A list that is already filled is kept as it is, order included; only an empty one is
    // gathered from the children.
    if (objects.empty()) {
        // The track objects in tree order, which is the order of activation.
        std::vector<TrackObject*> found;
        gameObject().GetComponentsInChildren<TrackObject>(found, true);
        // A spawn point's candidates are driven by their spawn point, not by the piece; the
        // spawn points come last, nearest first, so they choose after the piece's other objects.
        std::vector<TrackObject*> spawns;
        for (TrackObject* o : found) {
            if (UnderSpawnPoint(*o)) continue;
            if (o->GetComponent<SpawnUpgradePoint>() != nullptr)
                spawns.push_back(o);
            else
                objects.emplace_back(o);
        }
        // Spawn points at world z 30, 10 and 20 are appended as 10, 20, 30; equal z keeps the tree
        // order.
        std::stable_sort(spawns.begin(), spawns.end(), [](TrackObject* a, TrackObject* b) {
            return a->transform().position().z < b->transform().position().z;
        });
        for (TrackObject* o : spawns)
            objects.emplace_back(o);
    }
    obstacles_.clear();
    gameObject().GetComponentsInChildren<TrackObstacle>(obstacles_, true);
    hiddenObstacles_.reserve(obstacles_.size());
}

float TrackPiece::Z() const {
    return transform().position().z;
}

void TrackPiece::Hide() {
    engine::Vector3 p = transform().position();
    p.y = kHiddenY;
    transform().SetPosition(p);
}

void TrackPiece::PlaceAt(float z) {
    // Sets x and y to 0 as well, which brings a hidden piece back up from kHiddenY.
    transform().SetPosition({0, 0, z});
}

void TrackPiece::Deactivate() {
    activeObstacleCheck = false;
    for (auto& ref : objects)
        if (TrackObject* o = ref.Get()) o->Deactivate();
    UpdateTrackFuncState(false);
}

// Colliders and scripts are switched only on objects active in the hierarchy; on others they keep
// their former state. Particles are played under the same condition but stopped without it.
void TrackPiece::UpdateTrackFuncState(bool enable) {
    for (auto& ref : trackAllColliders)
        if (engine::Collider* c = ref.Get(); c != nullptr && c->gameObject().activeInHierarchy())
            c->SetEnabled(enable);
    for (auto& ref : trackUpdateFuncScript)
        if (engine::Component* c = ref.Get(); c != nullptr && c->gameObject().activeInHierarchy())
            c->SetEnabled(enable);
    if (enable) {
        for (auto& ref : trackAllParticles)
            if (engine::ParticleSystem* ps = ref.Get();
                ps != nullptr && ps->gameObject().activeInHierarchy())
                ps->Play();
        return;
    }
    // Once the boss phase has begun its effects on the pieces keep running.
    if (TrackServices::bossStarted && TrackServices::bossStarted()) return;
    for (auto& ref : trackAllParticles)
        if (engine::ParticleSystem* ps = ref.Get()) ps->Stop();
}

void TrackPiece::DeactivateObstacles(float maxZ, bool isBoomFly) {
    for (TrackObstacle* o : obstacles_) {
        engine::GameObject& go = o->gameObject();
        if (go.layer() == kKeepLayer) continue;
        if (isBoomFly && o->transitionPickup) continue;
        // The near edge alone decides: an obstacle from 98 to 102 is hidden for maxZ 100, while
        // one that begins exactly at 100 stays.
        if (o->NearZ() >= maxZ) continue;
        engine::Transform& t = go.transform();
        const bool recorded = std::any_of(hiddenObstacles_.begin(), hiddenObstacles_.end(),
                                          [&](const Hidden& h) { return h.object.Get() == &go; });
        // A second record would hold kHiddenY as the original height, and the restore, which
        // applies records in order, would leave the obstacle out of sight.
        if (recorded) continue;
        hiddenObstacles_.push_back({engine::Ref<engine::GameObject>(&go), t.localPosition()});
        engine::Vector3 p = t.localPosition();
        p.y = kHiddenY;
        t.SetLocalPosition(p);
    }
}

void TrackPiece::RestoreHiddenObstacles() {
    for (const Hidden& h : hiddenObstacles_)
        if (engine::GameObject* go = h.object.Get())
            go->transform().SetLocalPosition(h.localPosition);
    hiddenObstacles_.clear();
}

// Searches from the back in piece-local z: with checkpoints at 0, 15 and 30, z 20 gives 15. Index
// 0 is left out of the loop because it is the fallback, so z -5 gives 0. Without checkpoints the
// result is 0.
float TrackPiece::GetLastCheckPoint(float z) const {
    if (CheckPoints.empty()) return 0;
    for (size_t i = CheckPoints.size() - 1; i >= 1; --i)
        if (CheckPoints[i].Z <= z) return CheckPoints[i].Z;
    return CheckPoints.front().Z;
}

// Takes world z, unlike GetLastCheckPoint, and adds the piece's start to each checkpoint: with the
// piece at 100 and checkpoints at 0, 15 and 30, z 110 gives 115. On false, `out` is left
// untouched.
bool TrackPiece::GetNextCheckPoint(float z, TrackCheckPoint& out) const {
    const float base = Z();
    for (const TrackCheckPoint& c : CheckPoints)
        if (c.Z + base >= z) {
            out = {c.y, c.Z + base};
            return true;
        }
    return false;
}

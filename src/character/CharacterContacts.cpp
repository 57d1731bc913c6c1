// The runner's contacts: what every collider its trigger capsule enters or leaves means (zones,
// pickups, sections, stumbles, fatal hits, obstacle markers), and the stumble and fire timers.
#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "core/IPickup.h"
#include "core/ITouchByCharacter.h"
#include "core/Layers.h"
#include "engine/AudioSource.h"
#include "engine/CharacterController.h"
#include "engine/Collider.h"
#include "engine/Time.h"
#include "profile/LocalDB.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/RunHooks.h"
#include "run/SpeedChangeConfig.h"

namespace {

// The first component of type T (a class or an interface) on the object or below it.
template <class T>
T* FindInChildren(engine::GameObject& go) {
    // Depth first: the object's own components come before those of its children, and a component
    // already being destroyed is passed over. The dynamic_cast also finds interfaces that are not
    // components themselves. Null when nothing matches.
    for (const auto& c : go.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && !c->IsDestroying()) return t;
    for (engine::Transform* child : go.transform().children())
        if (T* t = FindInChildren<T>(child->gameObject())) return t;
    return nullptr;
}

bool Tutorial() {
    // With no hook installed the run counts as not being the tutorial.
    return RunHooks::isRunningOnTutorialTrack && RunHooks::isRunningOnTutorialTrack();
}

bool FlypackMode() {
    Game* game = Game::Instance();
    return game != nullptr && game->IsInFlypackMode();
}

}  // namespace

// ---------------------------------------------------------------- classification

ContactRule ClassifyContact(const ContactFacts& f, int defaultLayer, int keepOnHelmetLayer) {
    // The first match wins, so the order is the rule. The zone tags come before the stopColliding
    // test, so that zones are still tracked while other contacts are being ignored.
    if (f.tag == "Underpass") return ContactRule::Underpass;
    if (f.tag == "Vantor") return ContactRule::Vantor;
    // While flying, a one-way zone is not entered as a zone; the contact goes on through the rules
    // below like one without a special tag.
    if (f.tag == "OneWay" && !f.flypackMode) return ContactRule::OneWay;
    if (f.tag == "Speedup") return ContactRule::Speedup;
    if (f.stopColliding || f.layer == keepOnHelmetLayer) return ContactRule::Ignored;
    if (f.hasPickup) return ContactRule::Pickup;
    if (f.hasCurvedRunway) return ContactRule::CurvedRunway;
    if (f.hasSpeedChange) return ContactRule::SpeedChange;
    if (f.hasTouchable) return ContactRule::Touchable;
    // Obstacles live outside the default layer. On the default layer what is left is either a
    // trigger, which may carry an obstacle marker, or a solid that has no effect.
    if (f.layer != defaultLayer) {
        if (f.collisionsOff) return ContactRule::Ignored;
        // Triggers here are told apart by object name and not by tag; a trigger that is neither
        // bush nor water is an ordinary stumble.
        if (f.isTrigger) {
            if (f.name == "bush") return ContactRule::BushStumble;
            if (f.name == "water") return ContactRule::Water;
            return ContactRule::SoftStumble;
        }
        // While flying, the side bounds and fire lose their special meaning and are graded as
        // plain obstacles.
        if (!f.flypackMode) {
            if (f.tag == "HitLeftBoundSide") return ContactRule::LeftBound;
            if (f.tag == "HitRightBoundSide") return ContactRule::RightBound;
            if (f.tag == "HitByFire") return ContactRule::Fire;
        }
        return ContactRule::Obstacle;
    }
    return f.isTrigger ? ContactRule::DefaultTrigger : ContactRule::DefaultSolid;
}

// Pure grading: it only fills in what should happen, and ObstacleHit carries it out. It tries
// side, then corner, then front. A Middle depth is always a side hit, so the corner and front
// branches only ever see Before or After.
HitOutcome GradeObstacleHit(const HitGrade& g) {
    HitOutcome out;
    const bool side =
        g.z == ImpactZ::Middle || (g.z == ImpactZ::Before && g.capsuleAtFront && g.heading);
    if (side) {
        // Into the obstacle's side: back to the lane it came from.
        out.kind = HitOutcome::Kind::Side;
        // Back the way it came: a runner moving +1 is sent -1. A runner that was not changing
        // lanes gets 0, which ObstacleHit takes as no bounce.
        out.bounce = -g.trackMovement;
        if (g.x == ImpactX::Right) out.stumbleH = StumbleHorizontalHit::Right;
        if (g.x == ImpactX::Left) out.stumbleH = StumbleHorizontalHit::Left;
        return out;
    }
    // A corner needs both a hit near the obstacle's edge and a lane change in progress; a runner
    // going straight that clips an edge is graded as a front hit.
    if (g.x != ImpactX::Middle && g.trackMovement != 0) {
        out.kind = HitOutcome::Kind::Corner;
        // Here the capsule had not yet reached the front face, since otherwise this would have
        // been a side hit: the runner cut into the corner from ahead. A moving train is then
        // fatal, a bounce-only obstacle costs a low stumble, and anything else forces the runner
        // back.
        if (g.z == ImpactZ::Before && g.heading) {
            if (g.movingTrain) {
                out.trainSequence = true;
                out.fatal = true;
            } else if (g.bounceOnly) {
                out.lowStumble = true;
            } else {
                out.bounce = -g.trackMovement;
                out.forceBounce = true;
            }
        } else if (g.bounceOnly) {
            out.bounce = -g.trackMovement;
            out.forceBounce = true;
        }
        out.stumbleH = g.x == ImpactX::Right ? StumbleHorizontalHit::RightCorner
                                             : StumbleHorizontalHit::LeftCorner;
        return out;
    }
    out.kind = HitOutcome::Kind::Front;
    // Past the obstacle's depth a front hit has no consequence: no stumble, no bounce, not fatal.
    if (g.z != ImpactZ::Before) return out;
    if (g.y == ImpactY::Lower) {
        // Only the runner's lower third: a hop, and the run goes on.
        out.hop = true;
        out.stumbleH = StumbleHorizontalHit::Center;
        out.stumbleV = StumbleVerticalHit::Lower;
        return out;
    }
    // A moving train gets its own sequence in place of a stumble; any other obstacle reports a
    // stumble at the height of the hit. Both are fatal, as only the lower third was let off above.
    if (g.movingTrain) {
        out.trainSequence = true;
    } else {
        out.stumbleH = StumbleHorizontalHit::Center;
        out.stumbleV =
            g.y == ImpactY::Middle ? StumbleVerticalHit::Middle : StumbleVerticalHit::Upper;
    }
    out.fatal = true;
    return out;
}

ObstacleType Character::ObstacleTypeByTag(const std::string& tag) {
    // None means that the tag is no obstacle marker; the enter handler relies on this to leave its
    // remembered marker alone.
    if (tag == "JumpTrain") return ObstacleType::JumpTrain;
    if (tag == "RollBarrier") return ObstacleType::RollBarrier;
    if (tag == "JumpBarrier") return ObstacleType::JumpBarrier;
    if (tag == "JumpHighBarrier") return ObstacleType::JumpHighBarrier;
    return ObstacleType::None;
}

// An unknown tag gives None, and NotifyCriticalHit still raises its event with that kind.
CriticalHitType Character::CriticalHitTypeByTag(const std::string& tag) {
    if (tag == "HitTrain" || tag == "HitSmallCar") return CriticalHitType::Train;
    if (tag == "HitBarrier") return CriticalHitType::Barrier;
    if (tag == "HitMovingTrain" || tag == "HitMovingSmallCar") return CriticalHitType::MovingTrain;
    if (tag == "FallIntoWater") return CriticalHitType::FallIntoWater;
    // The great wall is its own kind (a fall into water would spare the camera shake).
    if (tag == "HitGreatWall") return CriticalHitType::HitGreatWall;
    return CriticalHitType::None;
}

// ---------------------------------------------------------------- impact grading

ImpactX Character::GradeImpactX(const engine::Bounds& runner, const engine::Bounds& obstacle,
                                float trackWidth) {
    // The hit point is the middle of the overlap in x, measured from the obstacle's left edge.
    // With an obstacle from 0 to 20 and a runner from 12 to 18 it is 15. A track width of 20 gives
    // an edge band of 6.6, and 15 lies above 20 - 6.6 = 13.4, so the hit is Right.
    const double lo = std::max(runner.min().x, obstacle.min().x);
    const double hi = std::min(runner.max().x, obstacle.max().x);
    const double m = (lo + hi) / 2 - obstacle.min().x;
    const double w = static_cast<double>(trackWidth) * 0.33;
    // Right is tested first, so on an obstacle narrower than two bands, where the bands overlap,
    // Right wins. With a width of 10 and a band of 6.6 everything above 3.4 is Right, the rest is
    // Left and nothing is Middle.
    if (m > static_cast<double>(obstacle.size().x) - w) return ImpactX::Right;
    if (m < w) return ImpactX::Left;
    return ImpactX::Middle;
}

ImpactY Character::GradeImpactY(const engine::Bounds& runner, const engine::Bounds& obstacle) {
    const float lo = std::max(runner.min().y, obstacle.min().y);
    const float hi = std::min(runner.max().y, obstacle.max().y);
    const float height = runner.size().y;
    // The middle of the overlap as a share of the runner's height, not the obstacle's. A runner
    // from 0 to 10 against a barrier from 0 to 4 gives 2 / 10 = 0.2, so Lower; an obstacle
    // covering the whole runner gives 0.5, so Middle. A runner without height also counts as 0.5,
    // which avoids dividing by zero.
    const float f = height > 0 ? ((lo + hi) / 2 - runner.min().y) / height : 0.5f;
    if (f < 0.33f) return ImpactY::Lower;
    if (f < 0.66f) return ImpactY::Middle;
    return ImpactY::Upper;
}

ImpactZ Character::GradeImpactZ(float runnerZ, const engine::Bounds& obstacle,
                                float cornerTolerance) {
    const float lo = obstacle.min().z, hi = obstacle.max().z;
    const float d = hi - lo;
    // An obstacle up to 30 deep is split at its middle: from 100 to 110, anything beyond 105 is
    // After. A deeper one uses the corner tolerance at its back end, as the front does at any
    // depth.
    const float tolerance = d <= 30 ? d / 2 : cornerTolerance;
    // After is tested before Before, so where the two bands overlap on a thin obstacle, its back
    // half stays After.
    if (runnerZ > hi - tolerance) return ImpactZ::After;
    if (runnerZ < lo + cornerTolerance) return ImpactZ::Before;
    return ImpactZ::Middle;
}

engine::Bounds Character::RunnerBounds() const {
    // The trigger collider is preferred, then the controller. With neither, the box has no size
    // and sits at the runner's position, and GradeImpactY then answers Middle.
    if (characterCollider != nullptr) return characterCollider->bounds();
    if (characterController != nullptr) return characterController->bounds();
    return {transform().position(), {}};
}

ImpactX Character::GetImpactX(const engine::Bounds& obstacle) const {
    return GradeImpactX(RunnerBounds(), obstacle, ColliderTrackWidth);
}

ImpactY Character::GetImpactY(const engine::Bounds& obstacle) const {
    return GradeImpactY(RunnerBounds(), obstacle);
}

ImpactZ Character::GetImpactZ(const engine::Bounds& obstacle) const {
    // Grades where the runner is now; ObstacleHit calls GradeImpactZ itself with the position of
    // the last contact pass.
    return GradeImpactZ(transform().position().z, obstacle, stumbleCornerTolerance);
}

// ---------------------------------------------------------------- zones

void Character::ZoneEntered(ZoneSet& set, engine::Collider& c, bool& flag) {
    const engine::Ref<engine::Collider> ref(&c);
    // A collider is kept at most once, so that one ZoneLeft clears it even after repeated enters.
    // The flag must always follow the set.
    if (std::find(set.begin(), set.end(), ref) == set.end()) set.push_back(ref);
    flag = !set.empty();
}

bool Character::ZoneLeft(ZoneSet& set, engine::Collider& c, bool& flag) {
    auto it = std::find(set.begin(), set.end(), engine::Ref<engine::Collider>(&c));
    // False for a collider that was never recorded, such as a one-way zone entered while flying;
    // the caller can then skip its follow-up.
    if (it == set.end()) return false;
    set.erase(it);
    flag = !set.empty();
    return true;
}

void Character::PruneZones() {
    // A zone whose collider is destroyed or switched off no longer counts as entered; without this
    // its flag could stay on with nothing left to leave.
    auto gone = [](const engine::Ref<engine::Collider>& r) {
        const engine::Collider* c = r.Get();
        return c == nullptr || c->IsDestroying() || !c->isActiveAndEnabled();
    };
    auto prune = [&](ZoneSet& set, bool& flag) {
        const size_t before = set.size();
        std::erase_if(set, gone);
        flag = !set.empty();
        return set.size() != before;
    };
    prune(underpassColliders, isInsideUnderpass);
    prune(vantorColliders, isInsideVantor);
    prune(speedupColliders, isInspeedup);
    // Only the one-way zones have state derived from the set, so they alone need an update, and
    // only when an entry really went.
    if (prune(onewayColliders, isInOneway)) UpdateOneway();
}

void Character::UpdateOneway() {
    // The lane and the mine flag follow the zone entered last that is still entered, so leaving
    // an inner zone of two nested ones keeps the runner in the outer one.
    Game* game = Game::Instance();
    if (onewayColliders.empty()) {
        if (game != nullptr) game->mineOneWay = false;
        return;
    }
    // If the last collider is already gone, the lane and the mine flag keep their values until
    // PruneZones drops the entry and calls this again.
    engine::Collider* zone = onewayColliders.back().Get();
    if (zone == nullptr) return;
    // Lanes are 20 wide: a centre at x = -20 gives 0, 0 gives 1 and 20 gives 2. floor matters left
    // of zero: -5 gives lane 0, where cutting off the fraction would give 1.
    onewayId = static_cast<int>(std::floor(zone->bounds().center.x / 20)) + 1;
    if (game != nullptr) game->mineOneWay = zone->gameObject().name() == "mineOneway";
}

void Character::ResetOneway() {
    onewayColliders.clear();
    isInOneway = false;
}

void Character::ForceLeaveVantor() {
    vantorColliders.clear();
    isInsideVantor = false;
}

// ---------------------------------------------------------------- the handlers

void Character::OnCharacterColliderEnter(engine::Collider& collider) {
    if (!InGame()) return;
    Game* game = Game::Instance();
    engine::GameObject& go = collider.gameObject();
    const Layers& layers = Layers::Instance();
    ContactFacts f;
    f.tag = go.tag();
    f.name = go.name();
    f.layer = go.layer();
    f.isTrigger = collider.isTrigger;
    f.flypackMode = FlypackMode();
    f.stopColliding = stopColliding;
    f.collisionsOff = !detectCollisions;
    // Component look-ups only where the rules reach them.
    const ContactRule early = ClassifyContact(f, layers.Default, layers.KeepOnHelmet);
    IPickup* pickup = nullptr;
    ITouchByCharacter* touchable = nullptr;
    if (early != ContactRule::Underpass && early != ContactRule::Vantor &&
        early != ContactRule::OneWay && early != ContactRule::Speedup &&
        early != ContactRule::Ignored) {
        pickup = FindInChildren<IPickup>(go);
        f.hasPickup = pickup != nullptr;
        f.hasCurvedRunway =
            CharacterHooks::isCurvedRunway && CharacterHooks::isCurvedRunway(collider);
        f.hasSpeedChange = go.GetComponent<SpeedChangeConfig>() != nullptr;
        touchable = FindInChildren<ITouchByCharacter>(go);
        f.hasTouchable = touchable != nullptr;
    }
    const std::string& name = go.name();
    // Second pass, now with the component facts. The pointers found above are used only in the
    // cases whose fact was set from them, so they are not null there.
    switch (ClassifyContact(f, layers.Default, layers.KeepOnHelmet)) {
        case ContactRule::Underpass:
            ZoneEntered(underpassColliders, collider, isInsideUnderpass);
            return;
        case ContactRule::Vantor:
            ZoneEntered(vantorColliders, collider, isInsideVantor);
            vantorMaxY_ = collider.bounds().max().y - 3;
            return;
        case ContactRule::OneWay:
            ZoneEntered(onewayColliders, collider, isInOneway);
            // The zone entered last is the one the runner is in (see UpdateOneway).
            if (auto it = std::find(onewayColliders.begin(), onewayColliders.end(),
                                    engine::Ref<engine::Collider>(&collider));
                it != onewayColliders.end())
                std::rotate(it, it + 1, onewayColliders.end());
            // Runs after the reordering, because it reads the last entry. Entering A again in the
            // order A, B, C makes it B, C, A, and A's lane counts.
            UpdateOneway();
            if (game != nullptr) game->curNoSwipeDir = SwipeDir::None;
            return;
        case ContactRule::Speedup:
            ZoneEntered(speedupColliders, collider, isInspeedup);
            if (CharacterHooks::startSpeedUp) CharacterHooks::startSpeedUp();
            return;
        case ContactRule::Ignored:
            return;
        case ContactRule::Pickup:
            NotifyPickup(*pickup);
            return;
        case ContactRule::CurvedRunway:
            if (CharacterHooks::startCurvedRunway) CharacterHooks::startCurvedRunway(collider);
            return;
        case ContactRule::SpeedChange:
            EnterSpeedChange(collider, *go.GetComponent<SpeedChangeConfig>());
            return;
        case ContactRule::Touchable:
            touchable->BeTouched();
            return;
        case ContactRule::BushStumble:
            HandleStumble(StumbleType::Bush, StumbleHorizontalHit::Center,
                          StumbleVerticalHit::Lower, name);
            return;
        case ContactRule::Water:
            // On the raft (or carried to a checkpoint) the runner floats over the water.
            if (immuneToCriticalHit) return;
            // Must be set before NotifyCriticalHit, which derives the kind of hit from this tag;
            // the same goes for the obstacle case.
            lastHitTag = go.tag();
            FallIntoWater();
            NotifyCriticalHit();
            return;
        case ContactRule::SoftStumble:
            HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center,
                          StumbleVerticalHit::Middle, name);
            return;
        case ContactRule::LeftBound:
            lastHitTag = go.tag();
            // +1 leads towards larger x, so the left bound pushes the runner right and the right
            // bound pushes it left.
            ChangeTrack(+1, 0.2f, true, false);
            return;
        case ContactRule::RightBound:
            lastHitTag = go.tag();
            ChangeTrack(-1, 0.2f, true, false);
            return;
        case ContactRule::Fire:
            lastHitTag = go.tag();
            NotifyHitByFire();
            return;
        case ContactRule::Obstacle:
            lastHitTag = go.tag();
            ObstacleHit(collider, collider.bounds());
            return;
        case ContactRule::DefaultTrigger: {
            if (IsGrounded()) IsGroundedFlag.SetValue(true);
            const bool flying = CharacterHooks::flypackActive && CharacterHooks::flypackActive();
            if (name == "JetpakFall" && flying) {
                if (CharacterHooks::flypackEndFly) CharacterHooks::flypackEndFly();
                return;
            }
            const ObstacleType t = ObstacleTypeByTag(go.tag());
            if (t != ObstacleType::None) {
                // The marker is remembered together with the lane; the exit handler reports the
                // obstacle as passed only if both still match. Other triggers leave the memory
                // untouched.
                lastObstacleTriggerType = t;
                lastObstacleTriggerTrackIndex = trackIndex;
            }
            return;
        }
        case ContactRule::DefaultSolid:
            return;
    }
}

void Character::EnterSpeedChange(engine::Collider& collider, SpeedChangeConfig& c) {
    if (LocalDB::soundOn)
        if (auto* audio = collider.GetComponent<engine::AudioSource>()) audio->Play();
    Game* game = Game::Instance();
    if (game == nullptr) return;
    // Recorded before SetSpeedChangeType, which compares the target speed with it to choose the
    // camera.
    game->StartChangeLevelSpeed = game->currentLevelSpeed;
    SetSpeedChangeType(c);
    game->IsStartChangeSpeed = true;
    game->IsEndChangeSpeed = false;
    game->StartChangeTime = Now();
    game->speedConfig = engine::Ref<SpeedChangeConfig>(&c);
    NotifyOnSpeedupEndlessStart(c.targetSpeed > game->currentLevelSpeed);
}

void Character::SetSpeedChangeType(const SpeedChangeConfig& c) {
    CharacterCamera* camera = CharacterCamera::Instance();
    Game* game = Game::Instance();
    if (camera == nullptr || game == nullptr) return;
    // Decides which camera is used: with a starting level speed of 100, a target of 120 is up and
    // 80 is down. An equal target or an added speed of 0 counts as down, and any other change type
    // leaves the camera alone.
    bool up;
    if (c.changeType == SpeedChangeConfig::SpeedChangeType::AddSpeed)
        up = c.addSpeed > 0;
    else if (c.changeType == SpeedChangeConfig::SpeedChangeType::TargetSpeed)
        up = c.targetSpeed > game->StartChangeLevelSpeed;
    else
        return;
    if (up)
        camera->SetSpeedUpEndlessCamera(c.currentCameraConfig);
    else
        camera->SetSpeedDownEndlessCamera(c.currentCameraConfig);
}

void Character::ObstacleHit(engine::Collider& collider, const engine::Bounds& bounds) {
    const engine::GameObject& go = collider.gameObject();
    const std::string& name = go.name();
    const float c = bounds.center.x, r = transform().position().x;
    HitGrade g;
    g.x = GetImpactX(bounds);
    g.y = GetImpactY(bounds);
    // The depth band and the side test take where the runner was at the last contact pass,
    // when it did not touch yet: at run speed the pass that finds the contact may come a frame
    // or two after the first touch, and by then a runner that came in through the front of a
    // thin barrier would be past it (graded After: nothing) or taken for one that came in from
    // the side.
    g.z = GradeImpactZ(zAtLastPass_, bounds, stumbleCornerTolerance);
    g.trackMovement = trackMovement;
    // Whether the lane change leads towards the obstacle's centre: at x = 5 with the centre at 20,
    // movement +1 does and -1 does not. Exactly on the centre line it holds for any movement.
    g.heading = r == c || (r < c && trackMovement == 1) || (r > c && trackMovement == -1);
    // The capsule had already reached the front face at the last pass without touching, so it was
    // beside the obstacle and came in from the side.
    g.capsuleAtFront = capsuleZAtLastPass_ >= bounds.min().z;
    g.bounceOnly = go.layer() == Layers::Instance().HitBounceOnly;
    g.movingTrain = go.CompareTag("HitMovingTrain") || go.CompareTag("HitMovingSmallCar");
    const HitOutcome out = GradeObstacleHit(g);
    // The reactions run in a fixed order: the train event goes out first, so that its listeners
    // hear of it before the critical hit.
    if (out.trainSequence) HitByTrainSequence();
    if (out.lowStumble)
        HandleStumble(StumbleType::Normal, StumbleHorizontalHit::Center, StumbleVerticalHit::Lower,
                      name);
    if (out.fatal && out.kind == HitOutcome::Kind::Corner) NotifyCriticalHit();
    // 0 means no bounce. In the tutorial an ordinary bounce takes the shorter 0.2; a forced one
    // always uses 0.5.
    if (out.bounce != 0) {
        if (out.forceBounce)
            ForceChangeTrack(out.bounce, 0.5f, false, false);
        else
            ChangeTrack(out.bounce, Tutorial() ? 0.2f : 0.5f, false, false);
    }
    if (out.hop) verticalSpeed = CalculateJumpVerticalSpeed(8);
    if (out.stumbleH) HandleStumble(StumbleType::Normal, *out.stumbleH, out.stumbleV, name);
    // Comes after the stumble because NotifyCriticalHit ends it: listeners still get the stumble
    // event with its height, but the runner is no longer stumbling when the critical hit is
    // raised.
    if (out.fatal && out.kind == HitOutcome::Kind::Front) NotifyCriticalHit();
}

void Character::OnCharacterColliderExit(engine::Collider& collider) {
    engine::GameObject& go = collider.gameObject();
    // There is no InGame test here, unlike on entering, so a zone left outside the run is still
    // taken out of its set.
    const std::string& tag = go.tag();
    if (tag == "Underpass") {
        ZoneLeft(underpassColliders, collider, isInsideUnderpass);
        return;
    }
    if (tag == "Vantor") {
        ZoneLeft(vantorColliders, collider, isInsideVantor);
        return;
    }
    if (tag == "Speedup") {
        ZoneLeft(speedupColliders, collider, isInspeedup);
        return;
    }
    if (tag == "OneWay") {
        if (ZoneLeft(onewayColliders, collider, isInOneway)) {
            Game* game = Game::Instance();
            if (game != nullptr) game->curNoSwipeDir = SwipeDir::None;
            UpdateOneway();
        }
        return;
    }
    // During a curved runway, leaving a speed zone does not end the speed change; the exit falls
    // through to the marker tests below.
    const bool curved = CharacterHooks::curvedRunwayActive && CharacterHooks::curvedRunwayActive();
    if (auto* c = go.GetComponent<SpeedChangeConfig>(); c != nullptr && !curved) {
        if (Game* game = Game::Instance()) {
            game->IsStartChangeSpeed = false;
            game->IsEndChangeSpeed = true;
            game->EndChangeLevelSpeed = game->currentSpeed;
            game->EndChangeTime = Now();
            game->speedConfig = engine::Ref<SpeedChangeConfig>(c);
        }
        events.OnSpeedUpEndlessStartStop.Invoke();
        return;
    }
    const ObstacleType t = ObstacleTypeByTag(tag);
    if (t == lastObstacleTriggerType && trackIndex == lastObstacleTriggerTrackIndex)
        events.OnPassedObstacle.Invoke(t);
    // Raised whenever a roll barrier's marker is left, whatever the lane and whatever marker was
    // remembered.
    if (t == ObstacleType::RollBarrier) events.OnRollGuard.Invoke();
}

void Character::OnJetpakFallColliderEnter(engine::Collider& collider) {
    // A narrow version of the enter handler: it only ends the flight at a JetpakFall trigger on
    // the default layer, with no zones, pickups or stumbles.
    if (!InGame() || stopColliding || !collider.isTrigger) return;
    const engine::GameObject& go = collider.gameObject();
    const Layers& layers = Layers::Instance();
    if (go.layer() != layers.Default || go.layer() == layers.KeepOnHelmet) return;
    const bool flying = CharacterHooks::flypackActive && CharacterHooks::flypackActive();
    if (go.name() == "JetpakFall" && flying && CharacterHooks::flypackEndFly)
        CharacterHooks::flypackEndFly();
}

// ---------------------------------------------------------------- stumbles, fire, fatal hits

void Character::HandleStumble(StumbleType type, StumbleHorizontalHit h, StumbleVerticalHit v,
                              const std::string& colliderName) {
    Game* game = Game::Instance();
    // No stumble in the flying and jumping modes or in the tutorial: no event, no state, no timer.
    // A bounce that ObstacleHit asked for has already been made by then.
    if (game != nullptr &&
        (game->IsInFlypackMode() || game->IsInSpringJumpMode() || game->IsInBoundJumpMode()))
        return;
    if (Tutorial()) return;
    // Raised before the stumbling state is set: listeners see whether it already was.
    events.OnStumble.Invoke(type, h, v, colliderName);
    StartStumble(false);
}

void Character::StartStumble(bool isRestart) {
    isStumbling = true;
    // A restart renews the state and its timer but does not switch the dizzy effect on again.
    if (!isRestart && CharacterHooks::dizzyEffect) CharacterHooks::dizzyEffect(true);
    StumbleDecay();
}

void Character::StumbleDecay() {
    // One timer: a new stumble replaces the one before, so the stumbling state lasts
    // stumbleDecayTime after the latest stumble (Update ends it).
    stumbleEndsAt_ = engine::Time::time() + stumbleDecayTime;
}

void Character::FireDecay() {
    fireEndsAt_ = engine::Time::time() + fireDecayTime;
}

void Character::StopStumble() {
    // Fire goes too, so whatever ends a stumble also clears a burning runner.
    StopFire();
    isStumbling = false;
    stumbleEndsAt_.reset();
    if (CharacterHooks::dizzyEffect) CharacterHooks::dizzyEffect(false);
}

void Character::NotifyHitByFire() {
    // Has to come first: it switches the fire effect off and clears the fire timer, so later in
    // this method it would put out the fire just lit.
    StopStumble();
    events.OnHitByFire.Invoke();
    if (CharacterHooks::fireEffect) CharacterHooks::fireEffect(true);
    FireDecay();
    if (Game* game = Game::Instance()) game->WillDie();
    if (CharacterHooks::stopSpeedUpEffect) CharacterHooks::stopSpeedUpEffect();
}

void Character::StopFire() {
    isStumbling = false;
    // A set timer means that the fire is burning, so the effect is switched off only then; the
    // test has to come before the reset below.
    if (CharacterHooks::fireEffect && fireEndsAt_) CharacterHooks::fireEffect(false);
    fireEndsAt_.reset();
}

void Character::NotifyCriticalHit() {
    // The stumble ends even when nobody listens to the critical hit.
    StopStumble();
    if (events.OnCriticalHit.Count() == 0) return;
    events.OnCriticalHit.Invoke(CriticalHitTypeByTag(lastHitTag));
}

void Character::HitByTrainSequence() {
    // The helmet turns a train hit into a jump event; CharacterVoice then speaks a jump line in
    // place of its hit line.
    if (CharacterHooks::helmetActive && CharacterHooks::helmetActive())
        events.OnJumpIfHitByTrain.Invoke();
    else
        events.OnHitByTrain.Invoke();
}

void Character::FallIntoWater() {
    // The water shares the train's helmet event, so its listeners cannot tell from the event alone
    // which of the two it was.
    if (CharacterHooks::helmetActive && CharacterHooks::helmetActive())
        events.OnJumpIfHitByTrain.Invoke();
    else
        events.OnFallIntoWater.Invoke();
}

void Character::NotifyPickup(IPickup& pickup) {
    pickup.NotifyPickup(CharacterPickupParticleSystem);
}

void Character::KillSwitchOn() {
    // The same WillDie call as for a hit by fire, but without the event, the effect or the timer.
    if (Game* game = Game::Instance()) game->WillDie();
}

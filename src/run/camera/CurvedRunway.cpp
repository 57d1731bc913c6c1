/*
 * Carries the runner along a runway's spline as a character state and steers the follow camera
 * meanwhile. `Enter` checks a touched collider, stores its spline, config and sound, and then
 * changes the game's state. `Begin` is the per-frame routine that reads them back, turns distance
 * travelled into a place on the spline and finishes through `EndCurvedRunWay`, which drops spline
 * and config again. A swipe only raises `isInCurvedJump`; `Begin` turns that flag into height.
 * Spline and config have to be set before `Begin` reads them, since without them it hands straight
 * back to running.
 */
#include "run/camera/CurvedRunway.h"

#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "character/view/CharacterRendering.h"
#include "core/GlobalInit.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Spline.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/objects/Coin.h"

engine::Ref<CurvedRunway> CurvedRunway::instance_;

namespace {

// Nodes within this distance of the runner are reached; the runway ends this near its last node.
constexpr float kReach = 30;

// Copies just the four fields the camera transitions take; a node's orbit, pose and speed settings
// are read by `Begin` from the node itself.
CameraConfig ConfigOf(const CameraChangeNodeConfig& n) {
    CameraConfig c;
    c.PositionOffset = n.PositionOffset;
    c.LookAtOffset = n.LookAtOffset;
    c.cameraFOV = n.cameraFOV;
    c.CameraClamp = n.CameraClamp;
    return c;
}

// An unset or vanished marker yields a default vector instead of a null dereference, so the
// distance tests in `Begin` still have a value to work with.
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& t) {
    const engine::Transform* p = t.Get();
    return p != nullptr ? p->position() : engine::Vector3{};
}

}  // namespace

void CurvedRunway::Awake() { instance_ = engine::Ref<CurvedRunway>(this); }

void CurvedRunway::Start() { InitState(); }

// Clears the shared reference only while it points here, so destroying a duplicate leaves the
// registered one in place.
void CurvedRunway::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

// Falls back to a scene search when nothing is registered and keeps what it finds, so later calls
// skip the search. The result is null without a world or without such an object in it.
CurvedRunway* CurvedRunway::Instance() {
    if (CurvedRunway* r = instance_.Get()) return r;
    CurvedRunway* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<CurvedRunway>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<CurvedRunway>(found);
    return found;
}

void CurvedRunway::Reflect(engine::FieldList<CurvedRunway>& f) {
    f("wrapMode", &CurvedRunway::wrapMode)("offSet", &CurvedRunway::offSet);
    f("jumpCurve", &CurvedRunway::jumpCurve);
}

void CurvedRunway::InitState() { CharacterState::InitState(); }

void CurvedRunway::Spline(engine::Spline* s) { spline_ = engine::Ref<engine::Spline>(s); }

void CurvedRunway::CurrentCurvedCameraConfig(CurvedCameraConfig* c) {
    config_ = engine::Ref<CurvedCameraConfig>(c);
}

bool CurvedRunway::IsRunway(const engine::Collider& collider) {
    const engine::GameObject& o = collider.gameObject();
    return o.GetComponent<engine::Spline>() != nullptr &&
           o.GetComponent<CurvedCameraConfig>() != nullptr;
}

// The checks come before the first assignment, so a refused collider leaves the current state and
// any stored runway untouched.
void CurvedRunway::Enter(engine::Collider& collider) {
    engine::GameObject& o = collider.gameObject();
    auto* config = o.GetComponent<CurvedCameraConfig>();
    auto* spline = o.GetComponent<engine::Spline>();
    if (config == nullptr || spline == nullptr) return;
    // `Begin` starts from camera node 0 and measures against the first and the last path node, so
    // both lists need entries.
    if (config->cameraChangeNodes.empty() || spline->nodes.size() < 2) {
        // A runway without a camera node or a path has nothing to carry the runner along.
        GlobalInit::LogError("CurvedRunway: runway '" + o.name() +
                             "' has no camera node or no path; the runner runs on");
        return;
    }
    curvedAudioSource = engine::Ref<engine::AudioSource>(o.GetComponent<engine::AudioSource>());
    isActive = true;
    Spline(spline);
    CurrentCurvedCameraConfig(config);
    // Comes last because the state it starts reads the references stored above.
    if (Game* g = Game::Instance()) g->ChangeState(this);
}

// Brings `v` into the range by mode. For 0 to 1, an input of 1.25 gives 0.25 with Loop or Default,
// 1 with Once or ClampForever, and 0.75 with PingPong. `start` must not exceed `end`, which
// `std::clamp` requires.
float CurvedRunway::WrapValue(float v, float start, float end, CurvedWrapMode mode) {
    const float span = end - start;
    switch (mode) {
        case CurvedWrapMode::Default:
        case CurvedWrapMode::Loop:
            // Written as a negation so that a NaN span is caught along with an empty one, before
            // the division.
            if (!(span > 0)) return start;
            // `floor` rounds down, not towards zero, so negative inputs wrap as well: -0.25 in 0
            // to 1 becomes 0.75.
            return start + (v - span * std::floor(v / span));
        case CurvedWrapMode::Once:
        case CurvedWrapMode::ClampForever:
            return std::clamp(v, start, end);
        case CurvedWrapMode::PingPong: {
            if (!(span > 0)) return start;
            // `r` is the place within one there-and-back cycle of two spans; its second half is
            // mirrored on the way back.
            const float r = v - 2 * span * std::floor(v / (2 * span));
            return start + (r <= span ? r : 2 * span - r);
        }
    }
    return v;
}

engine::Quaternion CurvedRunway::HangTimeRighting(engine::Quaternion from, float t) {
    // A normalised blend towards upright whose weight reaches 1 at one second and stays there
    // (the unclamped form overshoots past two seconds).
    const float k = std::clamp(t, 0.0f, 1.0f);
    const float dot = from.w;  // identity's components are (0, 0, 0, 1)
    // A quaternion and its negative are the same rotation, so the blend aims at whichever form of
    // identity is nearer. From w = -1 at k = 0.5 this keeps w at -1; aiming at +1 would cancel to
    // 0 and leave nothing to normalise.
    const float s = dot < 0 ? -1.0f : 1.0f;
    engine::Quaternion q{from.x * (1 - k), from.y * (1 - k), from.z * (1 - k),
                         from.w * (1 - k) + s * k};
    const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (n < 1e-6f) return engine::Quaternion::Identity();
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Returns the difference to the previous call and remembers the new distance, so it must be called
// once per step. With 8 units per meter, going from 16 to 40 counts 3 meters. A missing game or a
// non-positive `distancePerMeter` falls back to 8, which also keeps the division valid.
float CurvedRunway::StepMeters(float distance) {
    Game* g = Game::Instance();
    const float perMeter = g != nullptr && g->distancePerMeter > 0 ? g->distancePerMeter : 8;
    const float m = (distance - lastRunMeters) / perMeter;
    lastRunMeters = distance;
    return m;
}

// The tutorial gets the swipe first and may consume it. Otherwise an upward swipe raises the jump
// flag, provided no jump is pending, the config allows jumps and `charCanJump` holds from the last
// step of `Begin`.
void CurvedRunway::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    if (TutorialTakesSwipe(dir, withoutCtl)) return;
    const CurvedCameraConfig* c = config_.Get();
    if (dir == SwipeDir::Up && !isInCurvedJump && charCanJump && c != nullptr && c->canJump)
        isInCurvedJump = true;
}

// Translates a node's pose into its event. `Begin` calls it only when the pose changes, so
// listeners hear a pose once even if consecutive nodes repeat it.
void CurvedRunway::RaisePose(NodeCharPose pose) {
    switch (pose) {
        case NodeCharPose::CurvedNormal: OnCurvedRunwayStart.Invoke(); break;
        case NodeCharPose::CurvedJump: OnCurvedRunwayJump.Invoke(); break;
        case NodeCharPose::CurvedFly: OnCurvedRunwayFly.Invoke(); break;
        case NodeCharPose::CurvedFlyToHang: OnCurvedRunwayFlyToHang.Invoke(); break;
        case NodeCharPose::CurvedHangTime: OnCurvedRunwayHangTime.Invoke(); break;
        case NodeCharPose::CurvedLanding: OnCurvedRunwayLanding.Invoke(); break;
        case NodeCharPose::CurvedRoll: OnCurvedRunwayRoll.Invoke(); break;
        case NodeCharPose::CurvedRollToRun: OnCurvedRunwayRollToRun.Invoke(); break;
        case NodeCharPose::CurvedSprint: OnCurvedRunwaySprint.Invoke(); break;
        case NodeCharPose::None: break;
    }
}

// Runs the whole ride as one coroutine, one pass of the loop per frame. The numbered steps depend
// on their order: speed, position and rotation are settled before the node test, and the camera is
// placed last, from the runner's new position.
engine::Routine CurvedRunway::Begin() {
    InitState();
    if (isActive) co_await engine::NextFrame();
    Game* game = Game::Instance();
    Character* character = Character::Instance();
    CurvedCameraConfig* config = config_.Get();
    engine::Spline* spline = spline_.Get();
    // Anything missing ends the ride before it starts; the running state is made current so that
    // the game isn't left in a state whose routine has finished.
    if (game == nullptr || character == nullptr || config == nullptr || spline == nullptr ||
        config->cameraChangeNodes.empty()) {
        isActive = false;
        if (game != nullptr && game->running) game->ChangeState(game->running.Get());
        co_return;
    }
    CharacterCamera* camera = CharacterCamera::Instance();
    engine::Transform& body = character->transform();
    // Set-up.
    game->IsStartChangeSpeed = game->IsEndChangeSpeed = false;
    // `StepMeters` counts from here, so a value left over from an earlier runway would make the
    // first step jump, possibly backwards.
    lastRunMeters = 0;
    // Kept for `EndCurvedRunWay`, which works out the ride's forward gain from it.
    characterStartPosZ = body.position().z;
    if (engine::AudioSource* a = curvedAudioSource.Get()) a->Play();
    overMaxJumpLength = false;
    if (CharacterRendering* view = CharacterRendering::Instance())
        view->OnSpeedupEndlessCurvedRunStart();
    character->StopStumble();
    if (CoinLineManager* m = CoinLineManager::Instance()) m->ToggleLines(true);
    passedTime = 0;
    nodeIndex = 0;
    isInCurvedJump = false;
    NodeCharPose poseFlag = NodeCharPose::None;
    int nodeFlag = 0;
    float blend = 0, travelled = 0, jumpStart = 0, orbitClock = 0, focusA = 0, focusB = 0;
    float storedFov = 0, hangClock = 0;
    bool orbiting = false, orbitStarted = false, hangTime = false, maxSpeedChanged = false;
    // The first frame travels at the speed the runner arrives with; from then on step 4 sets the
    // speed, between the level's speed and the runway's maximum.
    float charSpeed = game->currentSpeed;
    const float charOriSpeed = game->currentLevelSpeed;
    float charSpeedMax = config->currentSpeed;
    const std::vector<CameraChangeNodeConfig>& nodes = config->cameraChangeNodes;
    // Node 0's settings apply from the first frame, before its marker is reached. `current` and
    // `next` point into the config's vector, so nodes must not be added or removed during the
    // ride.
    const CameraChangeNodeConfig* current = &nodes[0];
    const CameraChangeNodeConfig* next = nullptr;
    // Declared outside the loop because `next` may point at it for many frames.
    CameraChangeNodeConfig lockedCopy;
    // Scales camera blends and orbits with the runway's configured speed: 220 gives 1, 110 gives
    // 0.5.
    const float rateScale = config->currentSpeed / 220.0f;
    OnCurvedRunwayStart.Invoke();
    const float length = spline->Length();
    const float total = spline->GetDistance(1);

    // Ends when the runner comes within `kReach` of the last path node, measured in a straight
    // line from where the previous frame left it. A path that bends back that close to its last
    // node earlier would end there too.
    for (;;) {
        const float dt = engine::Time::deltaTime();
        // 1. The end: near the last node.
        if (engine::Vector3::Distance(spline->NodePosition(spline->nodes.size() - 1),
                                      body.position()) <= kReach)
            break;
        // 2. Controls once the runner is past the first node.
        if (body.position().z > spline->NodePosition(0).z + 10) game->HandleControls();
        // 3. Travel.
        travelled += charSpeed * dt;
        // Progress is the share of the spline's length covered; a spline without length counts as
        // finished instead of dividing by zero.
        passedTime = length > 0 ? travelled / length : 1;
        // 4. Speed along the curve.
        const float p = WrapValue(passedTime + offSet, 0, 1, wrapMode);
        // The jump window, the speed curve and the meters all work with this distance, not with
        // the 0 to 1 progress.
        const float d = spline->GetDistance(p);
        // A config without curve keys yields 1, so the runner goes at the maximum speed.
        const float curve = config->speedCurvel.length() > 0
                                ? config->speedCurvel.Evaluate(total > 0 ? d / total : 1)
                                : 1;
        // With a level speed of 100, a maximum of 220 and a curve value of 0.5 this gives 160. The
        // next frame's travel uses it.
        charSpeed = charOriSpeed + curve * (charSpeedMax - charOriSpeed);
        // 5. The jump window.
        charCanJump = d > config->startJumpLength &&
                      d < config->stopJumpLength - config->curvedJumpLength;
        // 6. Position, with a jump's height while orbiting.
        const engine::Vector3 onSpline = spline->GetPosition(p);
        engine::Vector3 at = onSpline;
        // Height is added only while the camera orbits; a jump flagged before that stays pending
        // until the orbit begins.
        if (isInCurvedJump && orbiting) {
            // 0 means the jump hasn't started, so a start at distance 0 is stored as a tiny
            // positive number.
            if (jumpStart <= 0) jumpStart = std::max(d, 1e-3f);
            // Jump progress follows distance, not time: started at 120 with a length of 50, the
            // runner is halfway at 145.
            const float j =
                config->curvedJumpLength > 0 ? (d - jumpStart) / config->curvedJumpLength : 1;
            at.y += jumpCurve.Evaluate(j) * config->curvedJumpHeight;
            // Clearing the flag and the start together readies both for the next jump.
            if (j >= 1) {
                isInCurvedJump = false;
                jumpStart = 0;
            }
        }
        body.SetPosition(at);
        // 7. Rotation.
        if (hangTime) {
            // Once set, `hangTime` holds to the end of the ride, so the spline no longer turns the
            // runner. Each frame eases what the last one left, with a growing weight, until the
            // body is upright after one second.
            hangClock += dt;
            body.SetRotation(HangTimeRighting(body.rotation(), hangClock));
        } else {
            body.SetRotation(spline->GetOrientation(p));
        }
        // 8. Node reached.
        if (nodeIndex < static_cast<int>(nodes.size()) &&
            engine::Vector3::Distance(PositionOf(nodes[static_cast<size_t>(nodeIndex)].NodeTransformObj),
                                      onSpline) < kReach) {
            // Nodes are reached strictly in list order, at most one per frame. The test uses the
            // point on the spline, so a jump's height can't make the runner miss a marker.
            current = &nodes[static_cast<size_t>(nodeIndex)];
            if (nodeIndex + 1 < static_cast<int>(nodes.size())) {
                blend = 0;
                // `next` leaves `lockedCopy` here before that copy is reset below; otherwise the
                // reset would wipe the node being read.
                next = &nodes[static_cast<size_t>(nodeIndex) + 1];
                if (next->CameraIsLocked) {
                    lockedCopy = CameraChangeNodeConfig{};
                    lockedCopy.NodeTransformObj = next->NodeTransformObj;
                    lockedCopy.NodeLockedCameraTransformObj = next->NodeLockedCameraTransformObj;
                    // A locked camera stands at a fixed transform, so its offset is derived from
                    // the marker: a camera at height 50 and a node at height 20 give 30 upwards.
                    lockedCopy.PositionOffset = PositionOf(next->NodeLockedCameraTransformObj) -
                                                PositionOf(next->NodeTransformObj);
                    lockedCopy.LookAtOffset = next->LookAtOffset;
                    lockedCopy.cameraFOV = next->cameraFOV;
                    lockedCopy.CameraClamp = next->CameraClamp;
                    lockedCopy.CameraBelowChar = next->CameraBelowChar;
                    lockedCopy.CameraIsLocked = next->CameraIsLocked;
                    lockedCopy.cameraToNextSpeed = next->cameraToNextSpeed;
                    next = &lockedCopy;
                }
                if (camera) camera->SetCurvedCameraTransition(ConfigOf(*next), 1);
            } else {
                next = nullptr;
            }
            // Counts reached nodes and so is already 1 while node 0 is current; the orbit's end
            // below relies on that.
            ++nodeIndex;
        }
        // 9. Camera blend.
        if (camera != nullptr) {
            // `nodeFlag` makes this happen once per node. Both counters are 0 until the first
            // marker is reached, so node 0 can't trigger it early.
            if (current->CameraEndAround && nodeFlag != nodeIndex) {
                orbiting = false;
                nodeFlag = nodeIndex;
                CameraChangeNodeConfig from = *current;
                // The orbit leaves the camera at an offset no node describes, so the blend back
                // starts from where it really is.
                from.PositionOffset = camera->transform().position() - body.position();
                camera->SetCurvedStartEndCameraTransition(ConfigOf(from), ConfigOf(*current), 1);
            } else if (next == nullptr || orbiting) {
                camera->SetCurvedCameraTransition(ConfigOf(*current), 1);
            } else {
                // At 0.02 s a frame, a node speed of 0.5 and a scale of 1, each frame adds 0.01
                // and the blend takes two seconds. Reaching a node that has a successor starts it
                // again from 0.
                blend = std::min(1.0f, blend + dt * current->cameraToNextSpeed * rateScale);
                camera->CurrentCurvedRunwayProgress(blend);
            }
        }
        // 10. Node effects.
        if (current->ChangeCharMaxSpeed && !maxSpeedChanged) {
            // The first node with this flag sets the maximum for the rest of the ride; later ones
            // are ignored.
            charSpeedMax = current->CharMaxSpeed;
            maxSpeedChanged = true;
        }
        if (current->currentNodeCharPose != poseFlag) {
            poseFlag = current->currentNodeCharPose;
            RaisePose(poseFlag);
            if (poseFlag == NodeCharPose::CurvedHangTime) hangTime = true;
        }
        if ((current->CameraChangeAroundSpeed || current->CameraStartAround) &&
            !current->CameraEndAround)
            orbiting = true;
        // 11 and 12. The camera's placement.
        if (camera != nullptr && orbiting) {
            engine::Camera* cam = camera->Camera();
            if (!orbitStarted) {
                orbitStarted = true;
                // Taken once, before the orbit writes its own field of view, because both fades
                // below use it as one of their ends.
                storedFov = cam != nullptr ? cam->fieldOfView : current->cameraFOV;
            }
            orbitClock += dt;
            const float full = current->CameraAroundSpeed * (charSpeedMax > 0 ? charSpeed / charSpeedMax : 1);
            // A node that only starts an orbit eases the turn in: 0.3 of full speed after 0.2 s,
            // all of it after two thirds of a second.
            const float speed = current->CameraChangeAroundSpeed
                                    ? full
                                    : full * std::clamp(orbitClock * 1.5f, 0.0f, 1.0f);
            const engine::Vector3 centre = PositionOf(current->CameraAroundTransformObj);
            const float angle = dt * speed * rateScale *
                                (config->aroundDirection == StartAroundDirection::Right ? -1.0f : 1.0f);
            engine::Transform& ct = camera->transform();
            // Turning the offset about the vertical axis keeps the camera's distance from the
            // landmark; only the height is corrected afterwards.
            engine::Vector3 offset = ct.position() - centre;
            offset = engine::Quaternion::AngleAxis(angle, engine::Vector3::Up()) * offset;
            engine::Vector3 cp = centre + offset;
            // Pulls the camera towards 33 above the runner. With the runner at 10, the camera at
            // 63 and the clock at 0.5, it moves to 53; after one second it holds that height
            // exactly.
            cp.y += (at.y + 33 - cp.y) * std::clamp(orbitClock, 0.0f, 1.0f);
            ct.SetPosition(cp);
            // The landmark's axis at the runner's height, so that the view doesn't tilt towards
            // the landmark's own base.
            const engine::Vector3 orbitPoint{centre.x, at.y, centre.z};
            engine::Vector3 focus;
            float fov;
            if (current->CameraChangeFocusChar) {
                // Moves the focus from the landmark to the runner and snaps to the runner past
                // 0.9, after about 0.6 s, while the field of view goes from 80 back to the stored
                // one.
                focusA += dt * 1.5f;
                focus = focusA > 0.9f ? at : orbitPoint + (at - orbitPoint) * focusA;
                fov = 80 + (storedFov - 80) * std::clamp(focusA, 0.0f, 1.0f);
            } else {
                // The opposite move, from runner to landmark, snapping past 0.9 s. From a stored
                // field of view of 60 it passes 70 at 0.5 s.
                focusB += dt;
                focus = focusB > 0.9f ? orbitPoint : at + (orbitPoint - at) * focusB;
                fov = focusB > 0.9f ? 80 : storedFov + (80 - storedFov) * std::clamp(focusB, 0.0f, 1.0f);
            }
            if (cam != nullptr) cam->fieldOfView = fov;
            camera->UpdateCurvedWayAroundCamerPosition(focus, cp - at,
                                                       engine::Quaternion::Identity(), false);
        } else if (camera != nullptr) {
            camera->UpdateCurvedPosition(at, engine::Quaternion::Identity(), dt, false,
                                         current->CameraBelowChar, current->CameraIsLocked);
        }
        // 13. Meters and track.
        game->UpdateCurvedWayMeters(StepMeters(d));
        game->LayTrackChunks();
        co_await engine::NextFrame();
    }
    // The exit.
    if (engine::AudioSource* a = curvedAudioSource.Get()) a->Stop();
    // The spline's orientation may have left the body tilted, and the camera update below assumes
    // an upright runner.
    body.SetRotation(engine::Quaternion::Identity());
    if (camera != nullptr) {
        camera->SetCameraTransition(CameraFollowMode::FallingEnd, 1);
        camera->UpdatePosition(body.position(), engine::Quaternion::Identity(),
                               engine::Time::deltaTime(), false);
    }
    EndCurvedRunWay();
}

// Clears the ride and hands over to running. Game and character may each be missing; the steps
// that need them are then skipped while spline, config and flags are still reset.
void CurvedRunway::EndCurvedRunWay() {
    Game* game = Game::Instance();
    Character* character = Character::Instance();
    if (game != nullptr) {
        game->IsStartChangeSpeed = game->IsEndChangeSpeed = false;
        game->EndChangeTime = static_cast<float>(engine::Time::time());
    }
    if (character != nullptr) {
        character->NotifyOnSpeedupEndlessStartStop();
        // Back on the track where it stands: its lane and distance taken from its position.
        character->PlaceAt(character->transform().position());
        character->ResetCharPosByX();
    }
    spline_.Reset();
    // The coins are cleared through the config, so this has to precede its reset.
    if (CurvedCameraConfig* c = config_.Get()) c->ClearCoins();
    config_.Reset();
    passedTime = 0;
    isActive = false;
    OnCurvedRunwayStop.Invoke();
    if (character != nullptr) character->retTrackmovement();
    if (game != nullptr && game->running) game->ChangeState(game->running.Get());
    if (character != nullptr && game != nullptr) {
        GameStats& s = GameStats::Instance();
        const float perMeter = game->distancePerMeter > 0 ? game->distancePerMeter : 8;
        // Takes the ride's forward gain in z off the curve total: from z 1000 to 1800 at 8 per
        // meter that is 100 meters. The total is kept from going below zero.
        s.curveTotalRunMeters -= (character->transform().position().z - characterStartPosZ) / perMeter;
        if (s.curveTotalRunMeters < 0) s.curveTotalRunMeters = 0;
    }
}

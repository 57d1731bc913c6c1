/*
 * Flies the sling section from the rope pickup to the landing, and builds the coins, line and
 * clouds it passes. The layout manager builds those once and parks them out of sight.
 * RopePickUp::Collect brings them to the pickup, hands the spline and camera nodes to SlingRun and
 * switches the game's state to it. SlingRun::Begin then moves the runner frame by frame through
 * the phases, and End restores running. EndSlingRun clears up a ride that is cut short from
 * outside. The spline and camera must be handed over before the switch, because Begin turns a ride
 * without them away.
 */
#include "powerups/sections/SlingRun.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>

#include "character/Character.h"
#include "character/view/CharacterRendering.h"
#include "character/view/RunnerAnchors.h"
#include "character/view/RunnerAttachments.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "core/SceneBehaviours.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/ParticleSystem.h"
#include "engine/Renderer.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "powerups/PowerupHooks.h"
#include "powerups/sections/SectionSteps.h"
#include "profile/LocalDB.h"
#include "run/CharacterCamera.h"
#include "run/RunHooks.h"
#include "run/camera/CurvedCameraConfig.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/track/TrackObject.h"

namespace {

constexpr std::string_view kWindSound = "sfx_game_feng";
// The slide ends this far before the landing piece, so the drop comes down on it.
constexpr float kLandingMargin = 120;
// The layout waits this long after the scene started before it is built.
constexpr float kBuildDelay = 1.5f;
// Where the layout waits out of sight between sling runs.
const engine::Vector3 kOutOfSight{0, 1000, 0};

// The cast gives null both when there is no runner and when the runner is not a Character, so
// callers have one pointer to test.
Character* Runner() { return dynamic_cast<Character*>(IRunner::Current()); }

// Copies just the fields a camera transition takes. The node's cameraToNextSpeed is not among
// them; StepCamera reads it from the node itself.
CameraConfig ConfigOf(const CameraChangeNodeConfig& n) {
    CameraConfig c;
    c.PositionOffset = n.PositionOffset;
    c.LookAtOffset = n.LookAtOffset;
    c.cameraFOV = n.cameraFOV;
    c.CameraClamp = n.CameraClamp;
    return c;
}

// A node whose transform is gone counts as standing at z 0.
float NodeZ(const CameraChangeNodeConfig& n) {
    const engine::Transform* t = n.NodeTransformObj.Get();
    return t != nullptr ? t->position().z : 0.0f;
}

// The rope's lower end. Without a model or a hand anchor it falls back to a point 9 above the
// runner's own position, so the rope can still be drawn.
engine::Vector3 HandOf(const Character& c) {
    if (RunnerAttachments* look = RunnerAttachments::Instance())
        if (engine::Transform* hand = runner_anchors::Find(look->model(), runner_anchors::kRightHand))
            return hand->position();
    return c.transform().position() + engine::Vector3(0, 9, 0);
}

// Switches the drawing, not the object: its active state stays as it was, and RopeShown reads the
// same enabled flag back.
void SetRenderers(engine::GameObject* o, bool enabled) {
    if (o == nullptr) return;
    std::vector<engine::Renderer*> renderers;
    o->GetComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers) r->SetEnabled(enabled);
}

void PlayGlow(engine::GameObject* glow, bool play) {
    if (glow == nullptr) return;
    if (auto* p = glow->GetComponent<engine::ParticleSystem>()) {
        if (play)
            p->Play();
        else
            p->Stop();
    }
}

void Sound(std::string_view name, bool play) {
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio == nullptr) return;
    if (play)
        audio->PlaySound(name, false);
    else
        audio->StopSound(name);
}

void TiltHint(bool show) {
    if (PowerupHooks::showTiltHint) PowerupHooks::showTiltHint(show);
}

}  // namespace

// ---------------------------------------------------------------- the state

engine::Ref<SlingRun> SlingRun::instance_;

// The spline and cameraCongfig are not bound here: RopePickUp::Collect sets them for a ride, and
// both End and EndSlingRun reset them.
void SlingRun::Reflect(engine::FieldList<SlingRun>& f) {
    f("lineRenderer", &SlingRun::lineRenderer)("lineStart", &SlingRun::lineStart)(
        "CharRopeDistance", &SlingRun::CharRopeDistance)("charRockSpeed", &SlingRun::charRockSpeed)(
        "accelerationSpeed", &SlingRun::accelerationSpeed)("offsetGlow", &SlingRun::offsetGlow)(
        "offsetLineEnd", &SlingRun::offsetLineEnd);
}

void SlingRun::Awake() {
    // The first one to awake keeps the slot, so a second SlingRun does not displace a live one.
    if (instance_.Get() == nullptr) instance_ = engine::Ref<SlingRun>(this);
    // A rope of no length would hang the runner at the hanger and swing it nowhere.
    if (!(CharRopeDistance > 0)) {
        GlobalInit::LogError("SlingRun: rope length " + std::to_string(CharRopeDistance) +
                             " is bad data; using 40");
        // The negated test above also catches NaN. With 40 the largest swing is asin(20 / 40), 30
        // degrees.
        CharRopeDistance = 40;
    }
}

void SlingRun::Start() {
    InitState();
    ShowRope(false);
    PlayGlow(lineStart.Get(), false);
    // The callbacks hold this reference instead of a bare pointer, so one that runs after the
    // object is gone finds null and does nothing.
    const engine::Ref<SlingRun> self(this);
    if (Game* g = Game::Instance()) {
        // A new run and the way to the menu (the pause popup's exit, the emergency game over)
        // leave no sling behind.
        g->OnIntroRun.AddKeyed(this, [self] {
            if (SlingRun* s = self.Get()) s->EndSlingRun();
        });
        g->OnStageMenuSequence.AddKeyed(this, [self] {
            if (SlingRun* s = self.Get()) s->EndSlingRun();
        });
    }
}

void SlingRun::OnDestroy() {
    if (Game* g = Game::Instance()) {
        // The key must be the same pointer that Start registered with, or the callback would stay
        // behind.
        g->OnIntroRun.RemoveKey(this);
        g->OnStageMenuSequence.RemoveKey(this);
    }
    // Destroying a duplicate must not empty the slot of the one in use.
    if (instance_.Get() == this) instance_.Reset();
}

// Answers the cached object, or searches the world for one and caches it, so a caller may ask
// before Awake has run. While none exists each call searches again; without a world the answer is
// null.
SlingRun* SlingRun::Instance() {
    if (SlingRun* s = instance_.Get()) return s;
    SlingRun* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<SlingRun>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SlingRun>(found);
    return found;
}

void SlingRun::InitState() {}

// Limits v to start .. end. Nothing wraps round, whatever the name says: 1.2 in 0 .. 1 gives 1.
float SlingRun::WrapValue(float v, float start, float end) { return std::clamp(v, start, end); }

// The rope is hidden through its renderers, the glow by deactivating its object. Begin therefore
// shows the rope first and starts the glow's particles after it.
void SlingRun::ShowRope(bool show) {
    SetRenderers(lineRenderer.Get(), show);
    if (engine::GameObject* glow = lineStart.Get()) glow->SetActive(show);
}

// Looks at one renderer, which is enough because ShowRope sets all that it finds alike. No rope
// object or no renderer counts as not shown.
bool SlingRun::RopeShown() const {
    engine::GameObject* rope = lineRenderer.Get();
    if (rope == nullptr) return false;
    const auto* r = rope->GetComponentInChildren<engine::Renderer>();
    return r != nullptr && r->enabled();
}

// Stretches one object between the two points: centred on their middle, turned along the line and
// scaled in z by its length. From (0, 0, 0) to (0, 40, 0) the centre is (0, 20, 0) and the z scale
// 40.
void SlingRun::SetRopePoints(engine::Vector3 hand, engine::Vector3 top) {
    engine::GameObject* rope = lineRenderer.Get();
    if (rope == nullptr) return;
    const engine::Vector3 d = top - hand;
    const float length = d.Magnitude();
    engine::Transform& t = rope->transform();
    t.SetPosition((hand + top) * 0.5f);
    // Right is passed as the second axis because a hanging rope is close to vertical, where world
    // up would be nearly parallel to the rope. Points that almost coincide keep the old rotation,
    // which also avoids dividing by a length of 0.
    if (length > 1e-4f) t.SetRotation(engine::LookRotation(d * (1 / length), engine::Vector3::Right()));
    // The floor of 0.01 keeps the scale from collapsing to 0 when both points meet.
    t.SetLocalScale({0.5f, 0.5f, std::max(length, 0.01f)});
}

// Call this after the runner's body has been moved for the frame. The lower end is read from the
// hand's current position, so an earlier call would draw the rope to where the hand was.
void SlingRun::PlaceRope(engine::Vector3 hanger) {
    Character* c = Runner();
    if (c == nullptr) return;
    if (engine::GameObject* glow = lineStart.Get()) glow->transform().SetPosition(hanger + offsetGlow);
    SetRopePoints(HandOf(*c), hanger + offsetLineEnd);
}

// The phase is stored before the event goes out, so a listener that reads it sees the new one.
// Without a runner the listeners get the zero vector as position.
void SlingRun::EnterPhase(SlingPhase p) {
    phase = p;
    const Character* c = Runner();
    OnPhase.Invoke(p, c != nullptr ? c->transform().position() : engine::Vector3{});
}

// Walks the camera nodes in order. A node that is reached becomes the current one and the node
// after it the target of a blend, which nodechangeTime carries from 0 to 1. The node index still
// advances when there is no camera, so the walk keeps its place along the track.
void SlingRun::StepCamera(float runnerZ, float dt) {
    CurvedCameraConfig* config = cameraCongfig.Get();
    CharacterCamera* camera = CharacterCamera::Current();
    if (config == nullptr) return;
    const std::vector<CameraChangeNodeConfig>& nodes = config->cameraChangeNodes;
    // A loop, because two nodes less than 20 apart can both be reached in one frame. The walk
    // relies on frame steps shorter than that window, since a node counts as reached only inside
    // it.
    while (nodeIndex < static_cast<int>(nodes.size()) &&
           sling::NodeReached(runnerZ, NodeZ(nodes[static_cast<size_t>(nodeIndex)]))) {
        // Points into the config's own vector, so it is valid only while that vector lives
        // unchanged. End and EndSlingRun null both pointers when they let the config go.
        currentNode_ = &nodes[static_cast<size_t>(nodeIndex)];
        if (nodeIndex + 1 < static_cast<int>(nodes.size())) {
            // The blend starts again from 0 for the new pair of nodes.
            nodechangeTime = 0;
            nextNode_ = &nodes[static_cast<size_t>(nodeIndex) + 1];
            if (camera != nullptr) camera->SetCurvedCameraTransition(ConfigOf(*nextNode_), 1);
            ++nodeIndex;
        } else {
            // The last node: nothing follows it, and it is not looked at again.
            nextNode_ = nullptr;
            ++nodeIndex;
        }
    }
    if (camera == nullptr) return;
    if (nextNode_ != nullptr && currentNode_ != nullptr) {
        // At a config speed of 220 the last factor is 1, and at 330 it is 1.5, so the blend keeps
        // pace with a faster slide. With a node speed of 0.5 and a frame of 0.02 s, 330 adds
        // 0.015. The result stops at 1.
        nodechangeTime = std::min(
            1.0f, nodechangeTime + dt * currentNode_->cameraToNextSpeed * (config->currentSpeed / 220));
        camera->CurrentCurvedRunwayProgress(nodechangeTime);
    } else if (currentNode_ != nullptr) {
        // With no following node the camera is held on the current one. That is so before the
        // first node is reached, when Begin has already made it current, and after the last.
        camera->SetCurvedCameraTransition(ConfigOf(*currentNode_), 1);
    }
}

// The whole ride as a routine: each co_await hands one frame back to the game, and the locals live
// on across it. The game, runner, spline and config are kept as plain pointers all that time, so
// they must outlast the routine. Each phase loop tests its ratio first, then moves the runner,
// then places the rope if it is still held, and calls step last.
engine::Routine SlingRun::Begin() {
    InitState();
    Game* game = Game::Instance();
    Character* c = Runner();
    engine::Spline* path = spline.Get();
    CurvedCameraConfig* config = cameraCongfig.Get();
    // The section needs the rope pickup's hand-over; without it the run goes on running.
    if (game == nullptr || c == nullptr || path == nullptr || config == nullptr ||
        path->nodes.size() < 2 || config->cameraChangeNodes.empty()) {
        GlobalInit::LogError("SlingRun: started without a spline or camera nodes; running on");
        isActive = false;
        // Going back to Running keeps the game from staying in a state whose routine has already
        // finished.
        if (game != nullptr) game->ChangeState(game->GetRunning());
        co_return;
    }
    // From here RopePickUp::Collect starts no second ride, and the revive hook knows there is one
    // to end.
    isActive = true;
    ShowRope(true);
    nodeIndex = 0;
    const float firstZ = path->NodePosition(0).z;
    const float lastZ = path->NodePosition(path->nodes.size() - 1).z;
    const float firstY = path->NodePosition(0).y;
    engine::Transform& body = c->transform();
    GlobalInit::Log(std::to_string(firstZ) + "=====" + std::to_string(body.position().z));
    if (CharacterRendering* view = CharacterRendering::Instance()) view->CtlCharacterShadow(false);
    PlayGlow(lineStart.Get(), true);
    c->ShowSpeedLine(true);
    // The camera opens on the first node's settings before the runner has reached that node.
    currentNode_ = &config->cameraChangeNodes.front();
    nextNode_ = nullptr;
    if (c->IsStumbling()) c->StopStumble();
    // Collisions stay off for the whole flight; End and EndSlingRun are the two places that switch
    // them on again.
    sections::RunnerCollisions(false);

    const float S = body.position().z;
    const engine::Vector2 start{body.position().x, body.position().y};
    // The length of the head jump. If the runner is already at or past the first node this is 0 or
    // less, PhaseRatio answers 1 and the jump is skipped.
    const float H = firstZ - S;
    float D = lastZ - firstZ;
    // Cleared first, so a spline without children leaves no hanger from an earlier ride. The
    // flight also works without one, on its own z.
    hanger_.Reset();
    if (engine::Transform* t = path->transform().childCount() > 0 ? path->transform().GetChild(0) : nullptr)
        hanger_ = engine::Ref<engine::Transform>(t);
    // The two ends of the slide's speed: a curve value of 0 gives base and 1 gives top.
    const float base = game->currentLevelSpeed;
    const float top = config->currentSpeed;
    NotifyOnStart();
    // Tilt and swing left over from the last ride would otherwise start this one at an angle.
    tilt_ = {};
    swingDegrees = 0;
    if (engine::Transform* h = hanger_.Get()) h->SetRotation(engine::Quaternion::Identity());
    // The hook gets the start and the wanted length and answers the length to use, so D must not
    // be relied on before this call.
    if (PowerupHooks::layJetpackPieces) D = PowerupHooks::layJetpackPieces(S, D);
    // A length of 3000 becomes 2880. E below is then both the end of the slide and the start of
    // the drop.
    D -= kLandingMargin;
    const float E = S + D;
    Sound(kWindSound, true);

    // The part of a frame that the phases share, run after the runner has been moved. The camera's
    // blend is advanced before the camera is placed, so the placing uses this frame's blend.
    auto step = [&](float runnerZ) {
        const float dt = engine::Time::deltaTime();
        StepCamera(runnerZ, dt);
        game->UpdateMeters();
        game->LayTrackChunks();
        if (CharacterCamera* cam = CharacterCamera::Current())
            cam->UpdateCurvedPosition(body.position(), engine::Quaternion::Identity(), dt, false,
                                      false, false);
    };
    // Answers the point it was given, so callers can go on with it whether or not there is a
    // hanger to move.
    auto hangerAt = [&](engine::Vector3 p) {
        if (engine::Transform* h = hanger_.Get()) h->SetPosition(p);
        return p;
    };

    // 1. The head jump up to the rope's end under the first node.
    EnterPhase(SlingPhase::HeadJump);
    float z = S;
    for (;;) {
        // Read before this frame's move, so x and y belong to the distance reached a frame ago.
        // The loop ends before a ratio of 1 or more is used.
        const float ratio = sling::PhaseRatio(body.position().z, S, H);
        if (ratio >= 1) break;
        z += game->currentSpeed * engine::Time::deltaTime();
        const engine::Vector2 xy = sling::HeadJumpXY(start, firstY, CharRopeDistance, ratio);
        body.SetPosition({xy.x, xy.y, z});
        // The hanger already travels along during the jump, because the slide takes its distance
        // from the hanger's z.
        PlaceRope(hangerAt({0, firstY, z}));
        step(z);
        co_await engine::NextFrame();
    }

    // 2. Hooking on; the first sling run of a player waits, frozen, for the device's tilt.
    EnterPhase(SlingPhase::HookOn);
    OnSlingMoXing.Invoke();
    if (LocalDB::IsfirstGuideSlingRun()) {
        TiltHint(true);
        engine::Time::SetTimeScale(0);
        EnterPhase(SlingPhase::Guide);
        // The run controller's resume ramp lifts any slowed time back up; the freeze is held
        // at every step of the wait, so no game time passes until it ends.
        // A device without the sensor never tilts: a touch ends the wait there, and with
        // neither the time-out does.
        float waited = 0;
        while (!sling::GuideOver(waited, engine::Input::acceleration().x,
                                 engine::Input::touchCount())) {
            // Frozen time has no scaled delta, so the wait is counted in unscaled time; otherwise
            // the time-out would not come.
            waited += engine::Time::unscaledDeltaTime();
            engine::Time::SetTimeScale(0);
            co_await engine::NextFrame();
        }
        engine::Time::SetTimeScale(1);
        // Recorded only once the wait is over, so a guide broken off midway is not marked as seen.
        LocalDB::SetfirstGuideSlingRun();
        TiltHint(false);
    }

    // 3. The slide along the spline at the speed curve's pace, swinging with the tilt.
    EnterPhase(SlingPhase::Slide);
    const float splineLength = path->GetDistance(1);
    const float maxSwing = sling::MaxSwingDegrees(CharRopeDistance);
    for (;;) {
        const engine::Transform* h = hanger_.Get();
        const float hz = h != nullptr ? h->position().z : z;
        // Measured from S, not from the first node, so the slide does not open at 0. With S at
        // 100, the first node at 160 and D at 1200, it starts at about 60 / 1200 = 0.05.
        const float ratio = sling::PhaseRatio(hz, S, D);
        if (ratio >= 1) break;
        // Ratios of 1 or more have left the loop, so this guards the low side: a hanger behind S
        // stays at the spline's start.
        const float p = WrapValue(ratio, 0, 1);
        // The curve is read at the share of the spline's length covered so far. An empty curve or
        // a spline of no length gives 1, the top speed, and avoids a division by 0.
        const float curve = config->speedCurvel.length() > 0 && splineLength > 0
                                ? config->speedCurvel.Evaluate(path->GetDistance(p) / splineLength)
                                : 1;
        const float dt = engine::Time::deltaTime();
        // With base 110, top 220 and a curve value of 0.5 the step is made at 165.
        z += sling::SlideSpeed(base, top, curve) * dt;
        // The spline supplies x and y at the share p, while z comes from the speed summed up
        // above, so the pace along the track is the curve's and not the spline's.
        const engine::Vector3 onSpline = path->GetPosition(p);
        const engine::Vector3 at = hangerAt({onSpline.x, onSpline.y, z});
        const engine::Vector3 g1 = sling::TiltOf(engine::Input::acceleration(), accelerationSpeed);
        // Small jitters of the sensor leave the held tilt alone, so the swing's target stays
        // still.
        if (sling::TiltFollows(tilt_, g1)) tilt_ = g1;
        const float target = std::clamp(tilt_.x, -1.0f, 1.0f) * maxSwing;
        // Closes a share of the gap each frame: 0.02 s at a charRockSpeed of 5 closes a tenth. The
        // clamp makes a long frame land on the target instead of swinging past it.
        swingDegrees += (target - swingDegrees) * std::clamp(dt * charRockSpeed, 0.0f, 1.0f);
        if (engine::Transform* ht = hanger_.Get())
            ht->SetRotation(engine::Quaternion::AngleAxis(swingDegrees, engine::Vector3::Forward()));
        // The runner is moved before PlaceRope, which reads the hand.
        body.SetPosition(sling::HangPosition(at, swingDegrees, CharRopeDistance));
        PlaceRope(at);
        step(z);
        co_await engine::NextFrame();
    }

    // 4. Letting go.
    EnterPhase(SlingPhase::LetGo);
    ShowRope(false);
    // Taken once, after the slide's last move; DropXY blends from this fixed point on each frame
    // of the drop.
    const engine::Vector2 letGo{body.position().x, body.position().y};

    // 5. The drop: 30 of track ahead, 20 down, righting itself.
    EnterPhase(SlingPhase::Drop);
    for (;;) {
        // The slide usually stops a little past E, and the drop picks up from there: 3 past it is
        // a ratio of 0.1, which is 2 down.
        const float ratio = sling::PhaseRatio(body.position().z, E, sling::kDropLength);
        if (ratio >= 1) break;
        const float dt = engine::Time::deltaTime();
        // Taking the larger of the two keeps the runner from being set back along the track.
        z = std::max(z, body.position().z) + game->currentSpeed * dt;
        const engine::Vector2 xy = sling::DropXY(letGo, ratio);
        body.SetPosition({xy.x, xy.y, z});
        // A frame of 0.02 s closes 0.4 of the remaining turn; the clamp keeps a long frame from
        // turning past upright.
        body.SetRotation(engine::Slerp(body.rotation(), engine::Quaternion::Identity(),
                                       std::clamp(dt * 20, 0.0f, 1.0f)));
        step(z);
        co_await engine::NextFrame();
    }

    // 6. Back to running.
    NotifyOnStop();
    EnterPhase(SlingPhase::Landed);
    End();  // switches the state, which ends this routine: nothing may follow
    co_return;
}

// The regular end of a ride. It undoes what Begin switched on, puts the runner back on the track
// and returns the game to Running. The runner may be missing, so its steps are guarded apart from
// the rest, and the sound, rope and layout are cleared in either case.
void SlingRun::End() {
    Character* c = Runner();
    if (c != nullptr) {
        if (c->IsStumbling()) c->StopStumble();
        c->isFalling = false;
        c->isOnGetCardBaging = false;
        c->ShowSpeedLine(false);
    }
    Sound(kWindSound, false);
    TiltHint(false);
    ShowRope(false);
    PlayGlow(lineStart.Get(), false);
    if (SlingRunLineAndCoinManager* layout = SlingRunLineAndCoinManager::Instance())
        layout->ClearCoins();
    spline.Reset();
    cameraCongfig.Reset();
    // Both point into the config that was just let go.
    currentNode_ = nextNode_ = nullptr;
    if (c != nullptr) {
        // The runner's own track position follows where the sling left it, on the nearest lane.
        c->PlaceAt(c->transform().position());
        c->ResetCharPosByX();
        c->ResetCanBackRunTime();
        c->transform().SetRotation(engine::Quaternion::Identity());
    }
    sections::RunnerCollisions(true);
    if (CharacterRendering* view = CharacterRendering::Instance()) view->CtlCharacterShadow(true);
    Game* g = Game::Instance();
    if (g != nullptr) {
        // Old routines are stopped before Running is entered, so anything Running starts on entry
        // is left alone.
        g->StopAllRoutines();
        g->ChangeState(g->GetRunning());
    }
    // It comes down from the drop's height under gravity, the camera easing down with it.
    sections::SetRunnerFall(0);
    sections::CameraTransition(CameraFollowMode::SpringDown, 1);
    // Cleared last: until the hand-over is complete, a rope met on the way still finds a ride in
    // progress and starts no other.
    isActive = false;
}

// Ends a ride from outside. Unlike End it neither changes the game's state nor places the runner,
// so the caller decides what comes next. It may be called with no ride on: sound, hint and rope
// are switched off regardless, and the rest is done only for a ride that was active.
void SlingRun::EndSlingRun() {
    // Remembered because the flag is cleared at once; a second call then takes the short way.
    const bool wasOn = isActive;
    isActive = false;
    Sound(kWindSound, false);
    TiltHint(false);
    ShowRope(false);
    PlayGlow(lineStart.Get(), false);
    if (wasOn) {
        // Lifts a full freeze such as the guide's; time that is merely slowed is left as it is.
        if (engine::Time::timeScale() == 0) engine::Time::SetTimeScale(1);
        if (SlingRunLineAndCoinManager* layout = SlingRunLineAndCoinManager::Instance())
            layout->ClearCoins();
        spline.Reset();
        cameraCongfig.Reset();
        sections::RunnerCollisions(true);
        if (CharacterRendering* view = CharacterRendering::Instance())
            view->CtlCharacterShadow(true);
        if (Character* c = Runner()) {
            c->ShowSpeedLine(false);
            c->transform().SetRotation(engine::Quaternion::Identity());
        }
    }
    currentNode_ = nextNode_ = nullptr;
    // Set directly and not through EnterPhase, so OnPhase listeners are not told of a landing that
    // did not happen.
    phase = SlingPhase::Landed;
    if (Character* c = Runner(); c != nullptr && c->IsStumbling()) c->StopStumble();
}

// ---------------------------------------------------------------- the rope pickup

void RopePickUp::Collect(PickupParticles* p) {
    // A rope that cannot be picked up or is in flight is ignored, before any effect or state
    // change.
    if (!canPickup || InFlight()) return;
    SlingRunLineAndCoinManager* layout = SlingRunLineAndCoinManager::Instance();
    SlingRun* run = SlingRun::Instance();
    Game* game = Game::Instance();
    if (layout == nullptr || run == nullptr || game == nullptr || run->isActive) {
        GlobalInit::Log("RopePickUp: no sling run in this game; the rope is taken");
        // The rope is still used up with its normal effect, and the runner simply runs on. A ride
        // already under way takes this path too.
        Effect(p);
        BaseStep();
        return;
    }
    // Brings the layout back from its waiting place to the pickup's distance, centred on x 0,
    // before the ride starts on it.
    if (engine::Transform* root = layout->lineAndCoin.Get())
        root->SetPosition({0, layout->height, transform().position().z});
    // Both have to be set before ChangeState below, or Begin would refuse the ride and go back to
    // Running.
    run->Spline(layout->curSpline.Get());
    run->CameraCongfig(layout->curSlingCameraCongfig.Get());
    layout->ResetCoins();
    Effect(p);
    BaseStep();
    // The sling takes over from here.
    game->ChangeState(run);
}

// ---------------------------------------------------------------- the layout

engine::Ref<SlingRunLineAndCoinManager> SlingRunLineAndCoinManager::instance_;

void SlingRunLineAndCoinManager::Reflect(engine::FieldList<SlingRunLineAndCoinManager>& f) {
    using M = SlingRunLineAndCoinManager;
    f("curSpline", &M::curSpline)("curSlingCameraCongfig", &M::curSlingCameraCongfig)(
        "lineAndCoin", &M::lineAndCoin)("coinFangParent", &M::coinFangParent)("coinFang",
                                                                            &M::coinFang);
    f("coinFang2", &M::coinFang2)("coinLine", &M::coinLine)("lineParent", &M::lineParent)(
        "lineStart", &M::lineStart)("line", &M::line)("lineEnd", &M::lineEnd);
    f("yunParent", &M::yunParent)("yun", &M::yun)("coinlineheight", &M::coinlineheight)(
        "coinFangheight", &M::coinFangheight)("lineheight", &M::lineheight)(
        "yunheight", &M::yunheight)("coinFangDistance", &M::coinFangDistance)("height", &M::height);
}

void SlingRunLineAndCoinManager::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<SlingRunLineAndCoinManager>(this);
    // Starting capacities, not limits: a longer spline just makes the lists grow.
    coin_line.reserve(32);
    coinFangs.reserve(8);
    yuns.reserve(8);
    allCoins.reserve(64);
    coinRingList.reserve(8);
    autoRotateList.reserve(8);
}

void SlingRunLineAndCoinManager::Start() { StartRoutine(StartInit()); }

void SlingRunLineAndCoinManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

SlingRunLineAndCoinManager* SlingRunLineAndCoinManager::Instance() {
    if (SlingRunLineAndCoinManager* m = instance_.Get()) return m;
    auto* found = engine::World::CurrentOrNull()
                      ? engine::FindObjectOfType<SlingRunLineAndCoinManager>()
                      : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SlingRunLineAndCoinManager>(found);
    return found;
}

float SlingRunLineAndCoinManager::FirstNodeZ() const {
    const engine::Spline* s = curSpline.Get();
    return s != nullptr && !s->nodes.empty() ? s->NodePosition(0).z : 0.0f;
}

// Builds the layout once, with coins, line and clouds each in a frame of its own so that the
// instantiating is spread out. Without a usable spline it stops early and built_ stays unset. The
// delay counts game time, so a frozen game does not use it up.
engine::Routine SlingRunLineAndCoinManager::StartInit() {
    float waited = 0;
    while (waited < kBuildDelay) {
        waited += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    const engine::Spline* s = curSpline.Get();
    if (s == nullptr || s->nodes.empty()) {
        GlobalInit::LogError("SlingRunLineAndCoinManager: no spline; no sling layout");
        co_return;
    }
    const float endZ = s->NodePosition(s->nodes.size() - 1).z + sling::kLayoutReach;
    LayCoins(endZ);
    co_await engine::NextFrame();
    LayLine(endZ);
    co_await engine::NextFrame();
    LayClouds(endZ);
    co_await engine::NextFrame();
    // Moved away only after all three builders have read the spline, so a spline under this root
    // is read from one place throughout.
    if (engine::Transform* root = lineAndCoin.Get()) root->SetPosition(kOutOfSight);
    built_ = true;
}

// Lays the coin objects and sorts their parts into the lists that ResetCoins and ClearCoins go
// through later. CoinPoints and PlaceCoins share one generator with a fixed seed, so the order of
// these two calls is part of the resulting layout.
void SlingRunLineAndCoinManager::LayCoins(float endZ) {
    // The zig-zag has a generator of its own: building it shifts no other draw of the game.
    std::mt19937 rng(7143);
    // Draw leaves out its upper bound and the distribution includes it, hence hi - 1: draw(0, 90)
    // gives 0 .. 89.
    const sling::Draw draw = [&rng](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
    };
    cur_x_coinline = sling::CoinPoints(draw);
    // The heights of line and clouds stay at their defaults here because PlaceCoins does not read
    // them; LayLine and LayClouds pass theirs directly.
    sling::LayoutSettings settings;
    settings.coinlineheight = coinlineheight;
    settings.coinFangheight = coinFangheight;
    settings.coinFangDistance = coinFangDistance;
    placements = sling::PlaceCoins(cur_x_coinline, FirstNodeZ(), endZ, settings, draw);
    engine::Transform* parent = coinFangParent.Get();
    for (const sling::CoinPlacement& c : placements) {
        const bool fan = c.kind != sling::CoinPlacement::Kind::Line;
        const engine::TemplateRef& t =
            !fan ? coinLine : c.kind == sling::CoinPlacement::Kind::Fan ? coinFang : coinFang2;
        engine::GameObject* o = t.Instantiate(parent);
        // A template that yields nothing costs that one object; the others are still laid.
        if (o == nullptr) continue;
        o->transform().SetLocalPosition(c.position);
        if (fan) {
            coinFangs.emplace_back(o);
            std::vector<TrackObject*> objects;
            o->GetComponentsInChildren<TrackObject>(objects, true);
            // A fan can hold other track objects as well; those with a CoinPlaceholder are the
            // ones kept for switching on and off.
            for (TrackObject* to : objects)
                if (to->gameObject().GetComponent<CoinPlaceholder>() != nullptr)
                    allCoins.emplace_back(to);
            if (auto* ring = o->GetComponentInChildren<CoinRing>()) {
                coinRingList.emplace_back(ring);
                if (engine::Transform* mid = o->transform().Find("mid"))
                    if (auto* spin = mid->gameObject().GetComponent<AutoRotate>()) {
                        // Spinning waits until ResetCoins, so a parked layout does not turn out of
                        // sight.
                        spin->SetEnabled(false);
                        autoRotateList.emplace_back(spin);
                    }
            }
        } else if (auto* lineComp = o->GetComponent<CoinLine>()) {
            // Set once while building; ResetCoins later activates the line's TrackObject without
            // touching these flags again.
            lineComp->IsSlingModeCoinline = c.slanted;
            lineComp->Isslingmode_right = c.right;
            lineComp->IsSlingmode_nocoin = c.noCoin;
            coin_line.emplace_back(lineComp);
        }
    }
}

// The start piece and segment 0 share the same local position, and the end piece follows the last
// segment. The parent is then deactivated, which hides the whole line in one step until
// ResetCoins.
void SlingRunLineAndCoinManager::LayLine(float endZ) {
    engine::Transform* parent = lineParent.Get();
    const float firstZ = FirstNodeZ();
    if (engine::GameObject* o = lineStart.Instantiate(parent))
        o->transform().SetLocalPosition({0, lineheight, 0});
    for (const engine::Vector3& at : sling::LineSegments(firstZ, endZ, lineheight))
        if (engine::GameObject* o = line.Instantiate(parent)) o->transform().SetLocalPosition(at);
    if (engine::GameObject* o = lineEnd.Instantiate(parent))
        o->transform().SetLocalPosition(sling::LineEnd(firstZ, endZ, lineheight));
    if (SlingRun* run = SlingRun::Instance()) run->ShowRope(false);
    if (parent != nullptr) parent->gameObject().SetActive(false);
}

void SlingRunLineAndCoinManager::LayClouds(float endZ) {
    engine::Transform* parent = yunParent.Get();
    for (const engine::Vector3& at : sling::Clouds(FirstNodeZ(), endZ, yunheight)) {
        engine::GameObject* o = yun.Instantiate(parent);
        if (o == nullptr) continue;
        o->transform().SetLocalPosition(at);
        // Clouds are switched one by one, so each is kept in the list; their parent stays as it
        // is.
        o->SetActive(false);
        yuns.emplace_back(o);
    }
}

// Readies the layout for a ride and is the counterpart of ClearCoins: what one switches on, the
// other switches off, so a new kind of object belongs in both. The lists hold references, and an
// object that has been destroyed is passed over.
void SlingRunLineAndCoinManager::ResetCoins() {
    if (SlingRun* run = SlingRun::Instance()) run->ShowRope(true);
    if (engine::Transform* parent = lineParent.Get()) parent->gameObject().SetActive(true);
    for (const auto& ring : coinRingList)
        if (CoinRing* r = ring.Get())
            if (auto* p = r->gameObject().GetComponentInChildren<engine::ParticleSystem>()) {
                p->gameObject().SetActive(true);
                p->Play();
            }
    for (const auto& spin : autoRotateList)
        if (AutoRotate* a = spin.Get()) a->SetEnabled(true);
    for (const auto& coin : allCoins)
        if (TrackObject* t = coin.Get()) t->Activate();
    for (const auto& y : yuns)
        if (engine::GameObject* o = y.Get()) o->SetActive(true);
    for (const auto& l : coin_line)
        if (CoinLine* cl = l.Get())
            if (auto* t = cl->gameObject().GetComponent<TrackObject>()) t->Activate();
}

// Switches the layout off again and parks it. It calls back into SlingRun just for the rope and
// its glow, not for End or EndSlingRun, which both call this.
void SlingRunLineAndCoinManager::ClearCoins() {
    for (const auto& coin : allCoins)
        if (TrackObject* t = coin.Get()) t->Deactivate();
    for (const auto& y : yuns)
        if (engine::GameObject* o = y.Get()) o->SetActive(false);
    for (const auto& l : coin_line)
        if (CoinLine* cl = l.Get())
            if (auto* t = cl->gameObject().GetComponent<TrackObject>()) t->Deactivate();
    for (const auto& ring : coinRingList)
        if (CoinRing* r = ring.Get())
            if (auto* p = r->gameObject().GetComponentInChildren<engine::ParticleSystem>())
                p->gameObject().SetActive(false);
    for (const auto& spin : autoRotateList)
        if (AutoRotate* a = spin.Get()) a->SetEnabled(false);
    if (SlingRun* run = SlingRun::Instance()) {
        run->ShowRope(false);
        PlayGlow(run->lineStart.Get(), false);
    }
    if (engine::Transform* parent = lineParent.Get()) parent->gameObject().SetActive(false);
    if (engine::Transform* root = lineAndCoin.Get()) root->SetPosition(kOutOfSight);
}

// ---------------------------------------------------------------- installation

void InstallSlingRun() {
    engine::ComponentRegistry::Register<SlingRun>("SlingRun");
    engine::ComponentRegistry::Register<RopePickUp>("RopePickUp");
    engine::ComponentRegistry::Register<SlingRunLineAndCoinManager>("SlingRunLineAndCoinManager");
    // The hanging runner cannot be hit (its state takes no hits), but a run that ended from
    // outside mid-flight and is revived goes on in Running, never back onto a rope it left.
    RunHooks::reviveSection = [other = RunHooks::reviveSection]() -> CharacterState* {
        if (SlingRun* run = SlingRun::Instance(); run != nullptr && run->isActive)
            run->EndSlingRun();
        // The hook that was installed before this one still runs, and its answer is passed on;
        // with none there is no section to revive into.
        return other ? other() : nullptr;
    };
    // The runner's clips: the hanging clip from the start, again on hooking on, running after.
    CharacterRendering::OnInitialized.AddKeyed(&SlingRun::OnPhase, [](CharacterRendering& view) {
        SlingRun* run = SlingRun::Instance();
        // The view is hooked to the SlingRun that exists at this moment; with none, no clips are
        // connected.
        if (run == nullptr) return;
        // The events can outlive the view, so the handlers reach it through a reference that turns
        // null with it.
        const engine::Ref<CharacterRendering> ref(&view);
        run->OnStartSling.AddKeyed(&view, [ref] {
            if (CharacterRendering* v = ref.Get()) v->OnSwitchSlingRun();
        });
        run->OnSlingMoXing.AddKeyed(&view, [ref] {
            if (CharacterRendering* v = ref.Get()) v->OnSwitchSlingRun();
        });
        run->OnStopSling.AddKeyed(&view, [ref] {
            if (CharacterRendering* v = ref.Get()) v->OnSlingRunStop();
        });
    });
}

#include "powerups/rides/SharkRun.h"

#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "core/GlobalInit.h"
#include "engine/CurveField.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Spline.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "character/view/CharacterRendering.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/model/CharacterModel.h"
#include "character/view/RunnerAnchors.h"
#include "character/view/RunnerAttachments.h"
#include "powerups/rides/SharkController.h"
#include "powerups/rides/WaterRides.h"
#include "powerups/sections/SectionSteps.h"
#include "run/RunHooks.h"

engine::Ref<SharkRun> SharkRun::instance_;

namespace {
// The start leap's frame at which the runner catches the thrown rope when no shark object says.
constexpr float kCatchFrame = 37;
}  // namespace

void SharkRun::Reflect(engine::FieldList<SharkRun>& f) {
    f("MaxSharkCharDistance", &SharkRun::MaxSharkCharDistance)(
        "characterChangeTrackLength", &SharkRun::characterChangeTrackLength)(
        "startLeapLength", &SharkRun::startLeapLength)("leapFrameRate", &SharkRun::leapFrameRate)(
        "startSlowFrameRate", &SharkRun::startSlowFrameRate)(
        "endSlowFrameRate", &SharkRun::endSlowFrameRate)("resetToSpeed", &SharkRun::resetToSpeed)(
        "sharkExitAlltime", &SharkRun::sharkExitAlltime)("swimOutLength", &SharkRun::swimOutLength)(
        "exitFrame", &SharkRun::exitFrame)("exitSpeed", &SharkRun::exitSpeed)(
        "lineCurve", &SharkRun::lineCurve)("lineCurve_Y", &SharkRun::lineCurve_Y)(
        "endMaxY", &SharkRun::endMaxY)("lineVertex", &SharkRun::lineVertex);
}

void SharkRun::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<SharkRun>(this);
}

void SharkRun::Start() {
    // A landing on the water while towed splashes.
    if (Character* c = Character::Instance()) {
        landingOf_ = engine::Ref<Character>(c);
        c->events.OnLanding.AddKeyed(this, [this, c](engine::Transform*) {
            if (!isActive || !OverGround(c->transform().position())) return;
            StopRoutine(landingWater_);
            landingWater_ = StartRoutine(PlayLandingWater());
        });
    }
    // The way back to the menu ends a ride under way.
    if (Game* g = Game::Instance()) {
        const engine::Ref<SharkRun> self(this);
        g->OnStageMenuSequence.AddKeyed(this, [self] {
            if (SharkRun* s = self.Get()) s->SharkRunStop();
        });
    }
}

void SharkRun::OnDestroy() {
    // (the runner may be gone already at the scene's end: never searched for here)
    if (Character* c = landingOf_.Get()) c->events.OnLanding.RemoveKey(this);
    if (Game* g = Game::Instance()) g->OnStageMenuSequence.RemoveKey(this);
    if (instance_.Get() == this) instance_.Reset();
}

SharkRun* SharkRun::Instance() {
    if (SharkRun* s = instance_.Get()) return s;
    SharkRun* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<SharkRun>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<SharkRun>(found);
    return found;
}

float SharkRun::StartLeapPlayback(float timer, float frameRate, float startSlowFrame,
                                  float endSlowFrame, float resetTo) {
    if (!(frameRate > 0)) return 1;
    const bool slowed = timer > startSlowFrame / frameRate && timer <= endSlowFrame / frameRate;
    return slowed ? resetTo : 1;
}

engine::Vector3 SharkRun::ExitPosition(engine::Vector3 from, float endZ, float t, bool exit) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float z = from.z + (endZ - from.z) * t;
    const float y = exit ? from.y + (0.5f - from.y) * t : from.y;
    return {from.x, y, z};
}

SharkRun::ExitClock SharkRun::StepExitClock(ExitClock c, float dt, float exitFrame,
                                            float frameRate, float exitSpeed) {
    const bool usable = exitSpeed > 0 && std::isfinite(exitSpeed);
    const float speed = c.slowed && usable ? exitSpeed : 1;
    c.clip += dt * speed;
    c.ratio += dt * speed;
    if (!c.slowed && frameRate > 0 && c.clip > exitFrame / frameRate) c.slowed = true;
    return c;
}

std::vector<engine::Vector3> SharkRun::RopePoints(engine::Vector3 l, engine::Vector3 r,
                                                 engine::Vector3 e, int n,
                                                 const engine::AnimationCurve& curve,
                                                 const engine::AnimationCurve& curveY,
                                                 bool useY, float endMaxY) {
    std::vector<engine::Vector3> points;
    RopePoints(l, r, e, n, curve, curveY, useY, endMaxY, points);
    return points;
}

void SharkRun::RopePoints(engine::Vector3 l, engine::Vector3 r, engine::Vector3 e, int n,
                          const engine::AnimationCurve& curve,
                          const engine::AnimationCurve& curveY, bool useY, float endMaxY,
                          std::vector<engine::Vector3>& points) {
    if (n < 1) {
        static bool logged = false;
        if (!logged)
            GlobalInit::LogError("SharkRun: lineVertex " + std::to_string(n) +
                                 " is bad data; using " + std::to_string(kDefaultLineVertex));
        logged = true;
        n = kDefaultLineVertex;
    }
    points.clear();
    points.reserve(static_cast<size_t>(n) + 2);
    points.push_back(l);
    points.push_back(r);
    for (int i = 2; i <= n + 1; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        float y = r.y + (e.y - r.y) * t;
        if (useY) y += endMaxY * curveY.Evaluate(t);
        points.push_back({r.x + (e.x - r.x) * curve.Evaluate(t), y, r.z + (e.z - r.z) * t});
    }
}

engine::Vector3 SharkRun::SwimmingSharkPosition(float sharkZ, float runnerZ, float factorToRun,
                                                float dt, float maxDistance) {
    const float rise = std::clamp(factorToRun, 0.0f, 1.0f);
    const float w = std::clamp(dt, 0.0f, 1.0f);
    return {0, kDeepY + (kSwimDepth - kDeepY) * rise,
            sharkZ + (runnerZ + maxDistance - sharkZ) * w};
}

engine::Vector3 SharkRun::SphericalBlend(engine::Vector3 a, engine::Vector3 b, float t) {
    if (!(t > 0)) return a;  // (a weight that is not a number too)
    if (t >= 1) return b;
    const float la = a.Magnitude(), lb = b.Magnitude();
    if (la < 1e-6f || lb < 1e-6f) return engine::Vector3::Lerp(a, b, t);
    const engine::Vector3 ua = a / la, ub = b / lb;
    const float dot = std::clamp(engine::Vector3::Dot(ua, ub), -1.0f, 1.0f);
    // (the angle from both its sine and cosine: exact for the small angles between two points
    // far out along the track)
    const float angle = std::atan2(engine::Vector3::Cross(ua, ub).Magnitude(), dot);
    const engine::Vector3 across = ub - ua * dot;
    // Parallel: no turn; opposite: no plane to turn in.
    if (angle < 1e-5f || across.Magnitude() < 1e-6f) return engine::Vector3::Lerp(a, b, t);
    const engine::Vector3 dir =
        ua * std::cos(angle * t) + across.Normalized() * std::sin(angle * t);
    return dir * (la + (lb - la) * t);
}

engine::Vector3 SharkRun::CameraTarget(bool inStart, engine::Vector3 runner, engine::Vector3 head,
                                       float factor, float factorNormal) {
    return inStart ? SphericalBlend(runner, head, factor) : SphericalBlend(head, runner, factorNormal);
}

engine::Vector3 SharkRun::HeadPoint(engine::Vector3 runner) {
    RunnerAttachments* look = RunnerAttachments::Instance();
    engine::Transform* stars =
        look != nullptr ? runner_anchors::Find(look->model(), runner_anchors::kHead) : nullptr;
    return stars != nullptr ? stars->position() - engine::Vector3(0, 10, 0) : runner;
}

void SharkRun::RopeEnds(engine::Vector3 runner, engine::Vector3& l, engine::Vector3& r) {
    RunnerAttachments* look = RunnerAttachments::Instance();
    const CharacterModel* m = look != nullptr ? look->model() : nullptr;
    engine::Transform* left = m != nullptr ? m->sharkLine_L.Get() : nullptr;
    engine::Transform* right = m != nullptr ? m->sharkLine_R.Get() : nullptr;
    if (left != nullptr && right != nullptr) {
        l = left->position();
        r = right->position();
        return;
    }
    if (!warnedNoRopeEnds_)
        GlobalInit::LogError("SharkRun: the runner's figure has no sharkLine_L / sharkLine_R; "
                             "the tow rope is held at its chest");
    warnedNoRopeEnds_ = true;
    const engine::Vector3 hands = runner + engine::Vector3(0, 9, 4);
    l = hands + engine::Vector3(-1.2f, 0, 0);
    r = hands + engine::Vector3(1.2f, 0, 0);
}

engine::GameObject* SharkRun::LoadShark() {
    if (engine::GameObject* s = shark_.Get()) return s;
    Character* c = Character::Instance();
    if (c == nullptr) return nullptr;
    engine::GameObject* s = engine::Instantiate("Prefabs/dynamicload/Shark", &c->transform());
    if (s == nullptr) {
        if (!warnedNoShark_) GlobalInit::LogError("SharkRun: no shark template; towing unseen");
        warnedNoShark_ = true;
        return nullptr;
    }
    s->transform().SetLocalPosition({});
    s->transform().SetLocalRotation(engine::Quaternion::Identity());
    s->SetActive(false);
    // Everything of the shark's own off (the thrown rope hidden until a throw).
    if (SharkController* sc = s->GetComponent<SharkController>()) sc->ResetSharkState();
    shark_ = engine::Ref<engine::GameObject>(s);
    return s;
}

SharkController* SharkRun::Controller() {
    engine::GameObject* s = LoadShark();
    return s != nullptr ? s->GetComponent<SharkController>() : nullptr;
}

void SharkRun::RunnerWater(int index, bool on) {
    RunnerAttachments* look = RunnerAttachments::Instance();
    if (CharacterRenderingEffects* fx = look != nullptr ? look->effects() : nullptr)
        fx->PlaySharkWater(index, on);
}

bool SharkRun::OverGround(engine::Vector3 root) {
    // (cast from a little above the feet, so a runner standing on the face still finds it)
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(root + engine::Vector3(0, 1, 0), engine::Vector3(0, -1, 0), hit))
        return false;
    return hit.collider != nullptr && hit.collider->gameObject().CompareTag("Ground");
}

engine::Routine SharkRun::PlayLandingWater() {
    RunnerWater(1, true);
    float t = 0;
    while (t < kLandingSplash) {
        co_await engine::NextFrame();
        t += engine::Time::deltaTime();
    }
    RunnerWater(1, false);
}

void SharkRun::HideShark() {
    if (engine::GameObject* s = shark_.Get()) s->SetActive(false);
}

void SharkRun::PlaceShark(engine::Vector3 at, bool roped, size_t keep) {
    engine::GameObject* s = LoadShark();
    Character* c = Character::Instance();
    if (s == nullptr || c == nullptr) return;
    s->SetActive(true);
    const engine::Vector3 runner = c->transform().position();
    engine::Transform* body = s->transform().Find("Body");
    engine::Transform* rope = s->transform().Find("Rope");
    if (body != nullptr) body->SetPosition(at);
    if (rope != nullptr) rope->gameObject().SetActive(roped);
    ropePoints.clear();
    if (rope == nullptr || !roped) return;
    // From the runner's paws to the rope's anchor on the shark's back, along the rope's curve;
    // each of the rope's segments spans two neighbouring points (segments past the last point
    // are hidden).
    // (its far end on the swimming shark, on the leaping one in the final leap)
    SharkController* sc = s->GetComponent<SharkController>();
    engine::Transform* anchor = sc != nullptr ? sc->RopeAnchor() : s->transform().Find("Body/LineTrans");
    const engine::Vector3 e = anchor != nullptr ? anchor->position() : at;
    engine::Vector3 l, r;
    RopeEnds(runner, l, r);
    RopePoints(l, r, e, lineVertex, lineCurve, lineCurve_Y, useYcurve, endMaxY, ropePoints);
    if (ropePoints.size() > keep) ropePoints.resize(keep);
    for (size_t k = 0; k < rope->childCount(); ++k) {
        engine::Transform* seg = rope->GetChild(k);
        const bool used = k + 1 < ropePoints.size();
        seg->gameObject().SetActive(used);
        if (!used) continue;
        const engine::Vector3 a = ropePoints[k], b = ropePoints[k + 1];
        const engine::Vector3 d = b - a;
        const float length = d.Magnitude();
        if (length < 0.001f) {
            seg->gameObject().SetActive(false);
            continue;
        }
        seg->SetPosition(a + d * 0.5f);
        seg->SetRotation(engine::LookRotation(d * (1 / length)));
        seg->SetLocalScale({0.4f, 0.4f, length});
    }
}

void SharkRun::DrawLineRendener(Character& c, float leap, bool roped) {
    const float dt = engine::Time::deltaTime();
    factor_ToRun += dt;
    const engine::Vector3 at = SwimmingSharkPosition(sharkZ, c.transform().position().z,
                                                     factor_ToRun, dt, MaxSharkCharDistance);
    sharkZ = at.z;
    PlaceShark(at + engine::Vector3(0, leap, 0), roped);
}

void SharkRun::KnockedShark() {
    Character* c = Character::Instance();
    if (c == nullptr || !canReplaceRope) return;
    const engine::Vector3 at{0, kSwimDepth, c->transform().position().z + MaxSharkCharDistance};
    sharkZ = at.z;
    // The knock's rope: the hands and 28 points of the rope's curve, t = 2/30 .. 29/30, unsagged.
    const bool sag = useYcurve;
    useYcurve = false;
    PlaceShark(at, true, kKnockRopePoints);
    useYcurve = sag;
}

void SharkRun::FollowCamera(engine::Vector3 target) {
    cameraTarget = target;
    sections::CameraFollow(target);
}

void SharkRun::HandleSwipe(SwipeDir dir, bool /*withoutCtl*/) {
    if (isInStart || exitToCity) return;
    Game* g = Game::Instance();
    IRunner* r = IRunner::Current();
    if (g == nullptr || r == nullptr) return;
    const float duration = g->currentSpeed > 0 ? characterChangeTrackLength / g->currentSpeed : 0;
    switch (dir) {
        case SwipeDir::Up: r->Jump(); break;
        case SwipeDir::Down: r->Roll(); break;
        case SwipeDir::Left: r->ChangeTrack(-1, duration); break;
        case SwipeDir::Right: r->ChangeTrack(1, duration); break;
        default: break;
    }
}

void SharkRun::HandleCriticalHit(bool isShake) {
    if (isShake && RunHooks::cameraShake) RunHooks::cameraShake();
    if (Game* g = Game::Instance()) g->WillDie();
    if (CharacterHooks::stopSpeedUpEffect) CharacterHooks::stopSpeedUpEffect();
}

void SharkRun::SharkRunStop() {
    isActive = isInEnd = isInStart = exitToCity = sharkExit = false;
    if (engine::GameObject* s = shark_.Get())
        if (SharkController* sc = s->GetComponent<SharkController>()) sc->ResetSharkState();
    RunnerWater(0, false);
    HideShark();
    if (CharacterRendering* v = CharacterRendering::Instance()) v->CtlCharacterShadow(true);
    isNewStart = true;
    EndZ = 0;
    AniSpeed = 1;
    changeExitAniSpeed = false;
    canReplaceRope = useYcurve = false;
    ropePoints.clear();
}

engine::Routine SharkRun::Begin() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    if (game == nullptr || c == nullptr) co_return;
    if (isNewStart) {
        canReplaceRope = false;
        OnSharkRunStart.Invoke();
        // The shark leaps out with its rope: the start leap holds the runner's controls.
        isInStart = true;
        startTimer = 0;
        AniSpeed = 1;
        sharkZ = c->Z() + 40;
        rise_ = 0;
        factor = factor_normal = factor_ToRun = 0;
        if (SharkController* sc = Controller()) sc->PlaySharkAnimation();
    }
    isNewStart = false;
    // Towing: the shark's wake, not a shadow, is under the runner.
    while (isActive) {
        if (CharacterRendering* v = CharacterRendering::Instance()) v->CtlCharacterShadow(false);
        if (isInStart) {
            AniSpeed = StartLeapPlayback(startTimer, leapFrameRate, startSlowFrameRate,
                                         endSlowFrameRate, resetToSpeed);
            const float before = startTimer;
            startTimer += engine::Time::deltaTime() * AniSpeed;
            // The runner's start clip keeps pace with the shark's leap.
            if (CharacterRendering* v = CharacterRendering::Instance())
                v->SetSharkClipSpeed(false, AniSpeed);
            if (SharkController* sc = Controller()) {
                if (sc->StepStartLeap(before, startTimer, AniSpeed)) canReplaceRope = true;
            } else if (startTimer * leapFrameRate > kCatchFrame) {
                canReplaceRope = true;  // no shark object: the rope is caught at its usual frame
            }
            if (startTimer >= startLeapLength) {
                isInStart = false;
                canReplaceRope = true;
                if (SharkController* sc = Controller()) sc->StartTowing();
                OnSharkStartEnd.Invoke();
            }
        }
        game->currentSpeed = isInStart || isInEnd ? AniSpeed * kLeapSpeed : game->currentLevelSpeed;
        game->LayTrackChunks();
        game->UpdateMeters();
        game->HandleControls();
        if (game->CurrentState() != this) co_return;
        c->MoveForward();
        if (!isInStart) {
            c->ApplyGravity();
            // On the water the skis spray and the tow rope hums; in the air both stop.
            const bool grounded = c->IsGrounded();
            RunnerWater(0, grounded);
            if (SharkController* sc = Controller()) sc->PlayTowingSound(grounded);
        }
        const float dt = engine::Time::deltaTime();
        if (canReplaceRope) {
            // The runner holds the tow rope: the shark dives and rises from the deep to tow.
            DrawLineRendener(*c, 0, true);
        } else {
            // Its start leap: out of the water ahead of the runner, the rope thrown.
            sharkZ += (c->Z() + MaxSharkCharDistance - sharkZ) * std::min(dt, 1.0f);
            rise_ += dt;
            const engine::Vector3 runner = c->transform().position();
            PlaceShark({runner.x, kSwimDepth - 8 + 8 * std::clamp(rise_, 0.0f, 1.0f), sharkZ},
                       false);
        }
        // The camera looks up towards the runner's head through the start leap and back down
        // to the runner once towed.
        const engine::Vector3 runner = c->transform().position();
        if (isInStart)
            factor += dt * AniSpeed;
        else
            factor_normal += dt * AniSpeed;
        FollowCamera(CameraTarget(isInStart, runner, HeadPoint(runner), factor, factor_normal));
        if (isInEnd) {
            // The shark starts its swim-out; the exit carries the runner to the landing point.
            isInEnd = false;
            if (SharkController* sc = Controller()) sc->EndShark();
            OnSharkStartExit.Invoke();
            isActive = false;
            sharkExit = false;
            exitToCity = true;
        }
        co_await engine::NextFrame();
    }
    if (exitToCity) {
        const engine::Vector3 from = c->transform().position();
        const float length = std::max(sharkExitAlltime - 0.12f, 0.0f);
        if (!(exitSpeed > 0 && std::isfinite(exitSpeed)) && !warnedExitSpeed_) {
            GlobalInit::LogError("SharkRun: exitSpeed is not a positive speed; the exit is not slowed");
            warnedExitSpeed_ = true;
        }
        ExitClock clock;
        changeExitAniSpeed = false;
        float ratio = 0;
        while (ratio < length) {
            const float before = ratio;
            clock = StepExitClock(clock, engine::Time::deltaTime(), exitFrame, leapFrameRate,
                                  exitSpeed);
            ratio = clock.ratio;
            if (clock.slowed && !changeExitAniSpeed) {
                // Past its frame the runner's exit clip (and the exit with it) slows down.
                changeExitAniSpeed = true;
                if (CharacterRendering* v = CharacterRendering::Instance())
                    v->SetSharkClipSpeed(true, exitSpeed > 0 && std::isfinite(exitSpeed)
                                                   ? exitSpeed
                                                   : 1);
            }
            game->LayTrackChunks();
            game->UpdateMeters();
            if (ratio >= swimOutLength) sharkExit = true;
            SharkController* sc = Controller();
            // Skiing on behind the swimming shark; its final leap lets go of the runner.
            RunnerWater(0, !sharkExit);
            if (sc != nullptr) {
                sc->PlayTowingSound(!sharkExit);
                if (sharkExit)
                    sc->StepFinalLeap(std::max(before - swimOutLength, 0.0f),
                                      ratio - swimOutLength);
            }
            const engine::Vector3 at = ExitPosition(from, EndZ, length > 0 ? ratio / length : 1,
                                                    sharkExit);
            c->transform().SetPosition(at);
            c->SetTrackPoint(c->X(), at.z);
            // Its final leap: out of the water in an arc and back in, the rope let go.
            const float leap = std::max(ratio - swimOutLength, 0.0f);
            const float leapLength = std::max(length - swimOutLength, 0.01f);
            const float u = std::clamp(leap / leapLength, 0.0f, 1.0f);
            // In the final leap the rope, let go, sags from the leaping shark for its first
            // 30 frames.
            useYcurve = sharkExit;
            const bool roped = !sharkExit || (leap > 0.1f && leap * leapFrameRate <= 30);
            // (a shark without a leaping model arcs its swimming body instead)
            const bool leaper = sc != nullptr && sc->sharkAni.Get() != nullptr;
            DrawLineRendener(*c, sharkExit && !leaper ? 24 * u * (1 - u) * 4 : 0, roped);
            // The camera rises from the runner towards its head as the exit goes on.
            FollowCamera(SphericalBlend(at, HeadPoint(at), ratio));
            co_await engine::NextFrame();
        }
        exitToCity = false;
        sharkExit = false;
        changeExitAniSpeed = false;
        useYcurve = false;
    }
    if (engine::GameObject* s = shark_.Get())
        if (SharkController* sc = s->GetComponent<SharkController>()) sc->ResetSharkState();
    RunnerWater(0, false);
    // The ride is over (or was over before this entry, as after a knock past its end).
    isNewStart = true;
    isInStart = false;
    if (!isActive) HideShark();
    OnSharkRunStop.Invoke();
    if (game->CurrentState() == this) game->ChangeState(game->GetRunning());
}

// ---------------------------------------------------------------- the triggers

void SharkPickUp::Reflect(engine::FieldList<SharkPickUp>& f) {
    f("IsEnter", &SharkPickUp::IsEnter)("endOffset", &SharkPickUp::endOffset);
}

void SharkPickUp::Collect(PickupParticles*) {
    if (!canPickup) return;
    canPickup = false;
    SharkRun* s = SharkRun::Instance();
    if (s == nullptr) return;
    if (IsEnter) {
        water::PickUpShark();
        s->isActive = true;
    } else if (s->isActive) {
        s->isInEnd = true;
        s->EndZ = transform().position().z + endOffset;
    }
}

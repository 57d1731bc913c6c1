#include "powerups/rides/SharkRun.h"

#include <algorithm>

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Spline.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "powerups/rides/WaterRides.h"
#include "powerups/sections/SectionSteps.h"
#include "run/RunHooks.h"

engine::Ref<SharkRun> SharkRun::instance_;

void SharkRun::Reflect(engine::FieldList<SharkRun>& f) {
    f("MaxSharkCharDistance", &SharkRun::MaxSharkCharDistance)(
        "characterChangeTrackLength", &SharkRun::characterChangeTrackLength)(
        "startLeapLength", &SharkRun::startLeapLength)("leapFrameRate", &SharkRun::leapFrameRate)(
        "startSlowFrameRate", &SharkRun::startSlowFrameRate)(
        "endSlowFrameRate", &SharkRun::endSlowFrameRate)("resetToSpeed", &SharkRun::resetToSpeed)(
        "sharkExitAlltime", &SharkRun::sharkExitAlltime)("swimOutLength", &SharkRun::swimOutLength);
}

void SharkRun::Awake() {
    if (instance_.Get() == nullptr) instance_ = engine::Ref<SharkRun>(this);
}

void SharkRun::Start() {
    // The way back to the menu ends a ride under way.
    if (Game* g = Game::Instance()) {
        const engine::Ref<SharkRun> self(this);
        g->OnStageMenuSequence.AddKeyed(this, [self] {
            if (SharkRun* s = self.Get()) s->SharkRunStop();
        });
    }
}

void SharkRun::OnDestroy() {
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
    shark_ = engine::Ref<engine::GameObject>(s);
    return s;
}

void SharkRun::HideShark() {
    if (engine::GameObject* s = shark_.Get()) s->SetActive(false);
}

void SharkRun::PlaceShark(float rise) {
    engine::GameObject* s = LoadShark();
    Character* c = Character::Instance();
    if (s == nullptr || c == nullptr) return;
    s->SetActive(true);
    const engine::Vector3 runner = c->transform().position();
    engine::Transform* body = s->transform().Find("Body");
    engine::Transform* rope = s->transform().Find("Rope");
    const engine::Vector3 at{runner.x, -8 + 8 * std::clamp(rise, 0.0f, 1.0f), sharkZ};
    if (body != nullptr) body->SetPosition(at);
    if (rope != nullptr) {
        const engine::Vector3 hands = runner + engine::Vector3(0, 9, 4);
        const engine::Vector3 fin = at + engine::Vector3(0, 3, -12);
        const engine::Vector3 d = fin - hands;
        const float length = d.Magnitude();
        if (length > 0.01f) {
            rope->SetPosition(hands + d * 0.5f);
            rope->SetRotation(engine::LookRotation(d * (1 / length)));
            rope->SetLocalScale({0.4f, 0.4f, length});
        }
    }
}

void SharkRun::FollowCamera() {
    if (IRunner* r = IRunner::Current()) sections::CameraFollow(r->RunnerTransform().position());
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
    HideShark();
    isNewStart = true;
    EndZ = 0;
    AniSpeed = 1;
}

engine::Routine SharkRun::Begin() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    if (game == nullptr || c == nullptr) co_return;
    if (isNewStart) {
        OnSharkRunStart.Invoke();
        // The shark leaps out with its rope: the start leap holds the runner's controls.
        isInStart = true;
        startTimer = 0;
        AniSpeed = 1;
        sharkZ = c->Z() + 40;
        rise_ = 0;
    }
    isNewStart = false;
    // Towing.
    while (isActive) {
        if (isInStart) {
            AniSpeed = StartLeapPlayback(startTimer, leapFrameRate, startSlowFrameRate,
                                         endSlowFrameRate, resetToSpeed);
            startTimer += engine::Time::deltaTime() * AniSpeed;
            if (startTimer >= startLeapLength) {
                isInStart = false;
                OnSharkStartEnd.Invoke();
            }
        }
        game->currentSpeed = isInStart || isInEnd ? AniSpeed * kLeapSpeed : game->currentLevelSpeed;
        game->LayTrackChunks();
        game->UpdateMeters();
        game->HandleControls();
        if (game->CurrentState() != this) co_return;
        c->MoveForward();
        if (!isInStart) c->ApplyGravity();
        // The shark swims ahead of the runner, closing in on its towing distance.
        sharkZ += (c->Z() + MaxSharkCharDistance - sharkZ) * std::min(engine::Time::deltaTime(), 1.0f);
        rise_ += engine::Time::deltaTime();
        PlaceShark(rise_);
        FollowCamera();
        if (isInEnd) {
            // The shark starts its swim-out; the exit carries the runner to the landing point.
            isInEnd = false;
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
        float ratio = 0;
        while (ratio < length) {
            ratio += engine::Time::deltaTime();
            game->LayTrackChunks();
            game->UpdateMeters();
            if (ratio >= swimOutLength) sharkExit = true;
            const engine::Vector3 at = ExitPosition(from, EndZ, length > 0 ? ratio / length : 1,
                                                    sharkExit);
            c->transform().SetPosition(at);
            c->SetTrackPoint(c->X(), at.z);
            // The shark swims on ahead and dives once its final leap begins.
            sharkZ += game->currentLevelSpeed * engine::Time::deltaTime();
            if (sharkExit)
                HideShark();
            else
                PlaceShark(1);
            FollowCamera();
            co_await engine::NextFrame();
        }
        exitToCity = false;
        sharkExit = false;
    }
    // The ride is over (or was over before this entry, as after a knock past its end).
    isNewStart = true;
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

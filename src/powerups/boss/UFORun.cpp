/*
 * Runs the space ride as one coroutine, Begin: a climb that lasts until spacestartover is set, a
 * hand-over that places the coins and the end gate, then a loop that steers, pulls the runner to
 * the gate and leaves through EndSpace and EndCity. Steer writes the drag fields; Begin turns them
 * into target_ and moves the body. The counter ride_ ties the pieces together: after a wait the
 * coroutine compares it with its own number, and a delayed exit from an older ride gives up.
 * PickUpUFO enters the state, and InstallSpaceRun registers it and fills the hooks of the coin and
 * track services.
 */
#include "powerups/boss/UFORun.h"

#include <algorithm>

#include "character/Character.h"
#include "character/Running.h"
#include "character/view/CharacterRendering.h"
#include "core/DelayInvoke.h"
#include "core/GlobalInit.h"
#include "engine/Animation.h"
#include "engine/ComponentRegistry.h"
#include "engine/Input.h"
#include "engine/Shader.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/boss/BossCtl.h"
#include "powerups/boss/SpaceRide.h"
#include "powerups/sections/SectionSteps.h"
#include "profile/LocalDB.h"
#include "profile/PlayerInfo.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "profile/ProfileServices.h"
#include "powerups/pickups/TrackPickup.h"
#include "run/CharacterCamera.h"
#include "run/Game.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"
#include "run/camera/TraversingCity.h"
#include "run/objects/Coin.h"
#include "run/objects/CoinPatterns.h"
#include "run/track/TrackController.h"
#include "run/track/TrackPieceController.h"

using engine::Vector3;

engine::Ref<UFORun> UFORun::instance_;

namespace {

// Both tangents equal the total rise, which keeps the curve straight between its two keys. Line(0,
// 1) gives 0.5 at the middle, which Lift turns into a height of 10.
engine::AnimationCurve Line(float from, float to) {
    engine::AnimationCurve c;
    c.AddKey({0, from, to - from, to - from});
    c.AddKey({1, to, to - from, to - from});
    return c;
}

void Show(engine::Transform* t, bool on) {
    if (t != nullptr) t->gameObject().SetActive(on);
}

}  // namespace

void UFORun::Reflect(engine::FieldList<UFORun>& f) {
    f("allCoinDistance", &UFORun::allCoinDistance)("lineCoinDistance", &UFORun::lineCoinDistance)(
        "spiralCoinDistance", &UFORun::spiralCoinDistance)("startUpFrame", &UFORun::startUpFrame)(
        "endUpFrame", &UFORun::endUpFrame)("up_y_curve", &UFORun::up_y_curve)(
        "startSpeedFrame", &UFORun::startSpeedFrame)(
        "endSpeedChangeFrame", &UFORun::endSpeedChangeFrame)("speedCurve", &UFORun::speedCurve)(
        "spaceCam", &UFORun::spaceCam)("spacePlane", &UFORun::spacePlane)(
        "spaceSpeedLine", &UFORun::spaceSpeedLine)("defaultFrameRate", &UFORun::defaultFrameRate);
}

void UFORun::Awake() {
    // The first state to wake keeps the slot; a later one does not replace it.
    if (instance_.Get() == nullptr) instance_ = engine::Ref<UFORun>(this);
    // A scene that gives no lift profile climbs in a straight line to the full height.
    if (up_y_curve.length() == 0) up_y_curve = Line(0, 1);
    ShowSpaceGear(false);
}

void UFORun::Start() {
    isActive = false;
    if (Game* g = Game::Instance()) {
        const engine::Ref<UFORun> self(this);
        g->OnStageMenuSequence.AddKeyed(this, [self] {
            if (UFORun* run = self.Get()) {
                // Raising the number makes a suspended Begin return at its next check and drops a
                // pending delayed exit. Collisions are restored only when a ride still has them
                // off.
                ++run->ride_;
                if (run->collisionsOff_) sections::RunnerCollisions(true);
                run->collisionsOff_ = false;
                run->isActive = false;
                run->EndSetting();
            }
        });
    }
}

void UFORun::OnDestroy() {
    // The handler was added with this object as its key, so it can be taken out here without
    // keeping a separate handle.
    if (Game* g = Game::Instance()) g->OnStageMenuSequence.RemoveKey(this);
    if (instance_.Get() == this) instance_.Reset();
}

UFORun* UFORun::Instance() {
    if (UFORun* s = instance_.Get()) return s;
    // The search runs only when no instance is held and a world exists; what it finds is kept for
    // later calls.
    UFORun* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<UFORun>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<UFORun>(found);
    return found;
}

// Collects the values at the moment of the call, so where Begin calls it decides what observers
// see. With no runner the position keeps its default.
void UFORun::Tell(Notice::Kind kind) {
    Notice n;
    n.kind = kind;
    if (IRunner* r = IRunner::Current()) n.at = r->RunnerTransform().position();
    n.coins = GameStats::Instance().coins();
    n.bendY = engine::Shader::GetGlobalFloat(engine::Shader::kBendY);
    OnNotice.Invoke(n);
}

void UFORun::ShowSpaceGear(bool show) {
    if (engine::Camera* cam = spaceCam.Get()) cam->gameObject().SetActive(show);
    Show(spacePlane.Get(), show);
    if (engine::ParticleSystem* lines = spaceSpeedLine.Get()) {
        if (!show) lines->Stop();
        // Showing the gear does not start the speed lines: they appear only if already playing.
        // Begin starts them itself during the climb.
        lines->gameObject().SetActive(show && lines->isPlaying());
    }
}

// The first listed clip that exists and has a positive rate wins, then the setting, then 30. The
// result is therefore above zero, and FrameSeconds never falls into its zero case during the
// climb. At 30 frames a second, frame 15 is 0.5 seconds.
float UFORun::ClipFrameRate() const {
    // The climb is timed by frames of the runner's start clip.
    if (CharacterRendering* view = CharacterRendering::Instance())
        if (engine::Animation* anim = view->animation())
            for (const std::string& name : view->animations().UFOSTART)
                if (const engine::AnimationClip* clip = anim->GetClip(name))
                    if (clip->frameRate() > 0) return clip->frameRate();
    return defaultFrameRate > 0 ? defaultFrameRate : 30;
}

engine::Routine UFORun::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    BossCtl* ctl = BossCtl::Instance();
    if (game == nullptr || runner == nullptr) co_return;
    // This coroutine's own number. Each wait below is followed by a comparison with ride_, so a
    // ride ended by the menu or replaced by a newer one stops moving the runner.
    const int ride = ++ride_;
    engine::Transform& body = runner->RunnerTransform();

    // ---- first step ----
    if (CharacterRendering* view = CharacterRendering::Instance()) view->CtlCharacterShadow(false);
    // The flag is static and stays true after an earlier ride; left set, it would skip the climb
    // loop altogether.
    spacestartover = false;
    // The climb passes through what stands on the track below; collisions come back at the exit.
    sections::RunnerCollisions(false);
    // Remembered so that the menu handler can restore collisions if the ride is broken off before
    // EndSpace.
    collisionsOff_ = true;
    // The links must exist before OnUFORunStart fires, or the view would miss the start of the
    // ride.
    ConnectView();
    OnUFORunStart.Invoke();
    if (TrackController* track = TrackController::Instance()) track->LaySubTrackPiecesNow(body.position().z);
    // The space gear rides with the runner from now on.
    if (engine::Camera* cam = spaceCam.Get()) cam->transform().SetParent(&body, true);
    if (engine::Transform* plane = spacePlane.Get()) plane->SetParent(&body, false);
    if (engine::ParticleSystem* lines = spaceSpeedLine.Get()) lines->transform().SetParent(&body, false);
    CharacterCamera* follow = CharacterCamera::Current();
    engine::Camera* cam = spaceCam.Get();
    if (cam != nullptr) {
        if (follow != nullptr && follow->Camera() != nullptr) {
            const engine::Camera* from = follow->Camera();
            // The space camera takes over the follow camera's place, turn and field of view before
            // it is switched on, so the picture does not jump.
            cam->transform().SetPosition(from->transform().position());
            cam->transform().SetRotation(from->transform().rotation());
            cam->fieldOfView = from->fieldOfView;
        }
        cam->gameObject().SetActive(true);
        cam->SetEnabled(true);
    }
    if (follow != nullptr) follow->SetCharCamView(false);
    if (ctl != nullptr)
        if (engine::Transform* door = ctl->SpaceDoor.Get()) {
            // The entry gate is placed relative to the runner: from z 1000 it stands at z 1450, 25
            // above the runner.
            door->SetPosition(body.position() + Vector3(0, 25, 450));
            door->gameObject().SetActive(true);
        }
    float elapsed = 0;
    float lift = 0;
    // Read after the follow camera's place was copied, because the climb holds the camera at this
    // x and y.
    const Vector3 camStart = cam != nullptr ? cam->transform().position() : Vector3();
    const float frameRate = ClipFrameRate();
    float runnerZ = body.position().z;
    Tell(Notice::Kind::Climb);

    // ---- the climb, until the runner passes the entry gate ----
    bool first = true;
    // The first pass moves the runner without waiting. Later passes wait a frame, then let the
    // controller check the distance reached in the previous one, so the flag can end the climb
    // before another step is taken.
    while (!spacestartover) {
        if (!first) {
            co_await engine::NextFrame();
            if (ride != ride_) co_return;
            if (BossCtl* c = BossCtl::Instance()) c->CheckSpaceStart(runnerZ);
            if (spacestartover) break;
        }
        first = false;
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        // The factor scales only this step and leaves currentSpeed alone. At speed 100, a factor
        // of 1.5 and a frame of 0.02 seconds, the runner advances 3.
        runnerZ += game->currentSpeed *
                   space::ClimbSpeedFactor(speedCurve, elapsed, frameRate, endSpeedChangeFrame) * dt;
        // With the default frames at 30 a second, the lift starts at about 0.17 seconds and is
        // complete at 0.5. Until then the height stays at the initial 0.
        if (elapsed >= space::FrameSeconds(startUpFrame, frameRate))
            lift = space::Lift(up_y_curve, elapsed, frameRate, startUpFrame, endUpFrame);
        if (elapsed >= space::FrameSeconds(startSpeedFrame, frameRate))
            if (engine::ParticleSystem* lines = spaceSpeedLine.Get()) {
                // The object is made active before Play, and Play is skipped while the lines run,
                // since this branch is reached again each frame.
                lines->gameObject().SetActive(true);
                if (!lines->isPlaying()) lines->Play();
            }
        body.SetPosition(Vector3(body.position().x, lift, runnerZ));
        if (cam != nullptr) {
            const Vector3 p = cam->transform().position();
            // The camera is a child of the runner and would rise with it. Restoring x and y leaves
            // just the forward motion, so the runner climbs within the picture.
            cam->transform().SetPosition(Vector3(camStart.x, camStart.y, p.z));
        }
        game->UpdateMeters();
        game->LayTrackChunks();
    }

    // ---- into space ----
    ctl = BossCtl::Instance();
    // The controller is fetched again because frames have passed since the pointer was first read.
    if (ctl != nullptr) ctl->StartChangeIntoSpaceCam();
    // Out in space no city's skyline stands on the horizon.
    if (engine::GameObject* bg = game->FarBgModel.Get()) bg->SetActive(false);
    OnUFOFly.Invoke();
    // From here on the coins' ufoRunActive hook answers true.
    isActive = true;
    // With the default distances and a runner at z 1000, the coins start at 1300, the line runs to
    // 2300 and the spiral to 2800. The free stretch ends at 4300, the end gate stands at 4600,
    // rideEndZ_ is 4000, and the boss section is left past 2000.
    coinsStartZ_ = runnerZ + space::kCoinsAhead;
    if (InAirCoinsManager* coins = InAirCoinsManager::Instance()) {
        coins->SpaceSpawn(coinsStartZ_, lineCoinDistance, space::kCoinHeight, 0);
        coins->SpaceSpawn(coinsStartZ_ + lineCoinDistance, spiralCoinDistance, space::kCoinHeight, 1);
    }
    rideEndZ_ = body.position().z + allCoinDistance;
    if (ctl != nullptr)
        if (engine::Transform* gate = ctl->SpaceEndDoor.Get()) {
            // The end gate stands beyond the free stretch, on the middle lane above the track.
            gate->SetPosition(Vector3(0, 10, coinsStartZ_ + allCoinDistance + 300));
            gate->gameObject().SetActive(true);
        }
    dragOrigin_ = dragOffset_ = Vector3();
    // The drag starts from where the climb ended, so with no finger down the runner holds that
    // place, within the steering box.
    dragBase_ = target_ = body.position();
    Tell(Notice::Kind::Space);

    // ---- the ride ----
    bool pulling = false;
    while (isActive) {
        // The first ride of an installation stops the game until the screen is touched (or
        // the tip's time-out passes).
        if (space::TipDue(Self::PlayerPrefsSelfSelf::GetInt("FirstInSpace", 0), runnerZ, coinsStartZ_)) {
            // Stored before the wait, so a tip that is broken off does not come back on the next
            // ride.
            Self::PlayerPrefsSelfSelf::SetInt("FirstInSpace", 1);
            if (RunHooks::spaceTouchHint) RunHooks::spaceTouchHint(true);
            Tell(Notice::Kind::Tip);
            engine::Time::SetTimeScale(0);
            float waited = 0;
            while (!space::TipOver(waited, engine::Input::touchCount())) {
                co_await engine::NextFrame();
                if (ride != ride_) co_return;
                // Scaled time stands still at time scale 0, so the time-out has to count unscaled
                // seconds.
                waited += engine::Time::unscaledDeltaTime();
            }
            engine::Time::SetTimeScale(1);
            LocalDB::SetfirstGuideSlingRun();
            if (RunHooks::spaceTouchHint) RunHooks::spaceTouchHint(false);
        }
        const float dt = engine::Time::deltaTime();
        game->LayTrackChunks();
        game->UpdateMeters();
        game->HandleControls();
        runnerZ += game->currentSpeed * dt;
        ctl = BossCtl::Instance();
        // Steering waits until the controller reports its space camera in place. Until then the
        // offset stays zero and the target rests on the drag base.
        if (ctl != nullptr && ctl->setSpaceCam) Steer();
        if (!space::PastFreeStretch(runnerZ, coinsStartZ_, allCoinDistance)) {
            target_ = space::SteerTarget(dragBase_, dragOffset_);
        } else {
            if (!pulling) {
                // The flag makes the Pull notice go out once per ride, although this branch runs
                // each frame up to the gate.
                pulling = true;
                Tell(Notice::Kind::Pull);
            }
            // The pull starts from the last steered target, so control passes over without a jump.
            // Without a gate the target stays put and the runner flies straight on.
            if (ctl != nullptr && ctl->SpaceEndDoor)
                target_ = space::PullToGate(target_, ctl->SpaceEndDoor->position(), dt);
        }
        // The depth comes from runnerZ, not from the target, so the pull shifts the runner
        // sideways and in height without changing its forward speed.
        body.SetPosition(Vector3(target_.x, target_.y, runnerZ));
        // Without a gate the fallback equals the end of the free stretch, 4300 in the example
        // above, so the ride still ends.
        const float gateZ = ctl != nullptr && ctl->SpaceEndDoor ? ctl->SpaceEndDoor->position().z
                                                                : rideEndZ_ + 300;
        if (space::ReachesEndGate(runnerZ, coinsStartZ_, allCoinDistance, gateZ)) {
            Show(spacePlane.Get(), true);
            // The runner's own lane and distance follow the ride's place, so running goes on
            // from the gate (on the nearest lane) and not from where the ride began.
            runner->PlaceAt(body.position());
            Tell(Notice::Kind::Exit);
            game->SetTransitionCityOrder(CityTransitionType::MainCity_Enter);
            game->PickupTransition();
            EndSpace();
            // The fight's section ends with the ride: left open, the run would count as in the
            // fight (no automatic back-run, the life bar kept) until the menu.
            EndCity();
            // The coroutine ends while isActive is still true; the delayed step in EndSpace clears
            // it half a second later.
            co_return;
        }
        if (ctl != nullptr && ctl->setSpaceCam && cam != nullptr) {
            const Vector3 p = cam->transform().position();
            // As a child the camera would follow the runner's steering. Fixing x at 0 and y at the
            // controller's height makes the runner move across the picture instead.
            cam->transform().SetPosition(Vector3(0, ctl->spaceCamPos.y, p.z));
        }
        runnerZ = body.position().z;
        // Once the threshold is passed this runs in each remaining frame, so LeaveSpace has to
        // bear repeated calls.
        if (space::LeavesBossSection(runnerZ, rideEndZ_) && ctl != nullptr) ctl->LeaveSpace();
        co_await engine::NextFrame();
        if (ride != ride_) co_return;
    }
}

void UFORun::ConnectView() {
    // The runner's view of this run (made after this state when the scene loads) plays the
    // ride's clips; keyed by this state, so connecting again replaces the earlier links.
    CharacterRendering* view = CharacterRendering::Instance();
    if (view == nullptr) return;
    const engine::Ref<CharacterRendering> ref(view);
    OnUFORunStart.AddKeyed(this, [ref] {
        if (CharacterRendering* v = ref.Get()) v->OnSwitchToUFORun();
    });
    OnUFOFly.AddKeyed(this, [ref] {
        if (CharacterRendering* v = ref.Get()) v->OnSwitchToUFOFly();
    });
    OnUFORunStop.AddKeyed(this, [ref] {
        if (CharacterRendering* v = ref.Get()) v->OnSwitchUFORunStop();
    });
}

// Measures the drag from the point where the finger went down, not from frame to frame, so the
// target does not build up rounding errors. With no touch the last offset stays in force.
void UFORun::Steer() {
    if (engine::Input::touchCount() < 1) return;
    engine::Camera* cam = spaceCam.Get();
    if (cam == nullptr) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    // Both ends of the drag are projected at the same depth of 100, which makes their difference
    // usable as a world offset.
    const Vector3 world =
        cam->ScreenToWorldPoint(Vector3(touch.position.x, touch.position.y, 100));
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            dragOrigin_ = world;
            break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary:
            // A finger 10 units right of its origin gives a target 8 units right of the drag base.
            dragOffset_ = world - dragOrigin_;
            break;
        default:
            // When the finger lifts, the runner's present place becomes the new base and the
            // offset is cleared. The runner stays where it is, and travel beyond the box is not
            // carried into the next drag.
            dragOffset_ = Vector3();
            if (IRunner* r = IRunner::Current()) dragBase_ = r->RunnerTransform().position();
            break;
    }
}

void UFORun::EndSpace() {
    sections::RunnerCollisions(true);
    collisionsOff_ = false;
    if (engine::ParticleSystem* lines = spaceSpeedLine.Get()) {
        lines->Stop();
        lines->gameObject().SetActive(false);
    }
    if (Game* g = Game::Instance()) {
        g->speed.min = 110;
        g->speed.max = 220;
    }
    EndSetting();
    if (BossCtl* ctl = BossCtl::Instance())
        for (const auto& star : ctl->SpaceStars) Show(star.Get(), false);
    // The number is copied now because another ride may have begun by the time the delayed step
    // runs; that step must not stop it.
    const int ride = ride_;
    const engine::Ref<UFORun> self(this);
    DelayInvoke::delayDo([self, ride] {
        UFORun* run = self.Get();
        if (run == nullptr || ride != run->ride_) return;
        // Cleared before OnUFORunStop fires, so listeners already find the ride inactive.
        run->isActive = false;
        if (CharacterRendering* view = CharacterRendering::Instance())
            view->CtlCharacterShadow(true);
        run->OnUFORunStop.Invoke();
        run->Tell(Notice::Kind::Stop);
        Game* g = Game::Instance();
        if (g == nullptr) return;
        // The exit started the city traversal; cutting it here would leave the new city half
        // set up. The traversal hands over to Running itself when it is done, so only a run
        // still in the ride (or in no state) is switched here.
        CharacterState* now = g->CurrentState();
        if (now == nullptr || now == run) g->ChangeState(g->running.Get());
    }, 0.5f, false);
}

// Shared by the regular exit and the menu handler, so each object is touched only if it is
// present. Collisions, isActive and the gear's parent are not handled here; the callers deal with
// the first two.
void UFORun::EndSetting() {
    if (CharacterCamera* follow = CharacterCamera::Current()) follow->SetCharCamView(true);
    if (Game* g = Game::Instance())
        if (engine::GameObject* bg = g->FarBgModel.Get()) bg->SetActive(true);
    if (engine::Camera* cam = spaceCam.Get()) {
        cam->SetEnabled(false);
        cam->gameObject().SetActive(false);
    }
    Show(spacePlane.Get(), false);
}

void UFORun::EndCity() {
    if (BossCtl* ctl = BossCtl::Instance()) ctl->EndBossLevel();
}

namespace powerups {

void PickUpUFO() {
    Game* g = Game::Instance();
    UFORun* run = UFORun::Instance();
    if (g == nullptr) return;
    if (run == nullptr) {
        // With no ride to enter, the fight's section is closed here, since the EndCity call at the
        // end of Begin will not happen.
        GlobalInit::LogError("UFORun: no space ride in the scene; the run goes on in the city");
        if (BossCtl* ctl = BossCtl::Instance()) ctl->EndBossLevel();
        return;
    }
    g->ChangeState(run);
}

void InstallSpaceRun() {
    engine::ComponentRegistry::Register<UFORun>("UFORun");
    // The instance is looked up at each call, so the hook can be installed before a scene holds a
    // ride and answers false until then.
    CoinServices::ufoRunActive = [] {
        UFORun* run = UFORun::Instance();
        return run != nullptr && run->isActive;
    };
    // The boss city's entry is drawn once the player has run more than three runs, and, once a
    // fight has been met, only when its cool-down is over.
    TrackServices::spaceEntryAllowed = [] {
        // An interval hook that is not set counts as 0 hours.
        const int interval = ProfileServices::intervalHoursStartSpace
                                 ? ProfileServices::intervalHoursStartSpace()
                                 : 0;
        // The cool-down counts the hours since the last fight, as the portal's gate does.
        const bool cooling = TransltionPickup::SpaceEntryCoolingDown(
            engine::Wall().UtcNow(), PlayerInfo::Instance().LastEnterSpaceDate(), interval);
        // A running cool-down blocks the entry only when the second value is true: enough runs,
        // false and cooling still allows it.
        return space::EntryAllowed(LocalDB::IsCaninBossbyRunTimes(), LocalDB::IsFirstInBoss(),
                                   cooling);
    };
}

}  // namespace powerups

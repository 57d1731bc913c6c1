/*
 * Drives the cart ride, the throw between two carts and carts that roll as scenery. MineCar's
 * routine polls the shared riding flag every frame: Before sets the ride up, the loop manages the
 * rolling sound, and After cleans up once the flag is cleared. MineBoundJump needs
 * SetBoundJumpData before Begin, then flies the runner step by step until NextStep reports a
 * landing and Land returns to Running. Its isActive flag tells MineCar whether a cart was entered
 * or left by a throw, which decides the ride number, the cart left behind and the start of the
 * stop event. CarAnimator stands apart and only follows its spline.
 */
#include "powerups/sections/MineCar.h"

#include <algorithm>
#include <cmath>

#include "character/Character.h"
#include "character/view/CharacterRenderingEffects.h"
#include "character/view/RunnerAttachments.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "engine/GameObject.h"
#include "engine/Spline.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "powerups/attachments/TimedPowerups.h"
#include "powerups/pickups/TrackPickup.h"
#include "powerups/sections/SectionMath.h"
#include "powerups/sections/SectionSteps.h"
#include "run/GameStats.h"

// ---------------------------------------------------------------- the cart

MineCar& MineCar::Instance() {
    // Never deleted, so the `this` captured by the runner's listeners stays valid until the
    // program ends.
    static MineCar* car = new MineCar();
    return *car;
}

bool MineCar::InMinCar() {
    return MineCarRide::InMinCar;
}

// Clearing the flag does not end the ride on the spot: Run notices it at its next step and then
// calls After.
void MineCar::SetInMinCar(bool riding) {
    MineCarRide::InMinCar = riding;
}

bool MineCar::WantsRollingLoop(bool inMinCar, bool playSound, bool throwActive, bool grounded) {
    return inMinCar && playSound && !throwActive && grounded;
}

StateRoutine MineCar::Begain() {
    return StateRoutine(Run());
}

namespace {

// Tells a cart change by throw from ordinary boarding or leaving; false when no throw state
// exists.
bool ThrowActive() {
    MineBoundJump* j = MineBoundJump::Instance();
    return j != nullptr && j->isActive;
}

void ShowCart(bool on) {
    if (RunnerAttachments* v = RunnerAttachments::Instance()) v->Show(RunnerAttachmentKind::MineCar, on);
}

}  // namespace

void MineCar::ListenToRunner() {
    IRunner* runner = IRunner::Current();
    if (runner == nullptr) return;
    // A jump or a lane change in the cart silences the rolling loop; a landing, or 1.5 s after
    // the lane change, lets it play again.
    RunnerEvents& e = runner->events;
    // The listeners are not taken off when a ride ends, so each one checks the riding flag itself.
    e.OnJump.AddKeyed(this, [this] {
        if (InMinCar()) PlayMineRunSound = false;
    });
    e.OnChangeTrack.AddKeyed(this, [this](OnChangeTrackDirection) {
        if (!InMinCar()) return;
        PlayMineRunSound = false;
        // Another lane change moves the deadline on: changes at 10.0 s and 11.0 s keep the loop
        // silent until 12.5 s, unless a landing allows it sooner.
        soundBackAt_ = engine::Time::time() + 1.5;
    });
    e.OnLanding.AddKeyed(this, [this](engine::Transform*) {
        if (InMinCar()) PlayMineRunSound = true;
    });
}

void MineCar::SetRollingLoop(bool on) {
    AudioPlayer* audio = AudioPlayer::Instance();
    if (audio == nullptr) return;
    if (on) {
        audio->PlayCharModelSound("mine_loop", false);
        rollingLoopOn_ = true;
    } else if (rollingLoopOn_) {
        audio->StopCharModelSound("mine_loop");
        rollingLoopOn_ = false;
    }
}

void MineCar::Before() {
    paused_ = false;
    // Drops a deadline left over from an earlier ride.
    soundBackAt_ = -1;
    ListenToRunner();
    // A cart boarded from the track begins a ride; one reached by a throw goes on with it.
    if (!ThrowActive()) ++rideNumber;
    IRunner* runner = IRunner::Current();
    if (runner != nullptr && runner->IsStumbling()) runner->StopStumble();
    CoinMagnet::Instance().StopHoldMagent();  // the magnet rides in the cart now
    if (!OnMineCarStart.Empty()) {
        // Set before the event is raised, so its listeners already find it set.
        if (Game* g = Game::Instance()) g->forceChangeScreenBg = true;
        OnMineCarStart.Invoke();
    }
    ShowCart(true);
}

void MineCar::LeaveCartBehind() {
    RunnerAttachments* view = RunnerAttachments::Instance();
    if (view == nullptr || view->Objects(RunnerAttachmentKind::MineCar).empty()) return;
    engine::GameObject* cart = view->Objects(RunnerAttachmentKind::MineCar).front().Get();
    CharacterModel* model = view->model();
    if (cart == nullptr || model == nullptr) return;
    // The copy is kept and used again at later rides' ends; it is made anew only when the
    // reference has become empty.
    engine::GameObject* left = leaveMineCar_.Get();
    if (left == nullptr) {
        // One copy of the cart model, made at the first ride's end, free in the world.
        left = engine::Instantiate("Characters/Attachments/MineCar");
        if (left == nullptr) {
            GlobalInit::LogError("MineCar: no cart model to leave behind");
            return;
        }
        left->SetName("LeftMineCar");
        left->SetActive(false);
        leaveMineCar_ = engine::Ref<engine::GameObject>(left);
    }
    // The model sinks it from where the ridden cart is.
    model->meshMineCar = engine::Ref<engine::GameObject>(cart);
    model->leaveMineCar = engine::Ref<engine::GameObject>(left);
    model->WaitLeaveMineCar();
}

// Runs after the riding flag has been cleared. A throw only hides the cart: no copy stays behind
// and no stop event is raised, because the ride goes on in the next cart.
void MineCar::After() {
    // The cart the runner hops out of (not one a throw leaves) stays behind and sinks.
    Game* game = Game::Instance();
    if (!ThrowActive() && game != nullptr && game->IsInGame.Value() && !game->isDead)
        LeaveCartBehind();
    // Must follow LeaveCartBehind, which hands the ridden cart to the model as the place where the
    // copy starts to sink.
    ShowCart(false);
    Game* g = Game::Instance();
    // Not for a runner that died in the cart: the stop event hops the runner out.
    if (!OnMineCarStop.Empty() && !ThrowActive() && g != nullptr && g->IsInGame.Value() &&
        !g->isDead) {
        g->forceChangeScreenBg = true;
        OnMineCarStop.Invoke();
    }
}

engine::Routine MineCar::Run() {
    Before();
    PlayMineRunSound = true;
    while (true) {
        // Tested before any sound work, so a ride cleared between two frames asks for no further
        // loop. If the flag is already clear on the first pass, After still follows Before.
        if (!InMinCar()) {
            PlayMineRunSound = false;
            SetRollingLoop(false);
            After();
            co_return;
        }
        // The deadline may pass while the runner is in the air after a jump; the grounded test
        // below still keeps the loop quiet then.
        if (soundBackAt_ >= 0 && engine::Time::time() >= soundBackAt_) {
            soundBackAt_ = -1;
            PlayMineRunSound = true;
        }
        IRunner* runner = IRunner::Current();
        const bool grounded = runner != nullptr && runner->IsGrounded();
        // The loop is a looping clip: asked for again each step while wanted (no restart), and
        // stopped while not, so it never rolls on under a jump, a throw or after the ride.
        const bool wanted = WantsRollingLoop(true, PlayMineRunSound, ThrowActive(), grounded);
        SetRollingLoop(wanted);
        co_await engine::NextFrame();
    }
}

// ---------------------------------------------------------------- the throw

engine::Ref<MineBoundJump> MineBoundJump::instance_;

void MineBoundJump::Reflect(engine::FieldList<MineBoundJump>& f) {
    f("characterChangeTrackLength", &MineBoundJump::characterChangeTrackLength)(
        "fadeInPosition", &MineBoundJump::fadeInPosition)("yOffset", &MineBoundJump::yOffset);
}

void MineBoundJump::Awake() {
    instance_ = engine::Ref<MineBoundJump>(this);
}

void MineBoundJump::OnDestroy() {
    // Only the registered object clears the reference, so destroying an older one does not drop
    // its successor.
    if (instance_.Get() == this) instance_.Reset();
}

// Falls back to a search of the world when nothing is registered, and remembers what it finds;
// without a world it returns null.
MineBoundJump* MineBoundJump::Instance() {
    if (MineBoundJump* s = instance_.Get()) return s;
    MineBoundJump* found =
        engine::World::CurrentOrNull() ? engine::FindObjectOfType<MineBoundJump>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<MineBoundJump>(found);
    return found;
}

// Stores one throw's data for Begin, which later shifts startPosition.z to fit the runner.
// jumpDistance is a divisor in the flight, so it must not be 0 there.
void MineBoundJump::SetBoundJumpData(float height, float distance, float total,
                                     engine::Vector3 position, bool isoutCtl, float curSpeed,
                                     MultipleSwipeDir swipedir, engine::Transform* endTrans) {
    if (Character* c = Character::Instance()) c->ResetCharPosByX();
    sections::CheckPadData("MineBoundJump", height, distance, total, curSpeed);
    jumpHeight = height;
    jumpDistance = distance;
    totalDistance = total;
    startPosition = position;
    IsOutCtl = isoutCtl;
    jumpSpeedCur = curSpeed;
    EndPos = swipedir;
    // Held as a reference and not a raw pointer, because the landing piece can be recycled during
    // the flight.
    EndTrans = engine::Ref<engine::Transform>(endTrans);
}

// Measured from startPosition.z, so the values fit the flight only after Begin has shifted that
// start.
float MineBoundJump::HeightAt(float z) const {
    return sections::PadHeightAt(z, startPosition.z, startPosition.y, jumpDistance, jumpHeight,
                                 yOffset, fadeInPosition);
}

// The cart flag counts only from endZ on, so a flag still set at take-off cannot end the throw.
// With a target at 800, z 790 flies on; at 805 without a cart, a height of 3 still flies and a
// height of 0 lands on the track.
MineBoundJump::ThrowStep MineBoundJump::NextStep(float z, bool hasTarget, float endZ,
                                                 bool inMinCar, float heightAboveTrack) {
    if (z < endZ) return ThrowStep::Fly;
    if (!hasTarget) return ThrowStep::LandWithoutTarget;
    if (inMinCar) return ThrowStep::LandInCart;
    return heightAboveTrack <= 0 ? ThrowStep::LandOnTrack : ThrowStep::Fly;
}

void MineBoundJump::NotifyOnStart() {
    if (!OnMineBoundStart.Empty()) OnMineBoundStart.Invoke();
}

void MineBoundJump::NotifyOnStop() {
    if (OnMineBoundStop.Empty()) return;
    OnMineBoundStop.Invoke();
    if (Character* c = Character::Instance()) c->ResetCharPosByX();
}

engine::Routine MineBoundJump::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || runner == nullptr) co_return;
    // Set before the first wait, so MineCar sees the throw while it silences its loop and puts the
    // cart away.
    isActive = true;
    loggedLost_ = false;
    GameStats& stats = GameStats::Instance();
    stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    if (Character* c = Character::Instance()) {
        c->inAirJump = false;
        c->isJumping = false;
        c->isFalling = false;
    }
    // Paired with Resume in Land. MineCar answers false to ShouldPauseInFlypack, as the ride has
    // to go on during the throw.
    if (IRunAttachments* a = game->Attachment()) a->PauseInFlypackMode();
    if (runner->IsStumbling()) runner->StopStumble();
    // Join the arc where its rising side is at the runner's height.
    const engine::Vector3 at = runner->RunnerTransform().position();
    // A height of 0 would divide by zero, so such a throw joins at the arc's beginning.
    const float t0 = jumpHeight > 0 ? sections::CalcTB((at.y - startPosition.y) / jumpHeight) : 0;
    // Moves the arc under the runner instead of moving the runner. With a distance of 800, t0 of
    // 0.1 and the runner at z 1000, the start becomes 920, and (1000 - 920) / 800 gives 0.1 again.
    startPosition.z = at.z - jumpDistance * t0;
    if (RunnerAttachments* v = RunnerAttachments::Instance()) {
        if (CharacterRenderingEffects* fx = v->effects()) fx->PlayMineMagnetEffect(false);
        v->Show(RunnerAttachmentKind::MineCoinMagnet, false);
    }
    NotifyOnStart();
    sections::CameraStartY();
    sections::CameraTransition(CameraFollowMode::SpringUp, 1);
    while (true) {
        const engine::Vector3 p = runner->RunnerTransform().position();
        // The landing point is read each step: a recycled piece takes it away.
        const engine::Transform* target = EndTrans.Get();
        const bool hasTarget = target != nullptr && target->gameObject().activeInHierarchy();
        // Without a target the end is that of the shifted arc: a start of 920 and a total of 800
        // give 1720.
        const float endZ = hasTarget ? target->position().z : startPosition.z + totalDistance;
        const ThrowStep step = NextStep(p.z, hasTarget, endZ, MineCar::InMinCar(),
                                        HeightAt(p.z) - sections::TrackHeightAt(p.z));
        if (step != ThrowStep::Fly) {
            // Landing in a cart is the normal end and is not logged.
            if (step != ThrowStep::LandInCart && !loggedLost_) {
                loggedLost_ = true;
                GlobalInit::Log(step == ThrowStep::LandWithoutTarget
                                    ? "MineBoundJump: the landing point is gone; landing at the arc's end"
                                    : "MineBoundJump: no cart past the landing point; landing on the track");
            }
            Land();
            co_return;
        }
        game->HandleControls();
        // The height is held at 0 or more, so a runner past the landing point does not sink below
        // the track before the landing is detected.
        const float z1 = sections::StepForward(*game, *runner, jumpSpeedCur, [this](float nz) {
            return std::max(HeightAt(nz) - sections::TrackHeightAt(nz), 0.0f);
        });
        const float t = (z1 - startPosition.z) / jumpDistance;
        // The camera's spring is complete at half the jump distance: 400 of 800 units give t = 0.5
        // and a progress of 1.
        sections::CameraSpringProgress(std::clamp(2 * t, 0.0f, 1.0f));
        sections::CameraFollow(runner->RunnerTransform().position());
        game->UpdateMeters();
        game->LayTrackChunks();
        co_await engine::NextFrame();
    }
}

void MineBoundJump::Land() {
    Game* game = Game::Instance();
    // Cleared before the stop event, so listeners that ask already find the throw over.
    isActive = false;
    NotifyOnStop();
    if (game == nullptr) return;
    game->ChangeState(game->GetRunning());
    // The fall speed is worked out from the arc, gravity and the fall limit, so the runner goes on
    // falling in Running instead of starting from rest. It is set after the change of state.
    sections::SetRunnerFall(sections::BoundLandingSpeed(totalDistance, jumpDistance, jumpHeight,
                                                        yOffset, sections::RunnerGravity(),
                                                        sections::RunnerFallLimit()));
    if (IRunAttachments* a = game->Attachment()) a->Resume();
}

// ---------------------------------------------------------------- scenery carts

void CarAnimator::Reflect(engine::FieldList<CarAnimator>& f) {
    f("spline", &CarAnimator::spline)("wrapMode", &CarAnimator::wrapMode)(
        "speed", &CarAnimator::speed)("rotationOffset", &CarAnimator::rotationOffset)(
        "customValues", &CarAnimator::customValues);
}

// Over 0 to 1, Loop turns 2.3 into 0.3 and, because floor rounds down, -0.25 into 0.75; Once holds
// 2.3 at 1.
float CarAnimator::WrapValue(float v, float start, float end, WrapMode wMode) {
    const float length = end - start;
    switch (wMode) {
        case WrapMode::Default:
        case WrapMode::Loop: {
            // An empty or reversed range would break the division below, so it yields the start.
            if (!(length > 0)) return start;
            return start + (v - std::floor(v / length) * length);
        }
        case WrapMode::Once:
        case WrapMode::ClampForever:
            // std::clamp needs its bounds in order, hence min and max for a range given backwards.
            return std::clamp(v, std::min(start, end), std::max(start, end));
        case WrapMode::PingPong: {
            if (!(length > 0)) return start;
            // Folds v into one trip there and back, then mirrors the second half: over 0 to 1, 1.3
            // stays 1.3 and comes out as 0.7.
            const float r = v - std::floor(v / (2 * length)) * (2 * length);
            return start + (length - std::fabs(r - length));
        }
    }
    return v;
}

// Interpolates linearly between neighbours. For values 0, 4, 2 and t = 0.75 the position is 1.5,
// halfway between 4 and 2, giving 3.
float CarAnimator::CustomValueAt(const std::vector<float>& values, float t) {
    if (values.empty()) return 0;
    // Handled apart because size() - 2 below is unsigned and would wrap round for a single value.
    if (values.size() == 1) return values[0];
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(values.size() - 1);
    // The cap keeps i + 1 inside the list at t = 1, where u becomes 1 and the last value comes out
    // exactly.
    const size_t i = std::min(static_cast<size_t>(at), values.size() - 2);
    const float u = at - static_cast<float>(i);
    return values[i] + (values[i + 1] - values[i]) * u;
}

void CarAnimator::Update() {
    engine::Spline* s = spline.Get();
    if (s == nullptr) return;
    // Counts in whole splines, not units: a speed of 0.25 takes 4 s from end to end. The sum
    // itself is not wrapped, only the values read from it.
    passedTime += engine::Time::deltaTime() * speed;
    const float t = WrapValue(passedTime, 0, 1, wrapMode);
    engine::Transform& tr = transform();
    // The right axis is still that of the previous rotation, as the new one is set last. Half the
    // value is applied, against that axis: a value of 4 shifts the object by 2.
    const engine::Vector3 pos = s->GetPosition(t) - tr.right() * (CustomValueAt(customValues, t) * 0.5f);
    tr.SetPosition(pos);
    // Samples the direction at a shifted point of the spline, wrapped separately: an offset of
    // 0.05 at t = 0.98 reads 0.03 in Loop mode and 1 in Once mode.
    tr.SetRotation(s->GetOrientation(WrapValue(passedTime + rotationOffset, 0, 1, wrapMode)));
}

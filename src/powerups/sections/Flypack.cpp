/*
 * Runs the jet-pack flight as a coroutine state: it plans the distance, takes off, flies level,
 * descends and hands over to Running. Begin reads the kind of flight that PrepareFlight stored, so
 * that call comes first. Take-off and flight both move the runner through FlyStep once a frame and
 * measure their progress by the clock from startTime, not by distance covered. EndFly is the early
 * way out; it and the normal landing share Finish, which undoes the flight's state and pays its
 * bonus.
 */
#include "powerups/sections/Flypack.h"

#include <cmath>

#include "core/GlobalInit.h"
#include "engine/CurveField.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "powerups/PowerupHooks.h"
#include "powerups/sections/SectionSteps.h"
#include "profile/PlayerInfo.h"
#include "run/CharacterCamera.h"
#include "run/GameStats.h"
#include "run/RunHooks.h"

engine::Ref<Flypack> Flypack::instance_;

namespace {

float Now() {
    return static_cast<float>(engine::Time::time());
}

// The height of the track's surface at distance z. Only the height is read: the runner's world
// x is no lateral offset on the track, and the runner keeps its own lane.
float TrackHeightAt(float z) {
    // Without the hook the track counts as flat at height 0.
    return PowerupHooks::trackPosition ? PowerupHooks::trackPosition(0, z).y : 0.0f;
}

void CameraFollow(IRunner& r) {
    if (CharacterCamera* cam = CharacterCamera::Current())
        cam->UpdatePosition(r.RunnerTransform().position(), engine::Quaternion::Identity(),
                            engine::Time::deltaTime(), false);
}

void CameraTransition(CameraFollowMode mode, float seconds) {
    if (CharacterCamera* cam = CharacterCamera::Current()) cam->SetCameraTransition(mode, seconds);
}

}  // namespace

void Flypack::Reflect(engine::FieldList<Flypack>& f) {
    f("speedup", &Flypack::speedup)("flyHeight", &Flypack::flyHeight)(
        "coinOffset", &Flypack::coinOffset)("flyAheadDuration", &Flypack::flyAheadDuration)(
        "flyAfterDuration", &Flypack::flyAfterDuration)("stopBeforeLandingChunkDistance",
                                                        &Flypack::stopBeforeLandingChunkDistance)(
        "characterChangeTrackLength", &Flypack::characterChangeTrackLength)(
        "hitCeilingZPosition", &Flypack::hitCeilingZPosition)("headUpCurve", &Flypack::headUpCurve)(
        "flyDownCurve", &Flypack::flyDownCurve)("boomFlyZ_Ratio", &Flypack::boomFlyZ_Ratio)(
        "boomFlyTime", &Flypack::boomFlyTime)("boomFlyDownCurve", &Flypack::boomFlyDownCurve)("ceilingBrickExpolsion",
                                                &Flypack::ceilingBrickExpolsion);
}

void Flypack::Awake() {
    instance_ = engine::Ref<Flypack>(this);
    // Smooth rise to the flying height; the descent from full height to the ground.
    if (headUpCurve.length() == 0) {
        // Each default curve is filled in only while it has no keys, so a curve that already has
        // some is kept.
        headUpCurve.AddKey(engine::Keyframe{0, 0, 0, 2});
        headUpCurve.AddKey(engine::Keyframe{1, 1, 0, 0});
    }
    if (flyDownCurve.length() == 0) {
        flyDownCurve.AddKey(engine::Keyframe{0, 1, 0, 0});
        flyDownCurve.AddKey(engine::Keyframe{1, 0, -2, 0});
    }
    // The burst pack hops a little, then drops to the ground, faster and faster.
    if (boomFlyDownCurve.length() == 0) {
        boomFlyDownCurve.AddKey(engine::Keyframe{0, 1, 0.6f, 0.6f});
        boomFlyDownCurve.AddKey(engine::Keyframe{0.3f, 1.08f, 0, 0});
        boomFlyDownCurve.AddKey(engine::Keyframe{1, 0, -2.5f, -2.5f});
    }
}

void Flypack::OnDestroy() {
    // Another Flypack may have registered since; only the registered one clears the reference.
    if (instance_.Get() == this) instance_.Reset();
}

Flypack* Flypack::Instance() {
    if (Flypack* f = instance_.Get()) return f;
    // Searched only when nothing is registered, and only while a world exists; a hit is kept for
    // later calls. The result can be null, so callers have to check it.
    Flypack* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<Flypack>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Flypack>(found);
    return found;
}

void Flypack::InitState() {}

void Flypack::PrepareFlight(bool isHeadStart, PropType type) {
    headStart = isHeadStart;
    powerType = type;
}

float Flypack::FlightSeconds(float distance, float speed, float minus) {
    // Take-off time is taken out here: 2000 units at speed 200 with 1 second of take-off leave 9
    // seconds.
    const float seconds = speed != 0 ? distance / speed - minus : 0;
    // Written as a negated comparison so that NaN is caught as well as zero and negative values.
    // The result is a divisor in Begin's flight loop.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        GlobalInit::Log("Flypack: a flight of " + std::to_string(distance) + " at speed " +
                        std::to_string(speed) + " has no length; it lasts the shortest flight");
        return kMinFlyDuration;
    }
    return seconds;
}

void Flypack::HandleSwipe(SwipeDir dir, bool withoutCtl) {
    // From the announced descent until Finish the runner keeps its lane.
    if (setFlyDown) return;
    if (TutorialTakesSwipe(dir, withoutCtl)) return;
    SwipeChangesLane(dir, characterChangeTrackLength);
}

void Flypack::FlyStep(float height) {
    Game* g = Game::Instance();
    IRunner* r = IRunner::Current();
    if (g == nullptr || r == nullptr) return;
    g->HandleControls();
    // Written after the controls and before the move, so each step is made at the flight's speed
    // whatever the speed was before.
    g->currentSpeed = flypackSpeed;
    // Forward and across through the runner, then up to the flying height over the track.
    r->MoveForward();
    const engine::Vector3 p = r->RunnerTransform().position();
    // Only y is replaced; x and z stay as MoveForward left them. Over track at height 12, a flying
    // height of 80 gives y 92. The camera, the meters and the track laying follow, so they work
    // from the final position.
    r->RunnerTransform().SetPosition(engine::Vector3(p.x, TrackHeightAt(p.z) + height, p.z));
    CameraFollow(*r);
    g->UpdateMeters();
    g->LayTrackChunks();
}

engine::Routine Flypack::Begin() {
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    if (game == nullptr || runner == nullptr) co_return;
    GameStats& stats = GameStats::Instance();
    PlayerInfo& player = PlayerInfo::Instance();

    // ---- start ----
    isActive = true;
    // A head start is not picked up on the track, so it does not count as a pickup.
    if (!headStart) stats.pickedUpPowerups(stats.pickedUpPowerups() + 1);
    const float timerLength = stats.RegisterPowerup(powerType).timeLeft;
    if (IRunAttachments* a = game->Attachment()) a->PauseInFlypackMode();
    if (runner->IsStumbling()) runner->StopStumble();
    // isActive is already true here, so a listener that asks sees the flight as on.
    OnStart.Invoke();
    if (PowerupHooks::clearTopLevelCoinLines) PowerupHooks::clearTopLevelCoinLines();
    // The take-off passes through what stands on the track; collisions come back at the end.
    sections::RunnerCollisions(false);
    startY_ = runner->RunnerTransform().position().y;
    float flyingDuration = 0;
    if (headStart) {
        // A head start's duration includes the take-off, so that part is taken off: 10 seconds
        // with a 2 second take-off leave 8. A picked-up flight gets its full timer after the
        // take-off.
        flyingDuration =
            player.GetPowerupDuration(powerType, CharacterType::None, -1) - flyAheadDuration;
        headStartSpeed = player.GetPowerupSpeed(powerType);
    } else {
        flyingDuration = timerLength;
    }
    flyDowmTime = PowerupHooks::flyDownClipLength ? PowerupHooks::flyDownClipLength() : 3.0f;
    flypackSpeed = headStart ? headStartSpeed : game->currentLevelSpeed * speedup;
    const float z0 = runner->RunnerTransform().position().z;
    // The flight and its descent, both in seconds, covered at the flight's speed.
    float flyDistance = flypackSpeed * (flyingDuration + flyDowmTime);
    // With speed 200, 6 seconds of flight, 3 of descent and 1 of take-off, flyDistance is 1800,
    // the take-off covers 200 and the whole is 2000.
    flyAheadDistance = flypackSpeed * flyAheadDuration;
    flypackDistance = flyAheadDistance + flyDistance;
    const float laid = PowerupHooks::layJetpackPieces
                           ? PowerupHooks::layJetpackPieces(z0, flypackDistance)
                           : flypackDistance;
    // The length actually laid replaces the one asked for, less a margin that grows with the game
    // speed, so the flight's time is worked out again below.
    flypackDistance = laid - stopBeforeLandingChunkDistance * game->NormalizedGameSpeed();
    const float whole = flyDowmTime + flyingDuration;
    // The descent is kept as a share of the flight, not as seconds: 3 of 9 seconds is a third, and
    // if the laid track stretches the flight to 12 seconds the descent takes 4.
    downRation = whole > 0 ? flyDowmTime / whole : 1;
    extendedFlyDuration = FlightSeconds(flypackDistance, flypackSpeed, flyAheadDuration);
    flyDistance = extendedFlyDuration * flypackSpeed;
    // The coins start coinOffset past the take-off's end, and the same offset is taken from their
    // length, so the line ends where the descent begins.
    if (!headStart && PowerupHooks::spawnAirCoins)
        PowerupHooks::spawnAirCoins(z0 + flyAheadDistance + coinOffset,
                                    flyDistance * (1 - downRation) - coinOffset, flyHeight);
    game->currentSpeed = flypackSpeed;
    OnFlyAheadStart.Invoke();
    startTime = engine::Time::time();
    CameraTransition(CameraFollowMode::FlyUp, flyAheadDuration);
    PlayPowerupSound("sfx_game_prop_jetpack_takeoff");

    // ---- take-off ----
    const float ahead = flyAheadDuration > 0 ? flyAheadDuration : kMinFlyDuration;
    float ratio = 0;
    bool hasExploded = false;
    while (ratio < 1) {
        // The last frame usually overshoots, say from 0.99 to 1.02. The curve and the camera get a
        // value capped at 1, while OnFlyAheadUpdate gets the raw ratio.
        ratio = (Now() - static_cast<float>(startTime)) / ahead;
        const float k = headUpCurve.Evaluate(std::min(ratio, 1.0f));
        const float height = startY_ + (flyHeight - startY_) * k;
        FlyStep(height);
        OnFlyAheadUpdate.Invoke(ratio);
        // Rising out of a covered zone breaks its ceiling, once.
        IRunner* r = IRunner::Current();
        if (!hasExploded && height > hitCeilingZPosition && r != nullptr && r->IsInsideVantor()) {
            // Latched before the calls, so the ceiling breaks at most once per take-off.
            hasExploded = true;
            r->ForceLeaveVantor();
            if (PowerupHooks::breakCeiling) PowerupHooks::breakCeiling();
        }
        if (CharacterCamera* cam = CharacterCamera::Current())
            cam->VantorExitCameraProgress(std::min(ratio, 1.0f));
        co_await engine::NextFrame();
    }
    OnFlyAheadEnd.Invoke();
    // The clock starts again, so the flight's ratio leaves out the take-off, matching the seconds
    // FlightSeconds subtracted.
    startTime = engine::Time::time();
    IsInLanding = false;
    setFlyDown = false;

    // ---- flight and descent ----
    ratio = 0;
    while (ratio < 1) {
        ratio = (Now() - static_cast<float>(startTime)) / extendedFlyDuration;
        // With a descent share of a third, this turns true past a ratio of two thirds.
        const bool descending = ratio > 1 - downRation;
        if (descending && !activateHeadstart && !OnHidTurboHeadstartButtons.Empty() &&
            !setFlyDown) {
            setFlyDown = true;
            OnHidTurboHeadstartButtons.Invoke();
            OnStartFlyDown.Invoke();
        }
        // Comes after the descent check, so a descent held back by the turbo head start can be
        // announced on the next frame at the earliest.
        if (ratio > 0.9f && activateHeadstart) {
            activateHeadstart = false;
            OnDeactivateTurboHeadstart.Invoke();
        }
        float height = flyHeight;
        // Maps the descent's share of the ratio onto 0 to 1 for the curve: with a share of a
        // third, a ratio of five sixths is halfway down.
        if (descending && downRation > 0)
            height = flyHeight *
                     flyDownCurve.Evaluate(std::min((ratio - (1 - downRation)) / downRation, 1.0f));
        FlyStep(height);
        // True in the last 0.67 seconds: for a 9 second flight, past a ratio of about 0.926. A
        // flight shorter than that signals on its first frame.
        if (!IsInLanding && ratio > 1 - 0.67f / extendedFlyDuration && !OnFlyEndToLanding.Empty()) {
            IsInLanding = true;
            OnFlyEndToLanding.Invoke();
        }
        co_await engine::NextFrame();
    }

    // ---- landing ----
    Finish();
    if (headStart)
        game->ChangeCurrentSpeed(game->speed.rampUpDuration *
                                 player.GetPowerupLandSpeed(PropType::headstart));
    // Finish has already run, so Running takes over with the flight off and collisions back on.
    game->ChangeState(game->GetRunning());
    if (IRunAttachments* a = game->Attachment()) a->Resume();
}

void Flypack::Finish() {
    PlayPowerupSound("sfx_game_prop_jetpack_landing");
    CameraTransition(CameraFollowMode::FlyDown, flyAfterDuration);
    if (PowerupHooks::hideSlideInPowerups) PowerupHooks::hideSlideInPowerups();
    // Cleared before OnStop, so listeners see the flight as over; IsInLanding keeps its value
    // until they have run.
    isActive = false;
    setFlyDown = false;
    OnStop.Invoke();
    IsInLanding = false;
    // Pairs with the switch-off in Begin; any way out of the flight needs it, or the runner would
    // go on passing through things.
    sections::RunnerCollisions(true);
    if (PowerupHooks::releaseAirCoins) PowerupHooks::releaseAirCoins();
    // The flight's trait bonus is paid at every end of a flight, a landing as well as a fall.
    PayTraitBonus();
    // Puts the runner on the track's surface at once, keeping x and z, so a flight cut short high
    // up also ends on the ground.
    if (IRunner* r = IRunner::Current()) {
        const engine::Vector3 p = r->RunnerTransform().position();
        r->PlaceAt(engine::Vector3(p.x, TrackHeightAt(p.z), p.z));
    }
}

void Flypack::PayTraitBonus() {
    Game* g = Game::Instance();
    const float trait = g != nullptr && g->selectRunCharacterTriatSkill
                            ? g->selectRunCharacterTriatSkill->characterTraitSkill.traitValue
                            : 0;
    GameStats& s = GameStats::Instance();
    // The bonus is cut to a whole number: 55 coins at a trait of 0.25 give 13.75, so 13 are added.
    // Without a trait skill the factor is 0 and nothing is added.
    s.coins(s.coins() +
            static_cast<int>(std::trunc(static_cast<float>(s.CoinsGetFlyActive) * trait)));
    // Emptied once paid, so the same coins earn no second bonus; the score below works the same
    // way.
    s.CoinsGetFlyActive = 0;
    s.score(s.score() +
            static_cast<int>(std::trunc(static_cast<float>(s.ScoresGetFlyActive) * trait)));
    s.ScoresGetFlyActive = 0;
}

void Flypack::EndFly() {
    Game* game = Game::Instance();
    // A call outside a flight, or a second one, does nothing, so OnStop and the bonus are not
    // repeated.
    if (!isActive || game == nullptr) return;
    Finish();
    if (headStart)
        game->ChangeCurrentSpeed(game->speed.rampUpDuration *
                                 PlayerInfo::Instance().GetPowerupLandSpeed(PropType::headstart));
    // Only this early end clears the flight's track piece, before Running takes over; the landing
    // in Begin makes no such call.
    if (PowerupHooks::forceClearFlyTrackPiece) PowerupHooks::forceClearFlyTrackPiece();
    game->ChangeState(game->GetRunning());
    if (IRunAttachments* a = game->Attachment()) a->Resume();
}

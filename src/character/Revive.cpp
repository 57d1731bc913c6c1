/*
 * Brings a dead runner back into the run. SendRevive checks that the run controller is in its
 * dying state and starts ReviveNow, a routine spread over several frames: sound and count, a short
 * wait, clearing the track, the switch back to a running state, then the jump and the countdown.
 * The track is cleared before the state switch, so the runner does not resume among the old
 * obstacles. The reviving_ flag spans the routine and turns away further requests.
 */
#include "character/Revive.h"

#include <cmath>

#include "character/CharacterHooks.h"
#include "core/AudioPlayer.h"
#include "core/GlobalInit.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "run/Game.h"
#include "run/RunHooks.h"

engine::Ref<Revive> Revive::instance_;

void Revive::Reflect(engine::FieldList<Revive>& f) {
    f("WaitForParticlesDelay", &Revive::WaitForParticlesDelay)("RemoveObstaclesDistance",
                                                               &Revive::RemoveObstaclesDistance)(
        "RemoveObstaclesBehind", &Revive::RemoveObstaclesBehind);
}

void Revive::Awake() {
    instance_ = engine::Ref<Revive>(this);
}

void Revive::OnDestroy() {
    // A newer instance may have taken the handle in its own Awake, so only the holder clears it.
    if (instance_.Get() == this) instance_.Reset();
}

Revive* Revive::Instance() {
    // Falls back to a search of the world when the handle is empty, for example before Awake has
    // run, and keeps what it finds.
    if (Revive* r = instance_.Get()) return r;
    Revive* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<Revive>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Revive>(found);
    return found;
}

void Revive::SendRevive() {
    if (reviving_) {
        // A second confirmation of the same revive must not revive (and count) twice.
        GlobalInit::Log("Revive: already reviving; the second request is ignored");
        return;
    }
    Game* game = Game::Instance();
    // The current state is tested for null first, since two null pointers would compare as equal
    // and pass for the dying state.
    if (game == nullptr || !game->isDead || game->CurrentState() == nullptr ||
        game->CurrentState() != game->GetDie()) {
        GlobalInit::Log("Revive: the runner is not dead; nothing to revive");
        return;
    }
    StartRoutine(ReviveNow());
}

void Revive::SendSkipRevive() {
    // The routine is started on the run controller, not on this component.
    if (Game* g = Game::Instance()) g->StartRoutine(g->SkipRevive());
}

float Revive::ClearDistance(float normalizedSpeed) const {
    // Written as a negated comparison so that NaN is caught along with zero and negative speeds.
    if (!(normalizedSpeed > 0) || !std::isfinite(normalizedSpeed)) {
        GlobalInit::Log("Revive: no speed to size the cleared track by; clearing at speed 1");
        normalizedSpeed = 1;
    }
    return RemoveObstaclesDistance * normalizedSpeed;
}

float Revive::CheckpointDelay(float distanceAhead) {
    // The bounds are exclusive: 1000 ahead waits 0.15 s, 600 waits 0.02 s.
    if (distanceAhead > 1000) return 0.8f;
    if (distanceAhead > 600) return 0.15f;
    return 0.02f;
}

engine::Routine Revive::ReviveNow() {
    reviving_ = true;
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlaySound("vemra_deat combo", 0.5f, 0.5f, 1.5f);
    ++Game::gamereviveTimes;
    float timeLeft = WaitForParticlesDelay;
    while (timeLeft > 0) {
        co_await engine::NextFrame();
        timeLeft -= engine::Time::deltaTime();
    }

    // Looked up after the wait, as either object may have gone in the meantime.
    Game* game = Game::Instance();
    IRunner* runner = IRunner::Current();
    const float z = runner != nullptr ? runner->RunnerTransform().position().z : 0;
    const float distance = ClearDistance(game != nullptr ? game->NormalizedGameSpeed() : 1);
    // Kept in a local because the jump further down still depends on the hit that killed.
    const CriticalHitType hit = game != nullptr ? game->HitType() : CriticalHitType::Train;
    std::optional<engine::Vector3> checkpoint;
    if ((hit == CriticalHitType::FallIntoWater || hit == CriticalHitType::HitGreatWall) &&
        RunHooks::nextCheckPoint)
        checkpoint = RunHooks::nextCheckPoint(z);
    // With the runner at z 500, the checkpoint at 800 and a distance of 250, the emptied stretch
    // starts at 460 and is 300 + 40 + 250 = 590 long, so it ends 250 past the checkpoint.
    if (checkpoint) {
        if (RunHooks::layTrackPieces) RunHooks::layTrackPieces(checkpoint->z);
        // From behind the runner: whatever lies between it and the checkpoint goes too.
        if (RunHooks::layEmptyPieces)
            RunHooks::layEmptyPieces(z - RemoveObstaclesBehind,
                                     checkpoint->z - z + RemoveObstaclesBehind + distance);
        fallintowaterReviveDelayTime = CheckpointDelay(checkpoint->z - z);
        co_await engine::WaitForSeconds(fallintowaterReviveDelayTime);
    } else if (RunHooks::layEmptyPieces) {
        RunHooks::layEmptyPieces(z - RemoveObstaclesBehind, RemoveObstaclesBehind + distance);
    }

    OnRevive.Invoke();
    // Fetched again, since the checkpoint wait and the listeners have run since the last lookup.
    game = Game::Instance();
    if (game != nullptr) {
        game->Revive(checkpoint);
        // Back in a cart the view keeps the cart's clips: plain running only outside one.
        const bool inMineCart = CharacterHooks::mineCarRiding && CharacterHooks::mineCarRiding();
        if (game->IsInRunningMode() && !inMineCart) OnSwitchToRunning.Invoke();
    }
    co_await engine::NextFrame();

    // Up into a short jump, except after a fall into water.
    if (hit != CriticalHitType::FallIntoWater) {
        if (IRunner* r = IRunner::Current()) r->Jump();
    }
    if (RunHooks::topScreenName && RunHooks::topScreenName() == "IngameUI" &&
        RunHooks::ingameCountDown)
        RunHooks::ingameCountDown();
    // A fight under way: its thrown robots and bombs go, so the runner is not put down among
    // them.
    if (RunHooks::hideBossRobots) RunHooks::hideBossRobots();
    reviving_ = false;
}

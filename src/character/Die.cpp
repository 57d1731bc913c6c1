#include "character/Die.h"

#include "engine/Time.h"
#include "engine/World.h"
#include "profile/PlayerPrefsSelfSelf.h"
#include "run/Game.h"
#include "run/RunHooks.h"

engine::Ref<Die> Die::instance_;

void Die::Reflect(engine::FieldList<Die>& f) {
    f("gameOverDelay", &Die::gameOverDelay);
}

void Die::Awake() {
    instance_ = engine::Ref<Die>(this);
}

void Die::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

Die* Die::Instance() {
    if (Die* d = instance_.Get()) return d;
    Die* found = engine::World::CurrentOrNull() ? engine::FindObjectOfType<Die>() : nullptr;
    if (found != nullptr) instance_ = engine::Ref<Die>(found);
    return found;
}

void Die::InitState() {
    skipRevive_ = false;
}

engine::Routine Die::Begin() {
    InitState();
    if (Game* game = Game::Instance()) game->currentSpeed = 0;
    // The revive offer, when something offers one; a revive switches the state away and drops
    // this routine, a refusal sets SkipRevive.
    const bool offered = !Game::pause2GameOver && RunHooks::offerRevive && RunHooks::offerRevive();
    co_await engine::NextFrame();
    while (offered && !skipRevive_)
        co_await engine::NextFrame();
    // Waits are time checks: the run controller steps this routine once per frame.
    const double until = engine::Time::time() + gameOverDelay;
    while (engine::Time::time() < until)
        co_await engine::NextFrame();
    Game* game = Game::Instance();
    if (game == nullptr) co_return;
    game->NormalPlayerRunDuration();
    if (Self::PlayerPrefsSelfSelf::GetInt("IsNewPlayerStatus", 0) == 1) {
        game->NewPlayerRunDuration();
        Self::PlayerPrefsSelfSelf::SetInt("IsNewPlayerStatus", 2);
    }
    game->GameOverTriggered();
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    if (Game* g = Game::Instance()) {
        g->StartTopMenu();
        g->UM_OnRunDuration();
    }
}

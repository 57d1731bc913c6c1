/*
 * Turns the game's changes of state into cues for the sound manager. Start subscribes to the game
 * and the revive under this component's key, and OnDestroy removes the same keys. A cue with true
 * as its second argument ends that loop.
 */
#include "powerups/SoundLoopCues.h"

#include "character/Revive.h"
#include "core/SoundManager.h"
#include "run/Game.h"

void SoundLoopCues::EnterMenu() {
    SoundManager::Cue(LoopType::flypack, true);
    SoundManager::Cue(LoopType::magnet, true);
    SoundManager::Cue(LoopType::ingame, true);
    SoundManager::Cue(LoopType::topmenu);
}

void SoundLoopCues::EnterRun() {
    // The menu loop ends first because that gives back the in-game clip the next cue needs.
    SoundManager::Cue(LoopType::topmenu, true);
    SoundManager::Cue(LoopType::ingame);
    SoundManager::Cue(LoopType::start);
}

void SoundLoopCues::Start() {
    if (Game* g = Game::AwakeInstance()) {
        game_ = engine::Ref<Game>(g);
        g->IsInGame.OnChange.AddKeyed(this, [](bool in) {
            if (in) {
                EnterRun();
            } else {
                EnterMenu();
            }
        });
        g->OnGameEnded.AddKeyed(this, [] {
            SoundManager::Cue(LoopType::flypack, true);
            SoundManager::Cue(LoopType::magnet, true);
        });
        // OnChange tells only of later changes, so the present state is cued once here.
        if (g->IsInGame.Value()) {
            EnterRun();
        } else {
            EnterMenu();
        }
    }
    if (Revive* r = Revive::Instance()) {
        revive_ = engine::Ref<Revive>(r);
        r->OnRevive.AddKeyed(this, [] { SoundManager::Cue(LoopType::revive); });
    }
}

void SoundLoopCues::OnDestroy() {
    if (Game* g = game_.Get()) {
        g->IsInGame.OnChange.RemoveKey(this);
        g->OnGameEnded.RemoveKey(this);
    }
    if (Revive* r = revive_.Get()) r->OnRevive.RemoveKey(this);
}

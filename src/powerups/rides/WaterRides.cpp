/*
 * Connects the shark, puffer-fish, raft and water-board code to the run through registered
 * components, hook functions and event subscriptions. The two pick-up functions switch the game to
 * a ride's state, while InstallWaterRides fills hooks that look up their ride at call time. Once a
 * runner's view is initialized, ride events are forwarded to it, and for the shark some clip
 * lengths flow back from the view into the ride.
 */
#include "powerups/rides/WaterRides.h"

#include "character/Character.h"
#include "character/CharacterHooks.h"
#include "character/view/CharacterRendering.h"
#include "engine/ComponentRegistry.h"
#include "powerups/PowerupHooks.h"
#include "powerups/rides/PufferFishHit.h"
#include "powerups/rides/Raft.h"
#include "powerups/rides/RaftRendering.h"
#include "powerups/rides/SharkController.h"
#include "powerups/rides/SharkRun.h"
#include "powerups/rides/WaterBoard.h"
#include "run/RunHooks.h"

namespace water {

void PickUpShark() {
    Game* g = Game::Instance();
    SharkRun* s = SharkRun::Instance();
    // Without a game or a shark ride in the scene the call does nothing, and the current state
    // stays.
    if (g != nullptr && s != nullptr) g->ChangeState(s);
}

void PickPufferFish() {
    Game* g = Game::Instance();
    PufferFishHit* p = PufferFishHit::Instance();
    if (g != nullptr && p != nullptr) g->ChangeState(p);
}

void InstallWaterRides() {
    engine::ComponentRegistry::Register<SharkRun>("SharkRun");
    engine::ComponentRegistry::Register<SharkPickUp>("SharkPickUp");
    engine::ComponentRegistry::Register<SharkController>("SharkController");
    engine::ComponentRegistry::Register<PufferFishHit>("PufferFishHit");
    engine::ComponentRegistry::Register<PufferFishPick>("PufferFishPick");
    engine::ComponentRegistry::Register<WaterBoard>("WaterBoard");
    engine::ComponentRegistry::Register<RaftRendering>("RaftRendering");
    PowerupHooks::raft = []() -> ICharacterAttachment* { return &Raft::Instance(); };
    PowerupHooks::loadSharkScene = [] {
        // The ride is looked up when the hook is called, not at installation, so installing needs
        // no scene that holds a SharkRun.
        if (SharkRun* s = SharkRun::Instance()) s->LoadShark();
    };
    RunHooks::loadMenuShark = [] {
        if (SharkRun* s = SharkRun::Instance()) s->LoadShark();
    };
    // The raft's clips follow the figure they are tied to (each paired clip, else the raft's
    // default clip).
    CharacterHooks::initializeRaftRendering = [](engine::GameObject& raft, engine::Animation* avatar,
                                                 engine::Animation* raftAnimation,
                                                 std::vector<std::string>& addedClips) {
        if (RaftRendering* rr = raft.GetComponent<RaftRendering>())
            rr->Initialize(avatar, raftAnimation, &addedClips);
    };
    CharacterHooks::sharkRunActive = [] {
        SharkRun* s = SharkRun::Instance();
        return s != nullptr && s->isActive;
    };
    // A revive during a shark ride goes back to the ride.
    RunHooks::reviveSection = []() -> CharacterState* {
        // Null means there is no ride to go back to. This assignment replaces an earlier hook
        // without chaining to it, whereas InstallFallingRun keeps the hook it finds, so this
        // installation has to run first for both returns to work.
        SharkRun* s = SharkRun::Instance();
        return s != nullptr && s->isActive ? s : nullptr;
    };
    // The runner's view: the raft under the feet with the running clips, the shark set while
    // towed; each ride's end returns to the running look.
    CharacterRendering::OnInitialized.AddKeyed(&Raft::Instance(), [](CharacterRendering& view) {
        // The handlers hold the view through a Ref and test it on each call, because the raft, the
        // board events and the shark are separate objects from the view.
        const engine::Ref<CharacterRendering> ref(&view);
        Raft& raft = Raft::Instance();
        raft.OnSwitchToRoft.AddKeyed(&view, [ref](engine::GameObject* model) {
            if (CharacterRendering* v = ref.Get()) v->OnSwitchToRaft(model);
        });
        raft.OnEndRaft.AddKeyed(&view, [ref] {
            if (CharacterRendering* v = ref.Get()) v->OnEndRaft();
        });
        WaterBoard::GetOnWaterBoard.AddKeyed(&view, [ref](int lane) {
            if (CharacterRendering* v = ref.Get()) v->OnGetOnWaterBoard(lane);
        });
        WaterBoard::GetOffWaterBoard.AddKeyed(&view, [ref](int lane) {
            if (CharacterRendering* v = ref.Get()) v->OnGetOffWaterBoard(lane);
        });
        if (Character* c = Character::Instance())
            c->events.OnHandleWaterBoard.AddKeyed(&view, [ref](int lane) {
                if (CharacterRendering* v = ref.Get()) v->OnHandleWaterBoard(lane);
            });
        SharkRun* shark = SharkRun::Instance();
        // The raft and board subscriptions are made before this exit, so a scene without a shark
        // still gets them. Shark handlers added above it would need their own null test.
        if (shark == nullptr) return;
        const engine::Ref<SharkRun> ride(shark);
        shark->OnSharkRunStart.AddKeyed(&view, [ref, ride] {
            CharacterRendering* v = ref.Get();
            SharkRun* s = ride.Get();
            if (v == nullptr || s == nullptr) return;
            v->OnSwitchToSharkRun();
            // The ride's own leap length goes in as an argument and is overwritten by the result,
            // so the ride's timing follows the clip length the view reports.
            s->startLeapLength = v->SharkClipLength(false, s->startLeapLength);
        });
        shark->OnSharkStartEnd.AddKeyed(&view, [ref] {
            if (CharacterRendering* v = ref.Get()) v->OnSharkStartEnd();
        });
        shark->OnSharkStartExit.AddKeyed(&view, [ref, ride] {
            CharacterRendering* v = ref.Get();
            SharkRun* s = ride.Get();
            if (v == nullptr || s == nullptr) return;
            v->OnSwitchSharkStartExit();
            // Same exchange for the exit: the ride's total exit time is replaced by what the view
            // returns, after the view has switched to its exit look.
            s->sharkExitAlltime = v->SharkClipLength(true, s->sharkExitAlltime);
        });
        shark->OnSharkExit.AddKeyed(&view, [ref] {
            if (CharacterRendering* v = ref.Get()) v->OnSwitchSharkExit();
        });
        shark->OnSharkRunStop.AddKeyed(&view, [ref] {
            if (CharacterRendering* v = ref.Get()) v->OnSwitchSharkRunStop();
        });
    });
}

}  // namespace water
